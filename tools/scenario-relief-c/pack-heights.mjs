// Reads a terrain pack's heights.png (16-bit grey, rows north to south) into a
// grid with row 0 at the south edge, so a pack-bound map can carry contours
// traced from the very ground the pack shows.
import fs from 'node:fs';
import zlib from 'node:zlib';

export function readPackHeights(pngPath, meta) {
  const buf = fs.readFileSync(pngPath);
  let pos = 8;
  let w = 0;
  let h = 0;
  let depth = 0;
  let colour = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      w = data.readUInt32BE(0); h = data.readUInt32BE(4); depth = data[8]; colour = data[9];
    } else if (type === 'IDAT') idat.push(data);
    else if (type === 'IEND') break;
    pos += 12 + len;
  }
  if (depth !== 16 || colour !== 0) throw new Error(`${pngPath}: not 16-bit grey`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = w * 2;
  const rows = [];
  let prev = Buffer.alloc(stride);
  for (let r = 0; r < h; r += 1) {
    const f = raw[r * (stride + 1)];
    const line = Buffer.from(raw.subarray(r * (stride + 1) + 1, (r + 1) * (stride + 1)));
    for (let i = 0; i < stride; i += 1) {
      const a = i >= 2 ? line[i - 2] : 0;
      const b = prev[i];
      const c = i >= 2 ? prev[i - 2] : 0;
      let p = 0;
      if (f === 1) p = a;
      else if (f === 2) p = b;
      else if (f === 3) p = Math.floor((a + b) / 2);
      else if (f === 4) {
        const q = a + b - c;
        const pa = Math.abs(q - a); const pb = Math.abs(q - b); const pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    rows.push(line);
    prev = line;
  }
  const { min, max } = meta.elevation_m;
  const grid = new Float64Array(w * h);
  for (let r = 0; r < h; r += 1) {
    const south = h - 1 - r;
    for (let c = 0; c < w; c += 1) grid[south * w + c] = min + (rows[r].readUInt16BE(c * 2) / 65535) * (max - min);
  }
  return { grid, nx: w, ny: h };
}

export function sampleGrid({ grid, nx, ny }, width, height, x, y) {
  const fx = (x / width) * (nx - 1);
  const fy = (y / height) * (ny - 1);
  const i = Math.min(nx - 2, Math.floor(fx));
  const j = Math.min(ny - 2, Math.floor(fy));
  const tx = fx - i;
  const ty = fy - j;
  const g = (a, b) => grid[b * nx + a];
  return (g(i, j) * (1 - tx) + g(i + 1, j) * tx) * (1 - ty) + (g(i, j + 1) * (1 - tx) + g(i + 1, j + 1) * tx) * ty;
}
