#!/usr/bin/env node
// Builds scenario files from their sources in ./scenarios: each source module
// exports the scenario record, with its relief given as a spec (see relief.mjs)
// that is traced into contours and spot heights here.
//
//   node tools/scenario-relief-c/build.mjs            # every source
//   node tools/scenario-relief-c/build.mjs ash-valley # one
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { buildRelief, formatJson } from './relief.mjs';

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
  fs.writeFileSync(path.join(OUT, `${s.id}.json`), `${formatJson(s)}\n`);
  const c = s.map.elevation?.contours?.length ?? 0;
  console.log(`${s.id}: ${c} contours, ${s.map.elevation?.spot_heights?.map((p) => `${p.label} ${p.elevation_m}`).join(', ') ?? ''}`);
}
