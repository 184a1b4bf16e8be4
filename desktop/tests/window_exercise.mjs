#!/usr/bin/env node
// A whole exercise in the real desktop window: the shell with its compiled-in interface and its own
// backend, in a private Xvfb server and HOME, driven through WebKit's WebDriver (WebKitWebDriver starts
// the shell with --automation) and judged by the scripted hosted model service. List → briefing →
// clock → order → review → back to the list with the record; then the session ends, which closes the
// window, and the backend must be gone with it.
//
// usage: node window_exercise.mjs SHELL
// Needs Xvfb (xvfb) and WebKitWebDriver (webkit2gtk-driver).
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { FAKE_VALID_KEY, portOpen, startFakeModels } from '../../frontend/e2e/app-harness.mjs';

const SHELL = process.argv[2];
if (!SHELL) throw new Error('usage: node window_exercise.mjs SHELL');
const ORDER = 'Hold the near bank with one team; the other watches the ford. Fire on my signal.';
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const log = (message) => console.log(`window exercise: ${message}`);

function freePort() {
  return new Promise((resolvePort) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolvePort(port));
    });
  });
}

async function until(what, test, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(150);
  }
}

/** A private X server on a display number it picks itself. */
function startXvfb() {
  // -noreset: the server would otherwise reset whenever its last client leaves.
  const args = ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp', '-noreset'];
  const child = spawn('Xvfb', args, {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  const display = new Promise((resolveDisplay, reject) => {
    let text = '';
    child.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolveDisplay(`:${text.trim()}`);
    });
    child.once('exit', (code) => reject(new Error(`Xvfb exited (${code})`)));
  });
  return { child, display };
}

/** WebDriver commands over HTTP; every answer is checked for an error. */
function webDriver(port) {
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(`${base}${path}`, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) {
      const error = new Error(`${method} ${path}: ${answer.value?.error}: ${answer.value?.message}`);
      error.code = answer.value?.error;
      throw error;
    }
    return answer.value;
  };
  return { call };
}

