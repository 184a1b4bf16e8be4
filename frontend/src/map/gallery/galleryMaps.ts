// The gallery's sample maps: every terrain kind, point feature, control measure, unit role, status and
// affiliation, an overlay with every element kind, and a map bound to a terrain pack.

import type {
  ControlMeasureKind, OverlayElement, PlayerOverlay, Point, TacticalMap, TerrainFeature, TerrainKind, Unit,
} from '../../api/records';
import { CONTROL_MEASURE_KINDS, POINT_FEATURE_KINDS, UNIT_ROLES } from '../../api/records';

const base = (over: Partial<TacticalMap>): TacticalMap => ({
  extent_m: { width: 2000, height: 1500 },
  grid_interval_m: 500,
  grid_labels: { easting_start: 7, northing_start: 42 },
  description: '',
  terrain: [],
  elevation: null,
  features: [],
  units: [],
  control_measures: [],
  annotations: [],
  real_world: null,
  ...over,
});

const AREAS: TerrainKind[] = ['crops', 'sand', 'scree', 'woods', 'orchard', 'marsh', 'urban', 'rubble', 'water', 'building'];
const LINES: TerrainKind[] = ['river', 'stream', 'trail', 'road', 'railway', 'hedgerow', 'wall'];

function area(kind: TerrainKind, x: number, y: number, w: number, h: number): TerrainFeature {
  const pts: Point[] = [[x, y], [x + w * 0.9, y + h * 0.08], [x + w, y + h * 0.7], [x + w * 0.55, y + h], [x + w * 0.05, y + h * 0.85]];
  return { kind, geometry: { type: 'polygon', points: pts }, width_m: null, label: kind.replace('_', ' '), label_position: null };
}

function line(kind: TerrainKind, y: number): TerrainFeature {
  return {
    kind,
    geometry: { type: 'polyline', points: [[120, y], [600, y + 40], [1000, y - 30], [1500, y + 10]] },
    width_m: null,
    label: kind,
    label_position: [1620, y + 10],
  };
}

export const terrainMap: TacticalMap = base({
  extent_m: { width: 2400, height: 2400 },
  grid_labels: { easting_start: 98, northing_start: 7 },
  description: 'Every terrain kind, point feature and relief mark',
  terrain: [
    ...AREAS.map((k, i) => area(k, 80 + (i % 5) * 460, i < 5 ? 1480 : 1020, 400, 380)),
    ...LINES.map((k, i) => line(k, 920 - i * 110)),
  ],
  elevation: {
    contour_interval_m: 10,
    flat: null,
    contours: [100, 110, 120, 130, 140, 150].map((e, i) => ({
      elevation_m: e,
      points: [[60, 1900 + i * 70], [500, 1960 + i * 70], [900, 1930 + i * 65], [1400, 2000 + i * 60], [1900, 1950 + i * 62], [2360, 1990 + i * 60]] as Point[],
      index: false,
    })),
    spot_heights: [{ position: [1180, 2330], elevation_m: 157, label: '157' }],
  },
  features: POINT_FEATURE_KINDS.map((kind, i) => ({
    kind,
    position: [1820 + (i % 3) * 200, 850 - Math.floor(i / 3) * 280] as Point,
    rotation_deg: kind === 'bridge' ? 20 : 0,
    label: kind === 'op' ? 'OP 2' : kind.charAt(0).toUpperCase() + kind.slice(1),
  })),
  annotations: [
    { position: [400, 140], text: 'Stream banks steep and soft after the thaw; vehicles bog down', size: 'normal' },
    { position: [1300, 140], text: 'small note', size: 'small' },
  ],
});

function measure(kind: ControlMeasureKind, i: number): TacticalMap['control_measures'][number] {
  const cx = 260 + (i % 4) * 490;
  const cy = 1260 - Math.floor(i / 4) * 330;
  const one = kind === 'target_reference' || kind === 'checkpoint';
  const pts: Point[] = one
    ? [[cx, cy - 60]]
    : kind === 'engagement_area' || kind === 'objective'
      ? [[cx - 150, cy - 130], [cx + 150, cy - 110], [cx + 120, cy + 30], [cx - 130, cy + 10]]
      : [[cx - 170, cy - 140], [cx - 20, cy - 70], [cx + 170, cy - 20]];
  const labels: Partial<Record<ControlMeasureKind, string>> = {
    phase_line: 'PL RED', objective: 'OBJ FOX', axis_of_advance: 'AXIS IRON', direction_of_attack: 'DOA',
    target_reference: 'TRP 01', checkpoint: 'CP 4', battle_position: 'BP 2', engagement_area: 'EA HAWK',
    obstacle_mines: 'mines', obstacle_wire: 'wire', route: 'RTE BLUE', boundary: 'BDY', support_by_fire: 'SBF 1',
  };
  return { kind, geometry: { type: one ? 'point' : 'polyline', points: pts }, label: labels[kind] ?? kind };
}

