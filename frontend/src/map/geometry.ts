// Plane geometry of the map sheet. Pure functions over points in drawing coordinates (metres, x east,
// y downward from the north edge) unless a function says otherwise.

import type { Point, TacticalMap } from '../api/records';
import { MARGIN_U } from './constants';

export type Vec = readonly [number, number];

/** Facts of one map that every drawing function needs, computed once per map. */
export interface DrawingContext {
  /** Map width and height in metres. */
  W: number;
  H: number;
  /** Map unit: one thousandth of the larger side. */
  u: number;
  /** Margin around the sheet in metres (26u). */
  margin: number;
}

export function drawingContext(map: TacticalMap): DrawingContext {
  const W = map.extent_m.width;
  const H = map.extent_m.height;
  const u = Math.max(W, H) / 1000;
  return { W, H, u, margin: MARGIN_U * u };
}

/** Map point (y north) to drawing point (y down from the north edge). */
export function toDrawing(ctx: DrawingContext, p: Point | Vec): Vec {
  return [p[0], ctx.H - p[1]];
}

export function toDrawingAll(ctx: DrawingContext, pts: readonly (Point | Vec)[]): Vec[] {
  return pts.map((p) => toDrawing(ctx, p));
}

function r2(n: number): string {
  const v = Math.round(n * 100) / 100;
  return String(Object.is(v, -0) ? 0 : v);
}

/** "M x y L x y …" with coordinates rounded to 2 decimals, "Z" appended when closed. */
export function pathFromPoints(pts: readonly Vec[], closed = false): string {
  if (pts.length === 0) return '';
  const parts = pts.map((p, i) => `${i === 0 ? 'M' : 'L'}${r2(p[0])} ${r2(p[1])}`);
  return parts.join(' ') + (closed ? ' Z' : '');
}

/**
 * Quadratic smoothing through the midpoints: each inner point is a control point and the midpoint to the
 * next point the curve's end; a final straight segment reaches the last point. Fewer than 3 points give
 * the plain path.
 */
export function smoothedPath(pts: readonly Vec[]): string {
  if (pts.length < 3) return pathFromPoints(pts);
  const out = [`M${r2(pts[0][0])} ${r2(pts[0][1])}`];
  for (let i = 1; i < pts.length - 1; i += 1) {
    const c = pts[i];
    const n = pts[i + 1];
    out.push(`Q${r2(c[0])} ${r2(c[1])} ${r2((c[0] + n[0]) / 2)} ${r2((c[1] + n[1]) / 2)}`);
  }
  const last = pts[pts.length - 1];
  out.push(`L${r2(last[0])} ${r2(last[1])}`);
  return out.join(' ');
}

export function centroid(pts: readonly Vec[]): Vec {
  let sx = 0;
  let sy = 0;
  for (const p of pts) {
    sx += p[0];
    sy += p[1];
  }
  return [sx / pts.length, sy / pts.length];
}

export interface BBox {
  minX: number;
  minY: number;
  maxX: number;
  maxY: number;
  cx: number;
  cy: number;
}

export function bbox(pts: readonly Vec[]): BBox {
  let minX = Infinity;
  let minY = Infinity;
  let maxX = -Infinity;
  let maxY = -Infinity;
  for (const [x, y] of pts) {
    minX = Math.min(minX, x);
    minY = Math.min(minY, y);
    maxX = Math.max(maxX, x);
    maxY = Math.max(maxY, y);
  }
  return { minX, minY, maxX, maxY, cx: (minX + maxX) / 2, cy: (minY + maxY) / 2 };
}

export function dist(a: Vec, b: Vec): number {
  return Math.hypot(b[0] - a[0], b[1] - a[1]);
}

export function polylineLength(pts: readonly Vec[]): number {
  let total = 0;
  for (let i = 1; i < pts.length; i += 1) total += dist(pts[i - 1], pts[i]);
  return total;
}

/** Point at distance d along the polyline; beyond the end gives the last point. */
export function pointAlong(pts: readonly Vec[], d: number): Vec {
  if (pts.length === 0) return [0, 0];
  let left = d;
  for (let i = 1; i < pts.length; i += 1) {
    const a = pts[i - 1];
    const b = pts[i];
    const len = dist(a, b);
    if (len > 0 && left <= len) {
      const t = left / len;
      return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t];
    }
    left -= len;
  }
  return pts[pts.length - 1];
}

export function midpointAlong(pts: readonly Vec[]): Vec {
  return pointAlong(pts, polylineLength(pts) / 2);
}

export interface Mark {
  x: number;
  y: number;
  /** Direction of the segment the mark lies on, radians, drawing coordinates. */
  angle: number;
}

