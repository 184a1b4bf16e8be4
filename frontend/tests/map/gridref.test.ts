// Grid references and nearest named features against the vectors shared with the sidecar.

import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import type { Point, TacticalMap } from '../../src/api/records';
import { gridRef, nearestNamedFeature, pointInPolygon, pointSegmentDistance, terrainDistance } from '../../src/map/gridref';

interface Vectors {
  default_radius_m: number;
  maps: Record<string, TacticalMap>;
  grid_refs: { map: string; point: Point; expected: string; case: string }[];
  nearest_named_feature: { map: string; point: Point; radius_m: number | null; expected: string | null; case: string }[];
}

const vectors: Vectors = JSON.parse(
  readFileSync(resolve(__dirname, '../../../test-vectors/grid-references.json'), 'utf8'),
);

describe('gridRef', () => {
  it.each(vectors.grid_refs.map((v) => [v.case, v] as const))('%s', (_, v) => {
    expect(gridRef(v.point, vectors.maps[v.map])).toBe(v.expected);
  });
});

describe('nearestNamedFeature', () => {
  it('uses the shared default radius', () => {
    expect(vectors.default_radius_m).toBe(300);
  });

  it.each(vectors.nearest_named_feature.map((v) => [v.case, v] as const))('%s', (_, v) => {
    const map = vectors.maps[v.map];
    const got = v.radius_m === null ? nearestNamedFeature(v.point, map) : nearestNamedFeature(v.point, map, v.radius_m);
    expect(got).toBe(v.expected);
  });
});

describe('plane geometry', () => {
  it.each([
    ['projection inside the segment', [5, 3], [0, 0], [10, 0], 3],
    ['beyond the end clamps to the end point', [13, 4], [0, 0], [10, 0], 5],
    ['before the start clamps to the start', [-3, -4], [0, 0], [10, 0], 5],
    ['degenerate segment is a point', [3, 4], [0, 0], [0, 0], 5],
  ] as const)('point to segment: %s', (_, p, a, b, d) => {
    expect(pointSegmentDistance(p, a, b)).toBeCloseTo(d, 12);
  });

  it('inside test follows the even-odd rule and needs three vertices', () => {
    const square: [number, number][] = [[0, 0], [10, 0], [10, 10], [0, 10]];
    expect(pointInPolygon([5, 5], square)).toBe(true);
    expect(pointInPolygon([15, 5], square)).toBe(false);
    // A ring that winds round twice through the same area: even-odd leaves the doubled part outside.
    const doubled: [number, number][] = [...square, ...square];
    expect(pointInPolygon([5, 5], doubled)).toBe(false);
    expect(pointInPolygon([1, 0], [[0, 0], [2, 0]])).toBe(false);
  });

  it('terrain without points is infinitely far; a polygon closes back to its first point', () => {
    expect(terrainDistance([0, 0], { geometry: { type: 'polygon', points: [] } })).toBe(Infinity);
    const open = { geometry: { type: 'polyline' as const, points: [[0, 0], [10, 0], [10, 10]] as Point[] } };
    const closed = { geometry: { type: 'polygon' as const, points: [[0, 0], [10, 0], [10, 10]] as Point[] } };
    // (0, 10) is 10 m from the polyline but lies 7.07 m from the polygon's closing edge.
    expect(terrainDistance([0, 10], open)).toBeCloseTo(10, 9);
    expect(terrainDistance([0, 10], closed)).toBeCloseTo(Math.SQRT2 * 5, 9);
  });
});
