#!/usr/bin/env node
// Tactical map figures in Chromium: time to build and first paint the largest shipped scenario map and a
// synthetic 200-item map (as the first map of a fresh page right after load; as the first map after the
// page has run the application's idle-time drawing warm-up and idled for a second, the way a briefing's
// map follows the scenario list; and as a later map in the same page, a second after the previous one;
// the main thread's CPU time beside the wall clock), and frames per second while panning and Ctrl + wheel
// zooming each, beside the idle frame rate of the same page (ratio 1.00 = display rate). Paint figures
// are printed beside their goal (60 ms for 200 items) as a ratio; below 1.00 meets it.
//
//   node bench/map-render.mjs          (after `npm run build` in frontend/)
//   RUNS=9 node bench/map-render.mjs
//   MAP_DIST=/path/to/other/dist node bench/map-render.mjs
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from '../frontend/e2e/lib/browser.mjs';
import { serveStatic } from '../frontend/e2e/lib/static-server.mjs';

const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '..');
// MAP_DIST points at another build (say, of the previous commit) to compare two builds under the same load.
const DIST = process.env.MAP_DIST ? resolve(process.env.MAP_DIST) : join(REPO, 'frontend', 'dist');
const SCENARIOS = join(REPO, 'backend', 'scenario_data');
const RUNS = Number(process.env.RUNS ?? 7);
const FIRST_PAINT_GOAL_MS = 60;

function itemCount(map) {
  const n = (list) => (Array.isArray(list) ? list.length : 0);
  return n(map.terrain) + n(map.features) + n(map.units) + n(map.control_measures) + n(map.annotations)
    + n(map.elevation?.contours) + n(map.elevation?.spot_heights);
}

