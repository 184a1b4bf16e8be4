// Sends equivalent requests through the official client libraries of the two model services and
// through the sidecar to one capturing server (tools/fake-models), and compares what arrives:
// same method and path, the headers that matter, and the same body, field for field and type for
// type. The hosted client is given the raw Assessment schema and transforms it itself, so the
// comparison also pins our rewrite of the schema into the service's subset.
//
// Needs the built sidecar: $VARNOK_SIDECAR_BIN, else $VARNOK_BIN_DIR/varnok-sidecar, else
// build/bin/varnok-sidecar at the repository root.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import Anthropic from '@anthropic-ai/sdk';
import { jsonSchemaOutputFormat } from '@anthropic-ai/sdk/helpers/json-schema';
import { Ollama } from 'ollama';

const HERE = dirname(fileURLToPath(import.meta.url));
const ROOT = resolve(HERE, '../..');
const KEY = 'sk-ant-fake-valid-key-000000000000';
const RAW_SCHEMA = JSON.parse(readFileSync(join(HERE, 'assessment.schema.json'), 'utf8'));
const SIDECAR =
  process.env.VARNOK_SIDECAR_BIN ??
  (process.env.VARNOK_BIN_DIR ? join(process.env.VARNOK_BIN_DIR, 'varnok-sidecar') : join(ROOT, 'build/bin/varnok-sidecar'));

const children = [];
let fake;
let sidecar;
let home;

function freePort() {
  return new Promise((res) => {
    const srv = createServer().listen(0, '127.0.0.1', () => {
      const { port } = srv.address();
      srv.close(() => res(port));
    });
  });
}

