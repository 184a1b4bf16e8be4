// Relief for hand-authored scenario maps: a height field made of a few simple
// land forms, traced into contour polylines with marching squares and thinned
// with Douglas-Peucker. Contours of one field never cross and higher rings sit
// inside lower ones, which is hard to get right by hand.
//
// A relief plan:
//   { width, height, base, interval, forms: [...], spots: [{ at: [x, y], label, peak?: radius }] }
// Forms (all heights in metres, distances in metres):
//   { hill: [x, y], h, r }                 round hill (gaussian), r = spread
//   { hill: [x, y], h, rx, ry, rot }       elongated hill, rot in degrees from east, anticlockwise
//   { ridge: [[x, y], ...], h, r }         gaussian ridge along a polyline
//   { valley: [[x, y], ...], d, r }        gaussian trough along a polyline (d = depth)
//   { slope: [gx, gy] }                    plane: gx metres of rise per metre east, gy per metre north
//   { plateau: [x, y], h, r, edge }        flat-topped hill: rises by h within r, over an edge width

function distToSegment(px, py, ax, ay, bx, by) {
  const dx = bx - ax;
  const dy = by - ay;
  const len2 = dx * dx + dy * dy;
  let t = len2 === 0 ? 0 : ((px - ax) * dx + (py - ay) * dy) / len2;
  t = Math.max(0, Math.min(1, t));
  const qx = ax + t * dx - px;
  const qy = ay + t * dy - py;
  return Math.sqrt(qx * qx + qy * qy);
}

function distToLine(px, py, pts) {
  let best = Infinity;
  for (let i = 0; i + 1 < pts.length; i += 1) {
    best = Math.min(best, distToSegment(px, py, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]));
  }
  return best;
}

export function heightField(plan) {
  const forms = plan.forms || [];
  return (x, y) => {
    let z = plan.base || 0;
    for (const f of forms) {
      if (f.hill) {
        const dx = x - f.hill[0];
        const dy = y - f.hill[1];
        if (f.rx) {
          const a = ((f.rot || 0) * Math.PI) / 180;
          const u = dx * Math.cos(a) + dy * Math.sin(a);
          const v = -dx * Math.sin(a) + dy * Math.cos(a);
          z += f.h * Math.exp(-((u * u) / (2 * f.rx * f.rx) + (v * v) / (2 * f.ry * f.ry)));
        } else {
          z += f.h * Math.exp(-(dx * dx + dy * dy) / (2 * f.r * f.r));
        }
      } else if (f.ridge) {
        const d = distToLine(x, y, f.ridge);
        z += f.h * Math.exp(-(d * d) / (2 * f.r * f.r));
      } else if (f.valley) {
        const d = distToLine(x, y, f.valley);
        z -= f.d * Math.exp(-(d * d) / (2 * f.r * f.r));
      } else if (f.slope) {
        z += f.slope[0] * x + f.slope[1] * y;
      } else if (f.plateau) {
        const d = Math.hypot(x - f.plateau[0], y - f.plateau[1]);
        const e = f.edge || f.r / 3;
        z += f.h / (1 + Math.exp((d - f.r) / (e / 4)));
      }
    }
    return z;
  };
}

function simplify(pts, tol) {
  if (pts.length < 3) return pts;
  const keep = new Uint8Array(pts.length);
  keep[0] = 1;
  keep[pts.length - 1] = 1;
  const stack = [[0, pts.length - 1]];
  while (stack.length) {
    const [i, j] = stack.pop();
    let best = -1;
    let at = -1;
    for (let k = i + 1; k < j; k += 1) {
      const d = distToSegment(pts[k][0], pts[k][1], pts[i][0], pts[i][1], pts[j][0], pts[j][1]);
      if (d > best) { best = d; at = k; }
    }
    if (best > tol) {
      keep[at] = 1;
      stack.push([i, at], [at, j]);
    }
  }
  return pts.filter((_, k) => keep[k]);
}

// Traces one level over a grid of samples; returns polylines (closed rings end
// on their first point).
function traceLevel(grid, nx, ny, dx, dy, level) {
  const at = (i, j) => grid[j * nx + i];
  const segs = [];
  const edgePoint = (key) => {
    const [kind, i, j] = key.split(':');
    const ii = Number(i);
    const jj = Number(j);
    if (kind === 'h') {
      const a = at(ii, jj); const b = at(ii + 1, jj);
      const t = (level - a) / (b - a);
      return [(ii + t) * dx, jj * dy];
    }
    const a = at(ii, jj); const b = at(ii, jj + 1);
    const t = (level - a) / (b - a);
    return [ii * dx, (jj + t) * dy];
  };
  for (let j = 0; j + 1 < ny; j += 1) {
    for (let i = 0; i + 1 < nx; i += 1) {
      const v0 = at(i, j); const v1 = at(i + 1, j); const v2 = at(i + 1, j + 1); const v3 = at(i, j + 1);
      const c = (v0 >= level ? 1 : 0) | (v1 >= level ? 2 : 0) | (v2 >= level ? 4 : 0) | (v3 >= level ? 8 : 0);
      if (c === 0 || c === 15) continue;
      const S = `h:${i}:${j}`; const E = `v:${i + 1}:${j}`; const N = `h:${i}:${j + 1}`; const Wst = `v:${i}:${j}`;
      const centreHigh = (v0 + v1 + v2 + v3) / 4 >= level;
      const table = {
        1: [[Wst, S]], 2: [[S, E]], 3: [[Wst, E]], 4: [[E, N]], 6: [[S, N]], 7: [[Wst, N]], 8: [[N, Wst]],
        9: [[N, S]], 11: [[N, E]], 12: [[E, Wst]], 13: [[E, S]], 14: [[S, Wst]],
        5: centreHigh ? [[Wst, N], [E, S]] : [[Wst, S], [E, N]],
        10: centreHigh ? [[S, Wst], [N, E]] : [[S, E], [N, Wst]],
      };
      for (const s of table[c]) segs.push(s);
    }
  }
  // Chain segments through shared edge keys.
  const byKey = new Map();
  segs.forEach((s, k) => {
    for (const key of s) {
      if (!byKey.has(key)) byKey.set(key, []);
      byKey.get(key).push(k);
    }
  });
  const used = new Uint8Array(segs.length);
  const lines = [];
  const extend = (chain) => {
    for (;;) {
      const last = chain[chain.length - 1];
      const next = (byKey.get(last) || []).find((k) => !used[k]);
      if (next === undefined) return;
      used[next] = 1;
      const [a, b] = segs[next];
      chain.push(a === last ? b : a);
    }
  };
  for (let k = 0; k < segs.length; k += 1) {
    if (used[k]) continue;
    used[k] = 1;
    const chain = [...segs[k]];
    extend(chain);
    chain.reverse();
    extend(chain);
    lines.push(chain.map(edgePoint));
  }
  return lines;
}

