// Polling waits for browser tests. A loaded machine can hold a page's timers and animation frames back
// for a long moment, so checks of something that happens "soon" poll for it instead of sleeping a fixed
// time; they still fail when it never happens.

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Polls `probe` until it returns a truthy value; that value, or the last falsy one after `timeout` ms. */
export async function eventually(probe, { timeout = 10000, interval = 100 } = {}) {
  const until = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value || Date.now() > until) return value;
    await pause(interval);
  }
}

/** Reads `read` until its value has stayed the same for `quietMs` (at most `timeout` ms); returns it. */
export async function settled(read, { quietMs = 250, timeout = 8000, interval = 50 } = {}) {
  const until = Date.now() + timeout;
  let last = JSON.stringify(await read());
  let quietSince = Date.now();
  while (Date.now() < until) {
    await pause(interval);
    const now = JSON.stringify(await read());
    if (now !== last) {
      last = now;
      quietSince = Date.now();
    } else if (Date.now() - quietSince >= quietMs) {
      break;
    }
  }
  return JSON.parse(last);
}