async function startFake() {
  const child = spawn(process.execPath, [join(ROOT, 'tools/fake-models/fake-models.mjs'), '--valid-key', KEY, '--tags', 'qwen3:8b'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  children.push(child);
  const line = await new Promise((res, rej) => {
    let buf = '';
    child.stdout.on('data', (d) => {
      buf += d;
      if (buf.includes('\n')) res(buf.split('\n')[0]);
    });
    child.on('exit', () => rej(new Error('fake-models exited')));
  });
  const ports = JSON.parse(line);
  return {
    hosted: `http://127.0.0.1:${ports.hosted_port}`,
    local: `http://127.0.0.1:${ports.local_port}`,
    async requests() {
      return (await fetch(`http://127.0.0.1:${ports.hosted_port}/__fake/requests`)).json();
    },
    async reset() {
      await fetch(`http://127.0.0.1:${ports.hosted_port}/__fake/reset`, { method: 'POST' });
    },
  };
}

async function startSidecar() {
  assert.ok(existsSync(SIDECAR), `sidecar not built at ${SIDECAR}`);
  home = mkdtempSync(join(tmpdir(), 'varnok-official-'));
  const port = await freePort();
  const env = {
    PATH: process.env.PATH, HOME: home, VARNOK_PORT: String(port),
    VARNOK_SCENARIO_DIR: join(ROOT, 'backend/tests/fixtures/scenarios'),
    ANTHROPIC_BASE_URL: fake.hosted, ANTHROPIC_API_KEY: KEY,
    OLLAMA_BASE_URL: fake.local, VARNOK_MEDIUM_MODEL: 'qwen3:8b',
    no_proxy: '127.0.0.1,localhost', NO_PROXY: '127.0.0.1,localhost',
  };
  const child = spawn(SIDECAR, [], { env, stdio: ['ignore', 'ignore', 'inherit'] });
  children.push(child);
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 200; i++) {
    try {
      if ((await fetch(`${base}/api/scenarios`)).ok) break;
    } catch {
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  const call = async (method, path, body) => {
    const r = await fetch(base + path, {
      method, headers: body ? { 'content-type': 'application/json' } : {}, body: body ? JSON.stringify(body) : undefined,
    });
    return { status: r.status, body: await r.json() };
  };
  return {
    call,
    async judge(difficulty) {
      const game = await call('POST', '/api/games', { scenario_id: 'alpha' });
      await call('POST', `/api/games/${game.body.game_id}/clock`, { difficulty });
      return call('POST', `/api/games/${game.body.game_id}/order`, { order_text: 'Base of fire left, assault right.' });
    },
  };
}

// The two captured requests, ours and the official client's, for one service path.
async function captured(path) {
  const log = (await fake.requests()).filter((e) => e.path.startsWith(path));
  assert.equal(log.length, 2, `expected one request from each side to ${path}`);
  return log;
}

// The newest official client authenticates with a bearer header under a newer API version; the
// sidecar pins the documented x-api-key header and version 2023-06-01 (the later version changes
// which sampling fields are refused). The official client is given those same two headers, so the
// comparison is about everything else.
function officialHostedClient(options = {}) {
  return new Anthropic({
    apiKey: null,
    baseURL: fake.hosted,
    maxRetries: 0,
    defaultHeaders: { 'x-api-key': KEY, 'anthropic-version': '2023-06-01' },
    ...options,
  });
}

const media = (h) => (h ?? '').split(';')[0].trim().toLowerCase();

before(async () => {
  fake = await startFake();
  sidecar = await startSidecar();
});

after(() => {
  for (const c of children) c.kill('SIGKILL');
  if (home) rmSync(home, { recursive: true, force: true });
});

test('hosted structured judgement matches the official client', async () => {
  await fake.reset();
  const ours = await sidecar.judge('hard');
  assert.equal(ours.status, 200, JSON.stringify(ours.body));
  const [first] = (await fake.requests()).filter((e) => e.path === '/v1/messages');

  const client = officialHostedClient();
  const reply = await client.messages.parse({
    model: first.body.model,
    max_tokens: 16000,
    thinking: { type: 'adaptive' },
    system: first.body.system,
    messages: [{ role: 'user', content: first.body.messages[0].content }],
    output_config: { format: jsonSchemaOutputFormat(RAW_SCHEMA) },
  });
  assert.equal(reply.parsed_output.scores.length, 5);

  const [mine, theirs] = await captured('/v1/messages');
  assert.equal(mine.method, theirs.method);
  assert.equal(mine.path, theirs.path);
  assert.equal(mine.headers['x-api-key'], theirs.headers['x-api-key']);
  assert.equal(media(mine.headers['content-type']), media(theirs.headers['content-type']));
  assert.equal(mine.headers['anthropic-version'], theirs.headers['anthropic-version']);
  assert.equal(mine.headers.authorization, undefined, 'the key travels only in x-api-key');
  assert.deepEqual(mine.body, theirs.body);
});

test('hosted key check matches the official client', async () => {
  await fake.reset();
  const ours = await sidecar.call('POST', '/api/settings/anthropic-key', { api_key: KEY });
  assert.equal(ours.status, 200, JSON.stringify(ours.body));
  const client = officialHostedClient({ timeout: 15000 });
  await client.models.list({ limit: 1 });
  const [mine, theirs] = await captured('/v1/models');
  assert.equal(mine.method, theirs.method);
  assert.equal(mine.path, theirs.path);
  assert.equal(mine.headers['x-api-key'], theirs.headers['x-api-key']);
  assert.equal(mine.body, '');
});

test('local chat matches the official client', async () => {
  await fake.reset();
  const ours = await sidecar.judge('medium');
  assert.equal(ours.status, 200, JSON.stringify(ours.body));
  const [first] = (await fake.requests()).filter((e) => e.path === '/api/chat');

  const ollama = new Ollama({ host: fake.local });
  const reply = await ollama.chat({
    model: 'qwen3:8b',
    messages: first.body.messages,
    format: first.body.format,
    stream: false,
    think: false,
    options: { temperature: 0.3, num_ctx: 16384 },
  });
  assert.equal(JSON.parse(reply.message.content).scores.length, 5);

  const [mine, theirs] = await captured('/api/chat');
  assert.equal(mine.method, theirs.method);
  assert.equal(mine.path, theirs.path);
  assert.equal(media(mine.headers['content-type']), media(theirs.headers['content-type']));
  assert.deepEqual(mine.body, theirs.body);
});

test('local tag listing matches the official client', async () => {
  await fake.reset();
  const ours = await sidecar.call('GET', '/api/difficulties');
  assert.equal(ours.body.medium.available, true);
  await new Ollama({ host: fake.local }).list();
  const [mine, theirs] = await captured('/api/tags');
  assert.equal(mine.method, theirs.method);
  assert.equal(mine.path, theirs.path);
});
