// Shared set-up of the interface's end-to-end scripts: the real sidecar with a throw-away home, the built
// interface, Debian's Chromium through playwright-core, screenshots, and plain assertions.
import { spawn } from 'node:child_process';
import { createReadStream, existsSync, mkdirSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { createConnection } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { CONTENT_TYPES } from './lib/static-server.mjs';

export const FRONTEND = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const REPO = resolve(FRONTEND, '..');
export const DIST = join(FRONTEND, 'dist');
export const SCREENSHOTS = join(FRONTEND, 'e2e', 'screenshots');
export const SIDECAR_PORT = 8471;
export const SIDECAR_URL = `http://127.0.0.1:${SIDECAR_PORT}`;
// The sidecar allows calls from the development server's origin, so a page served there can watch the
// sidecar come up.
export const PAGE_PORT = 5173;
export const PAGE_URL = `http://127.0.0.1:${PAGE_PORT}`;

export function sidecarBinary() {
  const candidates = [process.env.VARNOK_SIDECAR_BIN, join(REPO, 'build', 'bin', 'varnok-sidecar')].filter(Boolean);
  const found = candidates.find((path) => existsSync(path));
  if (!found) throw new Error(`varnok-sidecar not found (looked at ${candidates.join(', ')}); set VARNOK_SIDECAR_BIN`);
  return found;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** Whether something accepts connections on the loopback port. */
export function portOpen(port) {
  return new Promise((done) => {
    const socket = createConnection({ host: '127.0.0.1', port });
    socket.once('connect', () => {
      socket.destroy();
      done(true);
    });
    socket.once('error', () => done(false));
  });
}

/** Waits until nothing listens on the port (another run may still be closing down). */
export async function waitPortFree(port, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  while (await portOpen(port)) {
    if (Date.now() > until) throw new Error(`port ${port} is taken; cannot run the sidecar for the test`);
    await sleep(250);
  }
}

/**
 * Starts the sidecar with a fresh HOME (its own settings file and database) serving the built interface.
 * `env` adds or overrides variables. Returns { home, stop(), log() }.
 */
export async function startSidecar({ env = {}, home } = {}) {
  if (!existsSync(join(DIST, 'index.html'))) throw new Error('frontend/dist is missing: run npm run build first');
  await waitPortFree(SIDECAR_PORT);
  const ownHome = home ?? mkdtempSync(join(tmpdir(), 'varnok-ui-e2e-'));
  const childEnv = { ...process.env, HOME: ownHome, VARNOK_STATIC_DIR: DIST, ...env };
  for (const name of ['ANTHROPIC_API_KEY', 'VARNOK_ACCESS_KEY']) if (!(name in env)) delete childEnv[name];
  const child = spawn(sidecarBinary(), [], { env: childEnv, stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  child.stdout.on('data', (chunk) => (output += chunk));
  child.stderr.on('data', (chunk) => (output += chunk));
  const until = Date.now() + 15000;
  while (!(await portOpen(SIDECAR_PORT))) {
    if (child.exitCode !== null) throw new Error(`sidecar exited (${child.exitCode}):\n${output}`);
    if (Date.now() > until) throw new Error(`sidecar did not listen within 15 s:\n${output}`);
    await sleep(100);
  }
  return {
    home: ownHome,
    log: () => output,
    async stop() {
      if (child.exitCode === null) {
        const ended = new Promise((r) => child.once('exit', r));
        child.kill('SIGTERM');
        const forced = setTimeout(() => child.kill('SIGKILL'), 3000);
        await ended;
        clearTimeout(forced);
      }
      if (!home) rmSync(ownHome, { recursive: true, force: true });
    },
  };
}


/** Serves the built interface on the development origin, independent of the sidecar. */
export async function servePage() {
  await waitPortFree(PAGE_PORT);
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, PAGE_URL).pathname)).replace(/^(\.\.[/\\])+/, '');
    let file = join(DIST, path);
    if (!file.startsWith(DIST)) {
      res.writeHead(403).end();
      return;
    }
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    if (!existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': CONTENT_TYPES[extname(file)] ?? 'application/octet-stream' });
    createReadStream(file).pipe(res);
  });
  await new Promise((r) => server.listen(PAGE_PORT, '127.0.0.1', r));
  return { url: PAGE_URL, close: () => new Promise((r) => server.close(r)) };
}

