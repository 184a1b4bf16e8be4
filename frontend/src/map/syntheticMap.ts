// A synthetic map (terrain, contours, point features, units, control measures and annotations), the same
// on every run: 200 drawn items for the gallery and the render benchmark, one of each kind for the
// drawing warm-up.

import type {
  ControlMeasureKind, Point, PointFeatureKind, TacticalMap, TerrainKind, Unit, UnitRole,
} from '../api/records';
import { CONTROL_MEASURE_KINDS, POINT_FEATURE_KINDS, TERRAIN_KINDS, UNIT_ROLES } from '../api/records';

function mulberry32(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const AREA_KINDS: ReadonlySet<TerrainKind> = new Set(['crops', 'sand', 'scree', 'woods', 'orchard', 'marsh', 'urban', 'rubble', 'water', 'building']);

export interface SyntheticCounts {
  terrain: number;
  contours: number;
  features: number;
  units: number;
  control_measures: number;
  annotations: number;
}

export const SYNTHETIC_COUNTS: SyntheticCounts = { terrain: 70, contours: 20, features: 30, units: 40, control_measures: 30, annotations: 10 };

export function syntheticMap(seed = 7, counts: SyntheticCounts = SYNTHETIC_COUNTS): TacticalMap {
  const rnd = mulberry32(seed);
  const W = 5000;
  const H = 4000;
  const pt = (): Point => [Math.round(rnd() * W), Math.round(rnd() * H)];
  const blob = (c: Point, r: number, n: number): Point[] =>
    Array.from({ length: n }, (_, i) => {
      const a = (i / n) * Math.PI * 2;
      const rr = r * (0.7 + rnd() * 0.5);
      return [Math.round(c[0] + Math.cos(a) * rr), Math.round(c[1] + Math.sin(a) * rr)] as Point;
    });
  const walk = (n: number, step: number): Point[] => {
    const pts: Point[] = [pt()];
    let dir = rnd() * Math.PI * 2;
    for (let i = 1; i < n; i += 1) {
      dir += (rnd() - 0.5) * 0.8;
      const [x, y] = pts[i - 1];
      pts.push([Math.round(Math.min(W, Math.max(0, x + Math.cos(dir) * step))), Math.round(Math.min(H, Math.max(0, y + Math.sin(dir) * step)))]);
    }
    return pts;
  };
  const terrain = Array.from({ length: counts.terrain }, (_, i) => {
    const kind = TERRAIN_KINDS[i % TERRAIN_KINDS.length];
    const area = AREA_KINDS.has(kind);
    return {
      kind,
      geometry: area
        ? { type: 'polygon' as const, points: blob(pt(), kind === 'building' ? 25 : 120 + rnd() * 200, kind === 'building' ? 4 : 14) }
        : { type: 'polyline' as const, points: walk(12, 150) },
      width_m: null,
      label: i % 3 === 0 ? `${kind} ${i}` : null,
      label_position: null,
    };
  });
  const contours = Array.from({ length: counts.contours }, (_, i) => {
    const ring = blob([W * 0.6, H * 0.55], 1500 - i * 70, 36);
    return { elevation_m: 200 + i * 10, points: [...ring, ring[0]], index: false };
  });
  const features = Array.from({ length: counts.features }, (_, i) => ({
    kind: POINT_FEATURE_KINDS[i % POINT_FEATURE_KINDS.length] as PointFeatureKind,
    position: pt(),
    rotation_deg: Math.round(rnd() * 90),
    label: i % 2 === 0 ? `Pt ${i}` : null,
  }));
  const affiliations = ['friendly', 'hostile', 'unknown', 'neutral'] as const;
  const statuses = ['present', 'suspected', 'template', 'lost_contact'] as const;
  const echelons = ['team', 'squad', 'section', 'platoon', 'company'] as const;
  const units: Unit[] = Array.from({ length: counts.units }, (_, i) => ({
    id: `u${i}`,
    affiliation: affiliations[i % 4],
    echelon: echelons[i % 5],
    role: UNIT_ROLES[i % UNIT_ROLES.length] as UnitRole,
    position: pt(),
    status: statuses[(i >> 2) % 4],
    facing_deg: i % 3 === 0 ? Math.round(rnd() * 360) : null,
    label: `Unit ${i}`,
    note: i % 2 === 0 ? `Synthetic unit ${i}` : null,
  }));
  const control_measures = Array.from({ length: counts.control_measures }, (_, i) => {
    const kind = CONTROL_MEASURE_KINDS[i % CONTROL_MEASURE_KINDS.length] as ControlMeasureKind;
    const one = kind === 'target_reference' || kind === 'checkpoint';
    return {
      kind,
      geometry: { type: one ? ('point' as const) : ('polyline' as const), points: one ? [pt()] : walk(5, 220) },
      label: `${kind.slice(0, 3).toUpperCase()} ${i}`,
    };
  });
  const annotations = Array.from({ length: counts.annotations }, (_, i) => ({
    position: pt(),
    text: `Synthetic note ${i}: ground observed from the ridge at first light`,
    size: (i % 2 === 0 ? 'small' : 'normal') as 'small' | 'normal',
  }));
  return {
    extent_m: { width: W, height: H },
    grid_interval_m: 1000,
    grid_labels: { easting_start: 31, northing_start: 64 },
    description: `Synthetic ground with ${counts.terrain + counts.contours + counts.features + counts.units + counts.control_measures + counts.annotations} drawn items`,
    terrain,
    elevation: { contour_interval_m: 10, contours, spot_heights: [{ position: [3000, 2200], elevation_m: 412, label: '412' }], flat: null },
    features,
    units,
    control_measures,
    annotations,
    real_world: null,
  };
}
