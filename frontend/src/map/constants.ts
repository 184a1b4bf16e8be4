// Visual constants of the tactical map: palette, terrain styles, affiliation colours and viewport limits.
// Every size on the map sheet is a multiple of the map unit u (one thousandth of the map's larger side),
// so the numbers here that are sizes are counts of u unless they say otherwise.

import type { Affiliation, TerrainKind } from '../api/records';

export const PALETTE = {
  paper: '#f4f1e8',
  ink: '#3f4238',
  sketch: '#5b2d8e',
  gridLine: '#7d8272',
  gridLabel: '#6b6f60',
  contour: '#b09468',
  spotLabel: '#8a7350',
  terrainLabel: '#5c5a44',
  annotation: '#6b5138',
  unitLabel: '#3c3f33',
  roadCasing: '#a3946c',
  accent: '#b8562f',
  dim: '#0d0f0a',
} as const;

/** Margin around the map sheet, in map units; grid labels sit in it. */
export const MARGIN_U = 26;

export type TerrainDecoration = 'dashed' | 'casing' | 'crossTies' | 'dotted' | 'ticks';
export type PatternId = 'pat-orchard' | 'pat-marsh' | 'pat-rubble';

export interface TerrainStyle {
  fill: string | null;
  stroke: string | null;
  /** Default line width in metres for line kinds. */
  widthM: number | null;
  pattern: PatternId | null;
  decoration: TerrainDecoration | null;
  rank: number;
}

function style(
  fill: string | null, stroke: string | null, widthM: number | null, pattern: PatternId | null,
  decoration: TerrainDecoration | null, rank: number,
): TerrainStyle {
  return { fill, stroke, widthM, pattern, decoration, rank };
}

export const TERRAIN_STYLES: Record<TerrainKind, TerrainStyle> = {
  crops: style('#e4dcae', '#d0c692', null, null, null, 0),
  sand: style('#e8dcb4', '#d6c791', null, null, null, 0),
  scree: style('#cfc7b5', '#b9b09b', null, null, null, 0),
  woods: style('#a8bf8f', '#8ba674', null, null, null, 1),
  orchard: style('#b7c9a1', '#8ba674', null, 'pat-orchard', null, 1),
  marsh: style('#c6d4dc', '#9db6c4', null, 'pat-marsh', null, 1),
  urban: style('#c9c2b2', '#9a927f', null, null, null, 1),
  rubble: style('#d5d0c4', '#a9a394', null, 'pat-rubble', null, 1),
  water: style('#7aaacb', '#5f90b2', null, null, null, 2),
  river: style(null, '#7aaacb', 25, null, null, 3),
  stream: style(null, '#7aaacb', 5, null, null, 3),
  trail: style(null, '#b3a276', 4, null, 'dashed', 4),
  road: style(null, '#c9b98f', 10, null, 'casing', 5),
  railway: style(null, '#3a3a34', 3, null, 'crossTies', 6),
  hedgerow: style(null, '#6f8f57', 8, null, 'dotted', 7),
  wall: style(null, '#57544a', 3, null, 'ticks', 8),
  building: style('#c9c2b2', '#9a927f', null, null, null, 9),
};

/** Width of a polyline whose kind has no default width and that gives none itself. */
export const FALLBACK_LINE_WIDTH_M = 6;

export interface AffiliationStyle {
  line: string;
  fill: string;
  legendName: string;
}

export const AFFILIATION_STYLES: Record<Affiliation, AffiliationStyle> = {
  friendly: { line: '#2456a0', fill: '#d9e4f3', legendName: 'Friendly' },
  hostile: { line: '#c0392b', fill: '#f3ded9', legendName: 'Hostile' },
  unknown: { line: '#8a6508', fill: '#f2e9cf', legendName: 'Unknown' },
  neutral: { line: '#2e7d43', fill: '#dcead9', legendName: 'Neutral' },
};

/** Viewport constants (zoom factors relative to the base view, times in seconds). */
export const VIEW = {
  minZoom: 1,
  maxZoom: 8,
  dragThresholdPx: 4,
  animationS: 0.42,
  buttonZoomS: 0.32,
  buttonZoomStep: 1.4,
  wheelZoomRate: 0.0022,
  wheelCommitMs: 160,
  framingMargin: 1.12,
} as const;

/** Opacity of the terrain shapes while the imagery backdrop is shown beneath them. */
export const TERRAIN_OPACITY_OVER_IMAGERY = 0.35;
