// Browser test of the tactical map gallery (dist/gallery.html): layer switches, legend entries, the
// grid-reference read-out under the pointer, the unit tooltip, zoom limits, panning, framing, the terrain
// pack backdrop, and screenshots of every map into e2e/screenshots/. Run after `npm run build`.
import { existsSync, mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from './lib/browser.mjs';
import { serveStatic } from './lib/static-server.mjs';
import { eventually, settled } from './lib/wait.mjs';

const FRONTEND = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const DIST = join(FRONTEND, 'dist');
const SHOTS = join(FRONTEND, 'e2e', 'screenshots');

let failures = 0;
let passes = 0;
function check(condition, message) {
  if (condition) {
    passes += 1;
  } else {
    failures += 1;
    console.error(`  FAIL ${message}`);
  }
}
const eq = (a, b) => JSON.stringify(a) === JSON.stringify(b);

const section = (id) => `section[data-map="${id}"]`;

/** Viewport coordinates of a map point (metres, y north) in one gallery map, after scrolling it into view. */
async function screenOf(page, id, mx, my) {
  return page.evaluate(({ sel, mx, my }) => {
    const svg = document.querySelector(`${sel} svg.tmap-svg`);
    const [vx, vy, vw, vh] = svg.getAttribute('viewBox').split(' ').map(Number);
    const H = Number(svg.querySelector('.tmap-frame').getAttribute('height'));
    const r = svg.getBoundingClientRect();
    const c = Math.min(r.width / vw, r.height / vh);
    const ox = (r.width - c * vw) / 2;
    const oy = (r.height - c * vh) / 2;
    return [r.left + ox + (mx - vx) * c, r.top + oy + (H - my - vy) * c];
  }, { sel: section(id), mx, my });
}

async function scrollTo(page, id) {
  await page.locator(`${section(id)} .tmap-stage`).scrollIntoViewIfNeeded();
  await page.evaluate((sel) => document.querySelector(sel).scrollIntoView({ block: 'start' }), section(id));
}

const viewBox = (page, id) =>
  page.$eval(`${section(id)} svg.tmap-svg`, (svg) => svg.getAttribute('viewBox').split(' ').map(Number));
/** The view box once an animation or gesture on the map has come to rest. */
const restingViewBox = (page, id) => settled(() => viewBox(page, id));

async function shot(page, name, id) {
  mkdirSync(SHOTS, { recursive: true });
  const target = id ? page.locator(section(id)) : page;
  await target.screenshot({ path: join(SHOTS, `${name}.png`) });
}

async function main() {
  if (!existsSync(join(DIST, 'gallery.html'))) throw new Error('frontend/dist/gallery.html is missing: run npm run build first');
  const server = await serveStatic(DIST);
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({ viewport: { width: 1200, height: 1000 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    const pageErrors = [];
    const consoleErrors = [];
    page.on('pageerror', (e) => pageErrors.push(e.message));
    page.on('console', (m) => {
      if (m.type() === 'error') consoleErrors.push(m.text());
    });
    await page.goto(`${server.url}/gallery.html`);
    await page.waitForSelector(`${section('synthetic')} svg.tmap-svg`);
    await page.evaluate(() => document.fonts.ready);

    // Layer switches: Imagery only on the pack-bound map, Overlay only with a sketch.
    const switches = (id) => page.$$eval(`${section(id)} .tmap-layers label`, (ls) => ls.map((l) => l.textContent));
    check(eq(await switches('terrain'), ['Terrain', 'Elevation', 'Units', 'Control measures', 'Grid']), 'plain map switches');
    check(eq(await switches('overlay'), ['Terrain', 'Elevation', 'Units', 'Control measures', 'Grid', 'Overlay']), 'overlay map offers Overlay');
    check(eq(await switches('pack'), ['Imagery', 'Terrain', 'Elevation', 'Units', 'Control measures', 'Grid']), 'pack map offers Imagery');

    // Legend entries.
    const legend = async (id) => {
      await page.click(`${section(id)} .tmap-legend summary`);
      return page.$$eval(`${section(id)} .tmap-legend-item`, (items) => items.map((i) => i.textContent.trim()));
    };
    const terrainLegend = await legend('terrain');
    const kinds = ['crops', 'sand', 'scree', 'woods', 'orchard', 'marsh', 'urban', 'rubble', 'water', 'building',
      'river', 'stream', 'trail', 'road', 'railway', 'hedgerow', 'wall'];
    check(eq(terrainLegend, [...kinds, 'contours (10 m)']), `terrain legend: ${terrainLegend.join(', ')}`);
    const notes = await page.$$eval(`${section('terrain')} .tmap-legend-note`, (ns) => ns.map((n) => n.textContent));
    check(eq(notes, ['Point features: bridge, ford, tower, church, well, gate, crossroads, culvert, op.']), `terrain notes: ${notes}`);
    check(eq(await legend('units'), ['Friendly unit', 'Hostile unit', 'Unknown unit', 'Neutral unit']), 'unit legend');
    const sketchLegend = await legend('overlay');
    check(sketchLegend.includes('your sketch') && sketchLegend[0] === 'Friendly unit', `overlay legend: ${sketchLegend}`);
    const measureNotes = await (async () => {
      await legend('measures');
      return page.$eval(`${section('measures')} .tmap-legend-note`, (n) => n.textContent);
    })();
    check(measureNotes.startsWith('Control measures: phase line, objective, axis of advance'), 'control measure note');

    // Screenshots of every map as drawn at first.
    for (const id of ['terrain', 'measures', 'units', 'overlay', 'pack', 'synthetic']) {
      await scrollTo(page, id);
      await page.mouse.move(2, 2);
      await shot(page, `gallery-${id}`, id);
    }

    // Read-out: grid reference under the pointer; hidden in the margin.
    await scrollTo(page, 'terrain');
    const readout = `${section('terrain')} .tmap-readout`;
    let [x, y] = await screenOf(page, 'terrain', 1275, 1725);
    await page.mouse.move(x, y);
    check(await page.isVisible(readout), 'read-out visible over the map');
    const text = await page.textContent(readout);
    check(text === 'GRID 1005 104', `read-out text: ${text}`);
    [x, y] = await screenOf(page, 'terrain', -30, 1200);
    await page.mouse.move(x, y);
    check(!(await page.isVisible(readout)), 'read-out hidden in the margin');

    // Tooltip over a unit.
    await scrollTo(page, 'units');
    [x, y] = await screenOf(page, 'units', 150 + 8 * 208, 1180 - 310); // hostile hq
    await page.mouse.move(x, y);
    const tip = `${section('units')} .tmap-tooltip`;
    await page.waitForSelector(tip, { timeout: 2000 });
    const tipText = await page.textContent(tip);
    check(tipText.startsWith('hq') && tipText.includes('hostile') && /GRID \d{3} \d{3}$/.test(tipText), `tooltip: ${tipText}`);
    const tipBox = await page.locator(tip).boundingBox();
    check(Math.abs(tipBox.x - (x + 14)) < 1.5 && Math.abs(tipBox.y - (y + 14)) < 1.5, 'tooltip 14 px right of and below the pointer');
    await shot(page, 'gallery-units-tooltip', 'units');
    await page.mouse.move(2, 2);

    // Zoom limits with the buttons (animated), then wheel zoom with Ctrl, panning and reset.
    await scrollTo(page, 'measures');
    const base = await viewBox(page, 'measures');
    for (let i = 0; i < 9; i += 1) {
      await page.click(`${section('measures')} button[title="Zoom in (Ctrl/⌘ + wheel)"]`);
      await page.waitForTimeout(380);
      await restingViewBox(page, 'measures');
    }
    let v = await viewBox(page, 'measures');
    check(Math.abs(v[2] - base[2] / 8) < 1e-6 * base[2], `zoom stops at 8x: ${v[2]} vs ${base[2] / 8}`);
    check(v[0] >= base[0] - 1e-6 && v[0] + v[2] <= base[0] + base[2] + 1e-6, 'zoomed view inside the base view');
    for (let i = 0; i < 9; i += 1) {
      await page.click(`${section('measures')} button[title="Zoom out"]`);
      await page.waitForTimeout(380);
      await restingViewBox(page, 'measures');
    }
    check(eq(await viewBox(page, 'measures'), base), 'zoom out stops at the base view');

    [x, y] = await screenOf(page, 'measures', 1000, 750);
    await page.mouse.move(x, y);
    await page.mouse.wheel(0, -400);
    await page.waitForTimeout(300);
    check(eq(await viewBox(page, 'measures'), base), 'wheel without Ctrl does not zoom');
    await scrollTo(page, 'measures');
    [x, y] = await screenOf(page, 'measures', 750, 1150);
    await page.mouse.move(x, y);
    await page.keyboard.down('Control');
    for (let i = 0; i < 3; i += 1) await page.mouse.wheel(0, -200);
    await page.keyboard.up('Control');
    await page.waitForTimeout(400);
    v = await restingViewBox(page, 'measures');
    check(v[2] < base[2] / 3, `Ctrl + wheel zooms in: ${v[2]}`);
    await page.mouse.move(2, 2);
    await shot(page, 'gallery-measures-zoomed', 'measures');
    await page.mouse.move(x, y);
    const [, after] = await Promise.all([
      (async () => {
        await page.mouse.down();
        await page.mouse.move(x - 150, y - 80, { steps: 8 });
        await page.mouse.up();
      })(),
      page.waitForTimeout(100),
    ]);
    void after;
    const panned = await restingViewBox(page, 'measures');
    check(panned[0] > v[0] && panned[1] > v[1], `drag pans the view: ${v} -> ${panned}`);
    await page.dblclick(`${section('measures')} svg.tmap-svg`, { position: { x: 300, y: 300 } });
    check(await eventually(async () => eq(await viewBox(page, 'measures'), base)), 'double-click resets the view');

    // Framing with the dimmed highlight.
    await scrollTo(page, 'overlay');
    await page.click(`${section('overlay')} button[data-action="frame"]`);
    check(await eventually(async () => (await page.$(`${section('overlay')} .tmap-highlight-rect`)) !== null), 'framing draws the highlight');
    await restingViewBox(page, 'overlay');
    await shot(page, 'gallery-overlay-framed', 'overlay');
    await page.click(`${section('overlay')} button[data-action="reset"]`);
    check(await eventually(async () => (await page.$(`${section('overlay')} .tmap-highlight`)) === null), 'reset removes the highlight');

    // Switching a layer off hides it.
    await page.click(`${section('overlay')} label:has-text("Overlay") input`);
    check(await page.$eval(`${section('overlay')} .tmap-layer-overlay`, (g) => g.getAttribute('display')) === 'none', 'Overlay switch hides the sketch');
    await page.click(`${section('overlay')} label:has-text("Overlay") input`);

    // The pack-bound map: backdrop and attribution when the pack is there; otherwise only the switch.
    const packThere = existsSync(join(DIST, 'terrain', 'toktong-pass', 'meta.json'));
    await scrollTo(page, 'pack');
    await page.waitForTimeout(500);
    const image = await page.$(`${section('pack')} image.tmap-imagery`);
    const attribution = await page.$(`${section('pack')} .tmap-attribution`);
    if (packThere) {
      check(image !== null && attribution !== null, 'pack backdrop and attribution shown');
      const attr = await attribution?.textContent();
      check(/^Imagery: .+ · Elevation: .+/.test(attr ?? ''), `attribution text: ${attr}`);
    } else {
      check(image === null && attribution === null, 'missing pack: no backdrop, no attribution');
      check(consoleErrors.some((e) => e.includes('terrain meta toktong-pass: HTTP 404')), 'missing pack logged');
    }
    check((await page.$(`${section('pack')} canvas.tmap-weather`)) !== null, 'snow canvas over the pack map');
    await page.waitForTimeout(300);
    await shot(page, 'gallery-pack-snow', 'pack');

    check(pageErrors.length === 0, `no page errors: ${pageErrors.join('; ')}`);
    const unexpected = consoleErrors.filter((e) => !e.includes('terrain meta') && !e.includes('404'));
    check(unexpected.length === 0, `no console errors: ${unexpected.join('; ')}`);
    await context.close();
  } finally {
    await browser.close();
    await server.close();
  }
}

main()
  .then(() => {
    console.log(`map-gallery: ${passes} passed, ${failures} failed`);
    process.exit(failures === 0 ? 0 : 1);
  })
  .catch((e) => {
    console.error(`map-gallery: error: ${e?.stack ?? e}`);
    process.exit(1);
  });