const round1 = (v) => Math.round(v);

export function buildRelief(plan) {
  const { width, height } = plan;
  const h = heightField(plan);
  const cells = plan.cells || 160;
  const step = Math.max(width, height) / cells;
  const nx = Math.round(width / step) + 1;
  const ny = Math.round(height / step) + 1;
  const grid = new Float64Array(nx * ny);
  for (let j = 0; j < ny; j += 1) {
    for (let i = 0; i < nx; i += 1) grid[j * nx + i] = h((i * width) / (nx - 1), (j * height) / (ny - 1));
  }
  const contours = traceContours(grid, nx, ny, plan);
  const spots = (plan.spots || []).map((s) => {
    let [x, y] = s.at;
    if (s.peak) {
      // Climb to the top within the given radius so the number sits on the summit.
      let best = h(x, y);
      const r = s.peak;
      for (let yy = y - r; yy <= y + r; yy += r / 20) {
        for (let xx = x - r; xx <= x + r; xx += r / 20) {
          if (xx < 0 || yy < 0 || xx > width || yy > height || Math.hypot(xx - s.at[0], yy - s.at[1]) > r) continue;
          const z = h(xx, yy);
          if (z > best) { best = z; x = xx; y = yy; }
        }
      }
    }
    return { position: [round1(x), round1(y)], elevation_m: Math.round(h(x, y)), label: s.label };
  });
  return { contour_interval_m: plan.interval, contours, spot_heights: spots };
}

// Contours of a height grid whose samples sit on the map edges, row 0 at the
// south edge: { width, height, interval, tolerance?, minLength? }.
export function traceContours(grid, nx, ny, plan) {
  const { width, height, interval } = plan;
  const dx = width / (nx - 1);
  const dy = height / (ny - 1);
  const step = Math.max(dx, dy);
  let lo = Infinity;
  let hi = -Infinity;
  for (const z of grid) { lo = Math.min(lo, z); hi = Math.max(hi, z); }
  const contours = [];
  const minLen = plan.minLength ?? step * 4;
  for (let level = Math.ceil(lo / interval) * interval; level <= hi; level += interval) {
    // Nudge the level off exact sample values so every crossing is clean.
    for (const line of traceLevel(grid, nx, ny, dx, dy, level + 1e-7)) {
      const closed = line.length > 3 && Math.hypot(line[0][0] - line[line.length - 1][0], line[0][1] - line[line.length - 1][1]) < 1e-6;
      let len = 0;
      for (let k = 0; k + 1 < line.length; k += 1) len += Math.hypot(line[k + 1][0] - line[k][0], line[k + 1][1] - line[k][1]);
      if (len < minLen) continue;
      let pts = simplify(line, plan.tolerance ?? step * 0.35);
      if (closed && pts.length < 4) continue;
      pts = pts.map(([x, y]) => [Math.min(width, Math.max(0, round1(x))), Math.min(height, Math.max(0, round1(y)))]);
      pts = pts.filter((p, k) => k === 0 || p[0] !== pts[k - 1][0] || p[1] !== pts[k - 1][1]);
      if (pts.length < 2) continue;
      const c = { elevation_m: level, points: pts };
      if (Math.round(level / interval) % 5 === 0) c.index = true;
      contours.push(c);
    }
  }
  return contours;
}

// JSON with two-space indentation that keeps a point or any other short list
// of numbers on one line, so contour lists stay readable.
export function formatJson(value, indent = '') {
  const next = `${indent}  `;
  if (Array.isArray(value)) {
    if (value.length === 0) return '[]';
    if (value.every((v) => typeof v === 'number')) return `[${value.join(', ')}]`;
    return `[\n${value.map((v) => next + formatJson(v, next)).join(',\n')}\n${indent}]`;
  }
  if (value !== null && typeof value === 'object') {
    const keys = Object.keys(value).filter((k) => value[k] !== undefined);
    if (keys.length === 0) return '{}';
    return `{\n${keys.map((k) => `${next}${JSON.stringify(k)}: ${formatJson(value[k], next)}`).join(',\n')}\n${indent}}`;
  }
  return JSON.stringify(value);
}
