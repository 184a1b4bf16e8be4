#!/usr/bin/env node
// Builds scenario files from their sources in ./scenarios: each source module
// exports the scenario record, with its relief given as a plan (see relief.mjs)
// that is traced into contours and spot heights here.
//
//   node tools/scenario-relief-c/build.mjs            # every source
//   node tools/scenario-relief-c/build.mjs ash-valley # one
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { buildRelief, formatJson, traceContours } from './relief.mjs';
import { readPackHeights, sampleGrid } from './pack-heights.mjs';

// A pack-bound map traces its contours from the pack's own height grid: the
// shipped pack under frontend/public/terrain, or a freshly generated one in
// $PACK_DIR/<terrain_id>.
function packFiles(terrainId) {
  const dirs = [path.resolve(HERE, '..', '..', 'frontend', 'public', 'terrain', terrainId)];
  if (process.env.PACK_DIR) dirs.unshift(path.join(process.env.PACK_DIR, terrainId));
  const dir = dirs.find((d) => fs.existsSync(path.join(d, 'heights.png')));
  if (!dir) throw new Error(`no heights.png for ${terrainId} (set PACK_DIR to a generated pack)`);
  return { png: path.join(dir, 'heights.png'), meta: JSON.parse(fs.readFileSync(path.join(dir, 'meta.json'), 'utf8')) };
}

const HERE = path.dirname(fileURLToPath(import.meta.url));
const OUT = path.resolve(HERE, '..', '..', 'backend', 'scenario_data');
const wanted = process.argv.slice(2);
const sources = fs.readdirSync(path.join(HERE, 'scenarios')).filter((n) => n.endsWith('.mjs')).sort()
  .filter((n) => !wanted.length || wanted.includes(path.basename(n, '.mjs')));

for (const name of sources) {
  const mod = await import(pathToFileURL(path.join(HERE, 'scenarios', name)).href);
  const s = structuredClone(mod.default);
  const e = s.map.elevation;
  if (e && e.relief) {
    const { width, height } = s.map.extent_m;
    const built = buildRelief({ width, height, ...e.relief });
    s.map.elevation = { contour_interval_m: built.contour_interval_m, contours: built.contours, spot_heights: built.spot_heights };
  }
  if (e && e.pack) {
    const { width, height } = s.map.extent_m;
    const files = packFiles(s.map.real_world.terrain_id);
    const g = readPackHeights(files.png, files.meta);
    const contours = traceContours(g.grid, g.nx, g.ny, { width, height, ...e.pack });
    const spots = e.pack.spots.map((p) => ({
      position: p.at,
      elevation_m: p.elevation_m ?? Math.round(sampleGrid(g, width, height, p.at[0], p.at[1])),
      label: p.label,
    }));
    for (const p of spots) {
      const z = sampleGrid(g, width, height, p.position[0], p.position[1]);
      if (Math.abs(z - p.elevation_m) > 3) console.warn(`  ${p.label}: written ${p.elevation_m} m, ground ${z.toFixed(1)} m`);
    }
    s.map.elevation = { contour_interval_m: e.pack.interval, contours, spot_heights: spots };
  }
  fs.writeFileSync(path.join(OUT, `${s.id}.json`), `${formatJson(s)}\n`);
  const c = s.map.elevation?.contours?.length ?? 0;
  console.log(`${s.id}: ${c} contours, ${s.map.elevation?.spot_heights?.map((p) => `${p.label} ${p.elevation_m}`).join(', ') ?? ''}`);
}