/** A mark every `spacing` metres along the polyline, the first at `offset` (half the spacing by default). */
export function marksAlong(pts: readonly Vec[], spacing: number, offset = spacing / 2): Mark[] {
  const marks: Mark[] = [];
  if (!(spacing > 0)) return marks;
  let next = offset;
  let walked = 0;
  for (let i = 1; i < pts.length; i += 1) {
    const a = pts[i - 1];
    const b = pts[i];
    const len = dist(a, b);
    if (len === 0) continue;
    const angle = Math.atan2(b[1] - a[1], b[0] - a[0]);
    while (next <= walked + len) {
      const t = (next - walked) / len;
      marks.push({ x: a[0] + (b[0] - a[0]) * t, y: a[1] + (b[1] - a[1]) * t, angle });
      next += spacing;
    }
    walked += len;
  }
  return marks;
}

/** Angle of the segment from a to b (radians, drawing coordinates). */
export function angleOf(a: Vec, b: Vec): number {
  return Math.atan2(b[1] - a[1], b[0] - a[0]);
}

/** Filled triangle with its tip at `tip`, pointing along `angle`, length n and base width n. */
export function arrowheadPoints(tip: Vec, angle: number, n: number): Vec[] {
  const bx = tip[0] - Math.cos(angle) * n;
  const by = tip[1] - Math.sin(angle) * n;
  const nx = -Math.sin(angle) * 0.5 * n;
  const ny = Math.cos(angle) * 0.5 * n;
  return [tip, [bx + nx, by + ny], [bx - nx, by - ny]];
}

/**
 * Outline of an axis of advance with half-width t: one side of the shaft, round the arrowhead and back
 * along the other side; the tail stays open. Returns the outline points in order (empty for < 2 points
 * or a line of zero length).
 */
export function axisOutline(pts: readonly Vec[], t: number): Vec[] {
  const clean = pts.filter((p, i) => i === 0 || dist(p, pts[i - 1]) > 0);
  if (clean.length < 2) return [];
  const length = polylineLength(clean);
  const r = Math.min(2.4 * t, 0.4 * length);
  const baseD = length - r;
  const tip = clean[clean.length - 1];
  // The shaft: the line up to the head base.
  const shaft: Vec[] = [clean[0]];
  let walked = 0;
  for (let i = 1; i < clean.length; i += 1) {
    const len = dist(clean[i - 1], clean[i]);
    if (walked + len < baseD) {
      shaft.push(clean[i]);
      walked += len;
    } else {
      break;
    }
  }
  const base = pointAlong(clean, baseD);
  if (dist(base, shaft[shaft.length - 1]) > 1e-9) shaft.push(base);
  if (shaft.length < 2) shaft.push(base);
  const normals: Vec[] = [];
  for (let i = 1; i < shaft.length; i += 1) {
    const a = shaft[i - 1];
    const b = shaft[i];
    const len = dist(a, b) || 1;
    normals.push([-(b[1] - a[1]) / len, (b[0] - a[0]) / len]);
  }
  if (normals.length === 0) normals.push([0, 0]);
  const left: Vec[] = [];
  const right: Vec[] = [];
  for (let i = 0; i < shaft.length; i += 1) {
    const prev = normals[Math.max(0, i - 1)];
    const next = normals[Math.min(normals.length - 1, i)];
    let nx = prev[0] + next[0];
    let ny = prev[1] + next[1];
    const nl = Math.hypot(nx, ny);
    if (nl < 1e-12) {
      nx = next[0];
      ny = next[1];
    } else {
      nx /= nl;
      ny /= nl;
    }
    const cos = nx * prev[0] + ny * prev[1];
    const k = t / Math.max(0.34, cos);
    left.push([shaft[i][0] + nx * k, shaft[i][1] + ny * k]);
    right.push([shaft[i][0] - nx * k, shaft[i][1] - ny * k]);
  }
  const lastN = normals[normals.length - 1];
  const headL: Vec = [base[0] + lastN[0] * 2 * t, base[1] + lastN[1] * 2 * t];
  const headR: Vec = [base[0] - lastN[0] * 2 * t, base[1] - lastN[1] * 2 * t];
  return [...left, headL, tip, headR, ...right.reverse()];
}

/** Words split at white space; a word goes on the current line unless that would pass `max` characters. */
export function wordWrap(text: string, max = 34): string[] {
  const words = text.split(/\s+/).filter((w) => w.length > 0);
  const lines: string[] = [];
  let line = '';
  for (const w of words) {
    if (line === '') line = w;
    else if (line.length + 1 + w.length > max) {
      lines.push(line);
      line = w;
    } else line += ` ${w}`;
  }
  if (line !== '') lines.push(line);
  return lines;
}

/** A number for an SVG attribute: rounded to 3 decimals. */
export function fmt(n: number): number {
  const v = Math.round(n * 1000) / 1000;
  return Object.is(v, -0) ? 0 : v;
}
