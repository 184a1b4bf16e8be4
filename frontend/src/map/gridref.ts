// Six-figure grid references and the nearest named feature, in map coordinates (metres from the
// south-west corner, y north). The backend's judge writes the same text for the same point and map;
// both are checked against test-vectors/grid-references.json at the repository root.

import type { Point, TacticalMap, TerrainFeature } from '../api/records';

export const DEFAULT_NAMED_FEATURE_RADIUS_M = 300.0;

type GridMap = Pick<TacticalMap, 'grid_interval_m' | 'grid_labels'>;

function pad2(n: number): string {
  return String(n).padStart(2, '0');
}

function cellAndTenth(v: number, interval: number, start: number): [number, number] {
  const cell = start + Math.floor(v / interval);
  let rem = v % interval;
  if (rem < 0) rem += interval;
  // A remainder a hair below zero rounds up to the whole interval when the interval is added back;
  // it still lies in the last tenth of its cell, never an eleventh.
  const tenth = Math.min(9, Math.floor((rem / interval) * 10));
  return [cell, tenth];
}

/** "GRID " + easting cell (≥ 2 digits) + tenth + " " + northing cell (≥ 2 digits) + tenth. */
export function gridRef(point: Point | readonly [number, number], map: GridMap): string {
  const interval = map.grid_interval_m;
  const [ec, et] = cellAndTenth(point[0], interval, map.grid_labels.easting_start);
  const [nc, nt] = cellAndTenth(point[1], interval, map.grid_labels.northing_start);
  return `GRID ${pad2(ec)}${et} ${pad2(nc)}${nt}`;
}

export function euclidean(a: readonly [number, number], b: readonly [number, number]): number {
  return Math.hypot(a[0] - b[0], a[1] - b[1]);
}

export function pointSegmentDistance(
  p: readonly [number, number], a: readonly [number, number], b: readonly [number, number],
): number {
  const dx = b[0] - a[0];
  const dy = b[1] - a[1];
  const len2 = dx * dx + dy * dy;
  if (len2 === 0) return euclidean(p, a);
  let t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / len2;
  t = Math.max(0, Math.min(1, t));
  return euclidean(p, [a[0] + t * dx, a[1] + t * dy]);
}

/** Even-odd crossing rule; fewer than three vertices have no inside. */
export function pointInPolygon(p: readonly [number, number], poly: readonly (readonly [number, number])[]): boolean {
  if (poly.length < 3) return false;
  const [x, y] = p;
  let inside = false;
  for (let i = 0, j = poly.length - 1; i < poly.length; j = i, i += 1) {
    const [xi, yi] = poly[i];
    const [xj, yj] = poly[j];
    if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

export function terrainDistance(p: readonly [number, number], feature: Pick<TerrainFeature, 'geometry'>): number {
  const pts = feature.geometry.points;
  if (pts.length === 0) return Infinity;
  if (pts.length === 1) return euclidean(p, pts[0]);
  let best = Infinity;
  if (feature.geometry.type === 'polygon') {
    if (pointInPolygon(p, pts)) return 0;
    for (let i = 0; i < pts.length; i += 1) {
      best = Math.min(best, pointSegmentDistance(p, pts[i], pts[(i + 1) % pts.length]));
    }
    return best;
  }
  for (let i = 1; i < pts.length; i += 1) best = Math.min(best, pointSegmentDistance(p, pts[i - 1], pts[i]));
  return best;
}

/**
 * Label of the nearest labelled point or terrain feature within `radius` metres, or null. Point features
 * win ties (and count at exactly the radius); terrain features must be strictly nearer.
 */
export function nearestNamedFeature(
  point: Point | readonly [number, number],
  map: Pick<TacticalMap, 'features' | 'terrain'>,
  radius: number = DEFAULT_NAMED_FEATURE_RADIUS_M,
): string | null {
  let best = radius;
  let label: string | null = null;
  for (const f of map.features ?? []) {
    if (!f.label) continue;
    const d = euclidean(point, f.position);
    if (d <= best) {
      best = d;
      label = f.label;
    }
  }
  for (const t of map.terrain ?? []) {
    if (!t.label) continue;
    const d = terrainDistance(point, t);
    if (d < best) {
      best = d;
      label = t.label;
    }
  }
  return label;
}