const cleanups = [];
let failed = false;
const started = Date.now();
try {
  if (await portOpen(8471)) throw new Error('something already listens on 127.0.0.1:8471');
  const work = mkdtempSync(join(tmpdir(), 'varnok-window-exercise-'));
  cleanups.unshift(() => rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 }));
  const home = join(work, 'home');
  const runtime = join(work, 'runtime');
  mkdirSync(home, { recursive: true });
  mkdirSync(runtime, { recursive: true, mode: 0o700 });

  const xvfb = startXvfb();
  cleanups.unshift(() => xvfb.child.kill('SIGTERM'));
  const display = await xvfb.display;

  const models = await startFakeModels();
  cleanups.unshift(() => models.stop());

  // The driver starts the shell with its own environment: the shell and its backend inherit it.
  const env = {
    ...process.env,
    HOME: home,
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_CACHE_HOME: join(home, '.cache'),
    XDG_DATA_HOME: join(home, '.local', 'share'),
    XDG_RUNTIME_DIR: runtime,
    DISPLAY: display,
    GDK_BACKEND: 'x11',
    NO_AT_BRIDGE: '1',
    MESA_SHADER_CACHE_DISABLE: 'true',
    ANTHROPIC_API_KEY: FAKE_VALID_KEY,
    ANTHROPIC_BASE_URL: models.hostedUrl,
  };
  delete env.WAYLAND_DISPLAY;
  delete env.DBUS_SESSION_BUS_ADDRESS;
  delete env.VARNOK_ACCESS_KEY;
  const driverPort = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${driverPort}`], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let driverErrors = '';
  driver.stderr.on('data', (chunk) => (driverErrors += chunk));
  cleanups.unshift(() => driver.kill('SIGTERM'));
  await until('the WebDriver service', () => portOpen(driverPort), 15000);
  const wd = webDriver(driverPort);

  const session = await wd.call('POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: SHELL, args: ['--automation'] } } },
  });
  const sid = session.sessionId;
  let sessionOpen = true;
  cleanups.unshift(async () => {
    if (sessionOpen) await wd.call('DELETE', `/session/${sid}`).catch(() => undefined);
  });
  log(`session ${sid} with ${session.capabilities.browserName} on ${display}`);

  const s = (path) => `/session/${sid}${path}`;
  const script = (body, ...args) => wd.call('POST', s('/execute/sync'), { script: body, args });
  const find = async (using, value) => {
    try {
      return (await wd.call('POST', s('/element'), { using, value }))[ELEMENT];
    } catch (error) {
      if (error.code === 'no such element') return null;
      throw error;
    }
  };
  const css = (selector, timeoutMs = 20000) => until(selector, () => find('css selector', selector), timeoutMs);
  const button = (text, timeoutMs = 20000) =>
    until(`the button "${text}"`, () => find('xpath', `//button[normalize-space(.)="${text}" and not(@disabled)]`), timeoutMs);
  // Brought to the middle of the view first: the driver's own scrolling can leave a control under the
  // window's edge while the page is still settling.
  const click = async (element) => {
    await script("arguments[0].scrollIntoView({ block: 'center', behavior: 'instant' })", { [ELEMENT]: element });
    await sleep(100);
    await wd.call('POST', s(`/element/${element}/click`), {});
  };
  const check = (condition, message) => {
    if (!condition) throw new Error(`check failed: ${message}`);
  };

  // The list, from the backend the shell started.
  const url = await wd.call('GET', s('/url'));
  check(url === 'varnok://localhost/index.html', `the window shows the compiled-in interface (${url})`);
  const startButton = await css('.scenario-card .scenario-start', 40000);
  const title = await script("return document.querySelector('.scenario-card .scenario-title').textContent.trim()");
  log(`first scenario: ${title}`);
  await click(startButton);

  // Briefing, clock and order: each step is a call across origins from varnok://localhost. The map
  // arrives from its own chunk and moves everything below it, so the controls are used once it is in.
  await css('.tmap svg');
  await css('.difficulty-card.difficulty-hard:not([disabled])');
  await click(await button('Start the clock — begin your decision'));
  await css('[role="timer"]');
  // The backend's clock start carries microseconds; this engine must read it as a time, not NaN.
  const face = await script("return document.querySelector('[role=\"timer\"]').textContent");
  check(/^\d+:\d\d$/.test(face), `the clock reads m:ss in this engine (${face})`);
  check(await script("return document.querySelector('.difficulty-tag').textContent") === 'Judged: hard', 'the judged tier by the clock');
  const order = await css('textarea');
  await wd.call('POST', s(`/element/${order}/value`), { text: ORDER });
  await click(await button('Issue the order'));

  // The review, judged by the scripted service.
  await until('the after-action review', () => script(
    "const h = document.querySelector('h2'); return h && h.textContent.startsWith('After-Action Review — ') ? h.textContent : null",
  ), 40000);
  const meta = await script("return document.querySelector('.review-meta')?.textContent ?? ''");
  check(/^Decision time \d+:\d\d · overall \d\.\d \/ 5$/.test(meta), `review meta line: ${meta}`);
  const sent = (await models.requests()).find((r) => r.path.startsWith('/v1/messages'));
  check(sent && JSON.stringify(sent.body).includes('watches the ford'), 'the judge received the order');

  // Back to the list: the scenario now carries its record.
  await click(await button('Back to scenarios'));
  const chip = await until('the record chip', () => script(
    "const card = [...document.querySelectorAll('.scenario-card')].find((c) => c.querySelector('.scenario-title').textContent.trim() === arguments[0]); return card?.querySelector('.scenario-record')?.textContent.trim() ?? null",
    title,
  ), 20000);
  check(/^\d\.\d · hard · played 1×$/.test(chip), `record chip: ${chip}`);
  log(`reviewed and recorded: ${chip}`);

  // Ending the session closes the window; the shell's exit path ends the backend.
  await wd.call('DELETE', `/session/${sid}`);
  sessionOpen = false;
  await until('the backend to let go of 127.0.0.1:8471', async () => !(await portOpen(8471)), 15000);
  log('session ended: window closed, backend gone');
  if (driverErrors.trim()) log(`driver said: ${driverErrors.trim().split('\n').slice(-3).join(' | ')}`);
} catch (error) {
  failed = true;
  console.error(`window exercise: FAILED\n${error?.stack ?? error}`);
}
for (const fn of cleanups) {
  try {
    await fn();
  } catch (error) {
    console.error(`window exercise: clean-up: ${error?.message ?? error}`);
  }
}
console.log(`window exercise: ${failed ? 'failed' : 'passed'} in ${((Date.now() - started) / 1000).toFixed(1)} s`);
process.exit(failed ? 1 : 0);