function largestScenario() {
  if (!existsSync(SCENARIOS)) return null;
  let best = null;
  for (const name of readdirSync(SCENARIOS).filter((f) => f.endsWith('.json'))) {
    try {
      const data = JSON.parse(readFileSync(join(SCENARIOS, name), 'utf8'));
      if (!data.map) continue;
      const items = itemCount(data.map);
      if (!best || items > best.items) best = { name, file: join(SCENARIOS, name), items };
    } catch {
      // Not a scenario file (or being written right now): skip it.
    }
  }
  return best;
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

/**
 * One measured render in a fresh page: wall-clock build and first-paint times, and the main thread's CPU
 * time over the same span (Chromium's thread-time task metric), which the other processes on a busy
 * machine inflate far less than the wall clock.
 */
async function renderOnce(browser, url, source, warm, settleMs = 0) {
  const page = await browser.newPage({ viewport: { width: 1100, height: 900 }, deviceScaleFactor: 1 });
  await page.goto(`${url}/gallery.html?bench=${encodeURIComponent(source)}`);
  await page.waitForFunction(() => typeof window.runBench === 'function');
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
  const taskTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  if (warm) await page.evaluate(() => window.benchWarmup());
  if (settleMs) {
    // As in the application: once the map code is in, it draws a sample out of sight in idle time.
    await page.evaluate(() => window.benchIdle?.());
    await page.waitForTimeout(settleMs);
  }
  const before = await taskTime();
  const result = await page.evaluate(() => window.runBench());
  const cpuMs = ((await taskTime()) - before) * 1000;
  await cdp.detach();
  return { page, result: { ...result, cpuMs } };
}

/** Frames per second while `gesture` runs, counted by the page's animation-frame loop. */
async function framesDuring(page, gesture) {
  await page.evaluate(() => {
    window.frameTimes = [];
    window.frameLoop = true;
    const tick = (t) => {
      window.frameTimes.push(t);
      if (window.frameLoop) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await gesture();
  const times = await page.evaluate(() => {
    window.frameLoop = false;
    return window.frameTimes;
  });
  if (times.length < 2) return { fps: 0, worstMs: Infinity };
  const gaps = times.slice(1).map((t, i) => t - times[i]);
  return { fps: ((times.length - 1) * 1000) / (times[times.length - 1] - times[0]), worstMs: Math.max(...gaps) };
}

async function measure(browser, url, source) {
  const cold = { build: [], paint: [], cpu: [] };
  const settled = { build: [], paint: [], cpu: [] };
  const warm = { build: [], paint: [], cpu: [] };
  let meta = null;
  for (let i = 0; i < RUNS; i += 1) {
    const c = await renderOnce(browser, url, source, false);
    cold.build.push(c.result.buildMs);
    cold.paint.push(c.result.paintMs);
    cold.cpu.push(c.result.cpuMs);
    meta = c.result;
    await c.page.close();
    const st = await renderOnce(browser, url, source, false, 1000);
    settled.build.push(st.result.buildMs);
    settled.paint.push(st.result.paintMs);
    settled.cpu.push(st.result.cpuMs);
    await st.page.close();
    const w = await renderOnce(browser, url, source, true, 1000);
    warm.build.push(w.result.buildMs);
    warm.paint.push(w.result.paintMs);
    warm.cpu.push(w.result.cpuMs);
    if (i < RUNS - 1) {
      await w.page.close();
      continue;
    }
    const { page } = w;
    const svg = await page.$('svg.tmap-svg');
    const box = await svg.boundingBox();
    const cx = box.x + box.width / 2;
    const cy = box.y + box.height / 2;
    const idle = await framesDuring(page, () => page.waitForTimeout(1000));
    // Zoom in first (so there is room to pan), then drag round in circles for about a second.
    await page.mouse.move(cx, cy);
    await page.keyboard.down('Control');
    for (let k = 0; k < 8; k += 1) await page.mouse.wheel(0, -120);
    await page.keyboard.up('Control');
    await page.waitForTimeout(400);
    const pan = await framesDuring(page, async () => {
      await page.mouse.down();
      const started = Date.now();
      for (let k = 0; Date.now() - started < 1200; k += 1) {
        const phase = (k % 60) / 60;
        await page.mouse.move(cx + Math.sin(phase * Math.PI * 2) * 200, cy + Math.cos(phase * Math.PI * 2) * 120);
        await page.waitForTimeout(8);
      }
      await page.mouse.up();
    });
    const zoom = await framesDuring(page, async () => {
      await page.keyboard.down('Control');
      const started = Date.now();
      for (let k = 0; Date.now() - started < 1200; k += 1) {
        await page.mouse.wheel(0, k % 20 < 10 ? -60 : 60);
        await page.waitForTimeout(8);
      }
      await page.keyboard.up('Control');
    });
    await page.close();
    return {
      description: meta.description,
      items: meta.items,
      cold: { build: median(cold.build), paint: median(cold.paint), cpu: median(cold.cpu) },
      settled: { build: median(settled.build), paint: median(settled.paint), cpu: median(settled.cpu) },
      warm: { build: median(warm.build), paint: median(warm.paint), cpu: median(warm.cpu) },
      idle,
      pan,
      zoom,
    };
  }
  throw new Error('no runs');
}

function report(label, m) {
  const r = (x) => x.toFixed(2);
  const ms = (x) => `${x.toFixed(1)} ms`.padStart(9);
  console.log(`${label}: ${m.description} (${m.items} items)`);
  console.log(`  first map in a fresh page: build ${ms(m.cold.build)}, first paint ${ms(m.cold.paint)} (ratio to ${FIRST_PAINT_GOAL_MS} ms goal ${r(m.cold.paint / FIRST_PAINT_GOAL_MS)}), main-thread CPU ${ms(m.cold.cpu)} (ratio ${r(m.cold.cpu / FIRST_PAINT_GOAL_MS)})`);
  console.log(`  first map, idle warm-up 1 s: build ${ms(m.settled.build)}, first paint ${ms(m.settled.paint)} (ratio to ${FIRST_PAINT_GOAL_MS} ms goal ${r(m.settled.paint / FIRST_PAINT_GOAL_MS)}), main-thread CPU ${ms(m.settled.cpu)} (ratio ${r(m.settled.cpu / FIRST_PAINT_GOAL_MS)})`);
  console.log(`  a later map, same page, 1 s on: build ${ms(m.warm.build)}, first paint ${ms(m.warm.paint)} (ratio to ${FIRST_PAINT_GOAL_MS} ms goal ${r(m.warm.paint / FIRST_PAINT_GOAL_MS)}), main-thread CPU ${ms(m.warm.cpu)} (ratio ${r(m.warm.cpu / FIRST_PAINT_GOAL_MS)})`);
  console.log(`  frame rate: idle ${m.idle.fps.toFixed(1)} fps; panning ${m.pan.fps.toFixed(1)} fps (ratio to idle ${r(m.pan.fps / m.idle.fps)}, worst frame ${m.pan.worstMs.toFixed(1)} ms); Ctrl + wheel zooming ${m.zoom.fps.toFixed(1)} fps (ratio ${r(m.zoom.fps / m.idle.fps)}, worst frame ${m.zoom.worstMs.toFixed(1)} ms)`);
}

async function main() {
  if (!existsSync(join(DIST, 'gallery.html'))) throw new Error('frontend/dist/gallery.html is missing: run npm run build in frontend/ first');
  const scenario = largestScenario();
  const server = await serveStatic(DIST, scenario ? { extra: { '/bench-map.json': scenario.file } } : {});
  const browser = await launchBrowser();
  try {
    console.log(`map-render: ${cpus().length} cores, load ${loadavg()[0].toFixed(2)}; medians of ${RUNS} runs, a fresh page per run`);
    if (scenario) report(`largest scenario map (${scenario.name})`, await measure(browser, server.url, 'bench-map.json'));
    else console.log('largest scenario map: no scenario files in backend/scenario_data');
    report('synthetic map', await measure(browser, server.url, 'synthetic'));
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((e) => {
  console.error(`map-render: ${e?.stack ?? e}`);
  process.exit(1);
});
