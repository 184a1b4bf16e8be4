// Records exchanged with the sidecar, mirrored field for field from the backend's record declarations.
// Every response field is always present; absent optional values arrive as null.

export type Point = [number, number];
export type Difficulty = 'easy' | 'medium' | 'hard';
export const DIFFICULTIES: readonly Difficulty[] = ['easy', 'medium', 'hard'];

export interface ExtentM {
  width: number;
  height: number;
}

export interface GridLabels {
  easting_start: number;
  northing_start: number;
}

export const TERRAIN_KINDS = [
  'woods', 'orchard', 'marsh', 'water', 'river', 'stream', 'road', 'trail', 'railway', 'urban',
  'building', 'wall', 'hedgerow', 'crops', 'scree', 'sand', 'rubble',
] as const;
export type TerrainKind = (typeof TERRAIN_KINDS)[number];

export interface TerrainGeometry {
  type: 'polygon' | 'polyline';
  points: Point[];
}

export interface ControlGeometry {
  type: 'point' | 'polyline' | 'polygon';
  points: Point[];
}

export interface TerrainFeature {
  kind: TerrainKind;
  geometry: TerrainGeometry;
  width_m: number | null;
  label: string | null;
  label_position: Point | null;
}

export const POINT_FEATURE_KINDS = [
  'bridge', 'ford', 'tower', 'church', 'well', 'gate', 'crossroads', 'culvert', 'op',
] as const;
export type PointFeatureKind = (typeof POINT_FEATURE_KINDS)[number];

export interface PointFeature {
  kind: PointFeatureKind;
  position: Point;
  rotation_deg: number;
  label: string | null;
}

export type Affiliation = 'friendly' | 'hostile' | 'unknown' | 'neutral';
export type Echelon = 'team' | 'squad' | 'section' | 'platoon' | 'company';
export const UNIT_ROLES = [
  'infantry', 'mech_infantry', 'armor', 'recon', 'machine_gun', 'mortar', 'anti_tank', 'engineer',
  'hq', 'sniper', 'medical', 'logistics', 'civilian',
] as const;
export type UnitRole = (typeof UNIT_ROLES)[number];
export type UnitStatus = 'present' | 'suspected' | 'template' | 'lost_contact';

export interface Unit {
  id: string;
  affiliation: Affiliation;
  echelon: Echelon;
  role: UnitRole;
  position: Point;
  status: UnitStatus;
  facing_deg: number | null;
  label: string;
  note: string | null;
}

export const CONTROL_MEASURE_KINDS = [
  'phase_line', 'objective', 'axis_of_advance', 'direction_of_attack', 'target_reference',
  'checkpoint', 'battle_position', 'engagement_area', 'obstacle_mines', 'obstacle_wire', 'route',
  'boundary', 'support_by_fire',
] as const;
export type ControlMeasureKind = (typeof CONTROL_MEASURE_KINDS)[number];

export interface ControlMeasure {
  kind: ControlMeasureKind;
  geometry: ControlGeometry;
  label: string;
}

export interface Contour {
  elevation_m: number;
  points: Point[];
  index: boolean;
}

export interface SpotHeight {
  position: Point;
  elevation_m: number;
  label: string;
}

export interface Elevation {
  contour_interval_m: number | null;
  contours: Contour[];
  spot_heights: SpotHeight[];
  flat: string | null;
}

export interface Annotation {
  position: Point;
  text: string;
  size: 'small' | 'normal';
}

export interface RealWorldTerrain {
  terrain_id: string;
  caption: string | null;
}

export interface TacticalMap {
  extent_m: ExtentM;
  grid_interval_m: number;
  grid_labels: GridLabels;
  description: string;
  terrain: TerrainFeature[];
  elevation: Elevation | null;
  features: PointFeature[];
  units: Unit[];
  control_measures: ControlMeasure[];
  annotations: Annotation[];
  real_world: RealWorldTerrain | null;
}

export type OverlayElementKind =
  | 'unit_marker' | 'axis' | 'phase_line' | 'position' | 'target_ref' | 'text' | 'unit_move';

export interface OverlayElement {
  kind: OverlayElementKind;
  points: Point[];
  label: string | null;
}

export interface PlayerOverlay {
  elements: OverlayElement[];
}

export interface MapPreviewFeature {
  kind: string;
  type: 'polygon' | 'polyline';
  points: [number, number][];
  width_m: number | null;
}

export interface MapPreview {
  extent: [number, number];
  features: MapPreviewFeature[];
}

export interface ScenarioSummary {
  id: string;
  title: string;
  echelon: string;
  setting: string;
  time_limit_seconds: number;
  times_played: number;
  best_score: number | null;
  best_difficulty: Difficulty | null;
  map_preview: MapPreview | null;
}

export interface ScenarioBrief extends ScenarioSummary {
  situation: string;
  mission: string;
  friendly_forces: string;
  enemy_forces: string;
  terrain_weather: string;
  requirement: string;
  map: TacticalMap;
}

export interface CriterionScore {
  criterion: string;
  score: number;
  comment: string;
}

export interface Assessment {
  outcome_narrative: string;
  strengths: string[];
  risks: string[];
  probing_questions: string[];
  scores: CriterionScore[];
  alternative_course: string;
  overall_assessment: string;
}

export interface StartGameRequest {
  scenario_id: string;
}

export interface StartGameResponse {
  game_id: string;
  scenario: ScenarioBrief;
  started_at: string;
}

export interface StartClockRequest {
  difficulty: Difficulty;
}

export interface StartClockResponse {
  clock_started_at: string;
}

export interface SubmitOrderRequest {
  order_text: string;
  overlay: PlayerOverlay | null;
}

export interface GameResult {
  game_id: string;
  scenario_id: string;
  scenario_title: string;
  started_at: string;
  clock_started_at: string | null;
  submitted_at: string;
  seconds_used: number;
  overtime: boolean;
  order_text: string;
  assessment: Assessment;
  overlay: PlayerOverlay | null;
  map: TacticalMap | null;
  difficulty: Difficulty | null;
  judge_model: string | null;
}

export interface GameSummary {
  game_id: string;
  scenario_id: string;
  scenario_title: string;
  submitted_at: string;
  seconds_used: number;
  overtime: boolean;
  average_score: number;
  difficulty: Difficulty | null;
  judge_model: string | null;
}

export type TierReason = 'no API key' | 'Ollama not running' | 'model not downloaded';

export interface TierStatus {
  available: boolean;
  reason: TierReason | null;
  model: string;
}

export type DifficultyReport = Record<Difficulty, TierStatus>;

export interface ApiErrorItem {
  loc: (string | number)[];
  msg: string;
  type: string;
}

export interface ApiErrorBody {
  detail: string | ApiErrorItem[];
}