/** Launches Debian's Chromium (headless) through playwright-core. */
export async function launchBrowser() {
  let shared = null;
  try {
    shared = await import('./lib/browser.mjs');
  } catch {
    // The shared launcher is optional; fall back to launching directly.
  }
  if (shared?.launchBrowser) return shared.launchBrowser();
  const { chromium } = await import('playwright-core');
  return chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--disable-gpu'],
  });
}

export async function newPage(browser, { width = 1100, height = 900 } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  return { page, context, problems };
}

export async function screenshot(page, name, options = {}) {
  mkdirSync(SCREENSHOTS, { recursive: true });
  await page.screenshot({ path: join(SCREENSHOTS, `${name}.png`), ...options });
}

export function check(condition, message) {
  if (!condition) throw new Error(`check failed: ${message}`);
}

/**
 * Runs one script body with a browser, reports "N passed, N failed" style results and exits non-zero on
 * failure. `body` receives { browser } and registers cleanups with `defer`.
 */
export async function runScript(name, body) {
  const cleanups = [];
  const defer = (fn) => cleanups.unshift(fn);
  let failed = false;
  const started = Date.now();
  try {
    const browser = await launchBrowser();
    defer(() => browser.close());
    await body({ browser, defer });
  } catch (error) {
    failed = true;
    console.error(`${name}: FAILED\n${error?.stack ?? error}`);
  }
  for (const fn of cleanups) {
    try {
      await fn();
    } catch (error) {
      console.error(`${name}: cleanup failed: ${error?.message ?? error}`);
    }
  }
  console.log(`${name}: ${failed ? 'failed' : 'passed'} in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  process.exit(failed ? 1 : 0);
}

export const FAKE_VALID_KEY = 'sk-ant-fake-valid-key-000000000000';

/**
 * Starts the scripted model services (hosted and local) on free loopback ports. Returns
 * { hostedUrl, localUrl, script(steps), requests(), stop() }.
 */
export async function startFakeModels(args = []) {
  const program = join(REPO, 'tools', 'fake-models', 'fake-models.mjs');
  const child = spawn(process.execPath, [program, '--valid-key', FAKE_VALID_KEY, ...args], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let errors = '';
  child.stderr.on('data', (chunk) => (errors += chunk));
  const ports = await new Promise((resolvePorts, reject) => {
    let buffered = '';
    child.stdout.on('data', (chunk) => {
      buffered += chunk;
      const line = buffered.split('\n')[0];
      if (buffered.includes('\n')) resolvePorts(JSON.parse(line));
    });
    child.once('exit', (code) => reject(new Error(`fake model services exited (${code}): ${errors}`)));
  });
  const hostedUrl = `http://127.0.0.1:${ports.hosted_port}`;
  const control = async (path, body) => {
    const response = await fetch(`${hostedUrl}/__fake/${path}`, {
      method: body === undefined ? 'GET' : 'POST',
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    return response.json();
  };
  return {
    hostedUrl,
    localUrl: `http://127.0.0.1:${ports.local_port}`,
    script: (steps) => control('script', steps),
    requests: () => control('requests'),
    async stop() {
      if (child.exitCode !== null) return;
      const ended = new Promise((r) => child.once('exit', r));
      child.kill('SIGTERM');
      await ended;
    },
  };
}

/** The sidecar's settings file under a test home. */
export function settingsFile(home) {
  return join(home, 'Library', 'Application Support', 'Varnok Simulator', '.env');
}
