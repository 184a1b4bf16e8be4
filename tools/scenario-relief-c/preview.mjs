#!/usr/bin/env node
// Rough SVG sketch of a scenario map for eyeballing an authored file:
//   node tools/scenario-relief-c/preview.mjs backend/scenario_data/ash-valley.json > /tmp/a.svg
import fs from 'node:fs';

const s = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const m = s.map;
const W = m.extent_m.width;
const H = m.extent_m.height;
const k = 1000 / Math.max(W, H);
const P = ([x, y]) => `${(x * k).toFixed(1)},${((H - y) * k).toFixed(1)}`;
const colour = { woods: '#9c9', orchard: '#bdb', marsh: '#9cc', water: '#8bf', river: '#48f', stream: '#6af', road: '#a53',
  trail: '#865', railway: '#333', urban: '#ccc', building: '#777', wall: '#555', hedgerow: '#373', crops: '#ee9',
  scree: '#bba', sand: '#edc', rubble: '#aa9' };
const out = [`<svg xmlns="http://www.w3.org/2000/svg" width="${W * k}" height="${H * k}" font-family="sans-serif" font-size="10">`,
  `<rect width="100%" height="100%" fill="#f8f6ee"/>`];
for (const f of m.terrain || []) {
  const pts = f.geometry.points.map(P).join(' ');
  if (f.geometry.type === 'polygon') out.push(`<polygon points="${pts}" fill="${colour[f.kind]}" fill-opacity="0.7" stroke="${colour[f.kind]}"/>`);
  else out.push(`<polyline points="${pts}" fill="none" stroke="${colour[f.kind]}" stroke-width="${Math.max(1, (f.width_m || 4) * k)}"/>`);
}
for (const c of m.elevation?.contours || []) {
  out.push(`<polyline points="${c.points.map(P).join(' ')}" fill="none" stroke="#b74" stroke-width="${c.index ? 1.2 : 0.5}"/>`);
}
for (const sp of m.elevation?.spot_heights || []) {
  out.push(`<text x="${P(sp.position).split(',')[0]}" y="${P(sp.position).split(',')[1]}" fill="#630">▲${sp.label} ${sp.elevation_m}</text>`);
}
for (const f of m.terrain || []) {
  if (!f.label) continue;
  const a = f.label_position || f.geometry.points[Math.floor(f.geometry.points.length / 2)];
  const [x, y] = P(a).split(',');
  out.push(`<text x="${x}" y="${y}" fill="#024" font-style="italic">${f.label}</text>`);
}
for (const f of m.features || []) {
  const [x, y] = P(f.position).split(',');
  out.push(`<rect x="${x - 3}" y="${y - 3}" width="6" height="6" fill="#000"/><text x="${+x + 5}" y="${y}">${f.kind}:${f.label || ''}</text>`);
}
for (const c of m.control_measures || []) {
  const pts = c.geometry.points.map(P).join(' ');
  if (c.geometry.type === 'polygon') out.push(`<polygon points="${pts}" fill="none" stroke="#000" stroke-dasharray="4 2"/>`);
  else if (c.geometry.type === 'polyline') out.push(`<polyline points="${pts}" fill="none" stroke="#000" stroke-dasharray="6 3"/>`);
  const [x, y] = P(c.geometry.points[0]).split(',');
  out.push(`<text x="${x}" y="${y}" font-weight="bold">${c.label}</text>`);
}
for (const u of m.units || []) {
  const [x, y] = P(u.position).split(',');
  const col = u.affiliation === 'friendly' ? '#06c' : u.affiliation === 'hostile' ? '#c00' : '#080';
  out.push(`<circle cx="${x}" cy="${y}" r="5" fill="${col}" fill-opacity="${u.status === 'present' ? 1 : 0.35}"/><text x="${+x + 6}" y="${+y + 10}" fill="${col}">${u.label}</text>`);
}
for (const a of m.annotations || []) {
  const [x, y] = P(a.position).split(',');
  out.push(`<text x="${x}" y="${y}" fill="#555" font-size="${a.size === 'small' ? 8 : 10}">${a.text.replace(/&/g, '&amp;').replace(/</g, '&lt;')}</text>`);
}
out.push('</svg>');
console.log(out.join('\n'));