export const measuresMap: TacticalMap = base({
  description: 'Every control measure',
  control_measures: CONTROL_MEASURE_KINDS.map((k, i) => measure(k, i)),
});

const AFFILIATIONS = ['friendly', 'hostile', 'unknown', 'neutral'] as const;
const STATUSES = ['present', 'suspected', 'template', 'lost_contact'] as const;
const ECHELONS = ['team', 'squad', 'section', 'platoon', 'company'] as const;

export const unitsMap: TacticalMap = base({
  extent_m: { width: 2800, height: 1400 },
  grid_interval_m: 1000,
  description: 'Every unit role, status and affiliation',
  units: AFFILIATIONS.flatMap((affiliation, row) =>
    UNIT_ROLES.map((role, col): Unit => ({
      id: `${affiliation}-${role}`,
      affiliation,
      role,
      echelon: ECHELONS[col % 5],
      status: STATUSES[(col + row) % 4],
      position: [150 + col * 208, 1180 - row * 310],
      facing_deg: col % 4 === 0 ? 90 * row : null,
      label: role.replace('_', ' '),
      note: `${affiliation} ${STATUSES[(col + row) % 4].replace('_', ' ')} ${ECHELONS[col % 5]}`,
    })),
  ),
});

export const overlayMap: TacticalMap = base({
  description: 'Scenario map with the player\'s sketch over it',
  terrain: [
    area('woods', 1200, 800, 500, 450),
    { kind: 'road', geometry: { type: 'polyline', points: [[0, 300], [800, 420], [2000, 380]] }, width_m: null, label: 'Route 9', label_position: null },
  ],
  units: [
    { id: 'p1', affiliation: 'friendly', echelon: 'platoon', role: 'infantry', position: [300, 250], status: 'present', facing_deg: 45, label: '1st Plt', note: 'Start point' },
    { id: 'wpn', affiliation: 'friendly', echelon: 'section', role: 'machine_gun', position: [520, 200], status: 'present', facing_deg: null, label: 'Guns', note: null },
    { id: 'e1', affiliation: 'hostile', echelon: 'squad', role: 'infantry', position: [1450, 1000], status: 'suspected', facing_deg: 200, label: 'Enemy sqd', note: 'Seen at dusk' },
  ],
  control_measures: [{ kind: 'phase_line', geometry: { type: 'polyline', points: [[0, 700], [2000, 740]] }, label: 'PL GOLD' }],
});

const oe = (kind: OverlayElement['kind'], points: Point[], label: string | null): OverlayElement => ({ kind, points, label });

export const galleryOverlay: PlayerOverlay = {
  elements: [
    oe('unit_marker', [[900, 560]], 'Res'),
    oe('axis', [[350, 350], [700, 700], [1250, 900]], 'AXIS SWORD'),
    oe('phase_line', [[100, 1150], [900, 1200], [1900, 1120]], 'PL SKETCH'),
    oe('position', [[1450, 1000], [1620, 1000]], 'OBJ'),
    oe('target_ref', [[1750, 500]], 'T1'),
    oe('text', [[700, 1350]], 'guns cover the road'),
    oe('unit_move', [[1100, 1200]], 'Guns'),
    oe('unit_move', [[1800, 250]], 'Recce'),
  ],
};

export const packMap: TacticalMap = base({
  extent_m: { width: 4000, height: 4500 },
  grid_interval_m: 1000,
  grid_labels: { easting_start: 45, northing_start: 12 },
  description: 'Toktong Pass in winter',
  real_world: { terrain_id: 'toktong-pass', caption: '(shaded relief of the real ground)' },
  terrain: [{ kind: 'road', geometry: { type: 'polyline', points: [[300, 200], [1500, 1600], [2100, 2300], [3900, 4300]] }, width_m: null, label: 'MSR', label_position: null }],
  units: [
    { id: 'f', affiliation: 'friendly', echelon: 'company', role: 'infantry', position: [2040, 2060], status: 'present', facing_deg: 0, label: 'Fox Co', note: 'On Hill 1653' },
    { id: 'h', affiliation: 'hostile', echelon: 'company', role: 'infantry', position: [2800, 3300], status: 'template', facing_deg: 210, label: 'Enemy Coy', note: null },
  ],
  control_measures: [{ kind: 'objective', geometry: { type: 'point', points: [[2040, 2060]] }, label: 'HILL 1653' }],
});

export interface GalleryEntry {
  id: string;
  title: string;
  map: TacticalMap;
  overlay?: PlayerOverlay;
  weather?: 'none' | 'snow';
  weatherIntensity?: number;
}
