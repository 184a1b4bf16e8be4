// Terrain: fill patterns, area and line shapes in draw-rank order, and the terrain labels.

import type { ReactElement } from 'react';
import type { TerrainFeature } from '../api/records';
import { FALLBACK_LINE_WIDTH_M, PALETTE, TERRAIN_STYLES } from './constants';
import {
  centroid, fmt, marksAlong, midpointAlong, pathFromPoints, toDrawing, toDrawingAll, type Vec,
} from './geometry';
import type { Sheet } from './sheet';
import { haloText } from './text';

/** Terrain features sorted by draw rank; equal ranks keep the authored order. */
export function sortedTerrain(terrain: readonly TerrainFeature[]): TerrainFeature[] {
  return terrain
    .map((f, i) => ({ f, i }))
    .sort((a, b) => TERRAIN_STYLES[a.f.kind].rank - TERRAIN_STYLES[b.f.kind].rank || a.i - b.i)
    .map((e) => e.f);
}

/** Line width in metres of a polyline feature. */
export function terrainLineWidth(f: TerrainFeature): number {
  return f.width_m ?? TERRAIN_STYLES[f.kind].widthM ?? FALLBACK_LINE_WIDTH_M;
}

export function terrainPatterns(sheet: Sheet): ReactElement {
  const { u } = sheet.ctx;
  const n = 22 * u;
  const ids = sheet.ids;
  const tuft = (x1: number, x2: number, sx1: number, sx2: number, y: number) =>
    `M${fmt(x1)} ${fmt(y)} L${fmt(x2)} ${fmt(y)} M${fmt(sx1)} ${fmt(y - 3 * u)} L${fmt(sx2)} ${fmt(y - 3 * u)}`;
  const tri = (pts: [number, number][]) => pathFromPoints(pts.map(([x, y]) => [x * u, y * u] as Vec), true);
  return (
    <defs>
      <pattern id={ids.orchard} patternUnits="userSpaceOnUse" width={fmt(n)} height={fmt(n)}>
        <rect width={fmt(n)} height={fmt(n)} fill="#b7c9a1" />
        <circle cx={fmt(n / 4)} cy={fmt(n / 4)} r={fmt(2.4 * u)} fill="#7d9a63" />
        <circle cx={fmt((3 * n) / 4)} cy={fmt((3 * n) / 4)} r={fmt(2.4 * u)} fill="#7d9a63" />
      </pattern>
      <pattern id={ids.marsh} patternUnits="userSpaceOnUse" width={fmt(1.4 * n)} height={fmt(n)}>
        <rect width={fmt(1.4 * n)} height={fmt(n)} fill="#c6d4dc" />
        <path
          d={`${tuft(3 * u, 13 * u, 6.5 * u, 9.5 * u, 0.35 * n)} ${tuft(16 * u, 26 * u, 19.5 * u, 22.5 * u, 0.8 * n)}`}
          stroke="#7796a8"
          strokeWidth={fmt(1.1 * u)}
          fill="none"
        />
      </pattern>
      <pattern id={ids.rubble} patternUnits="userSpaceOnUse" width={fmt(n)} height={fmt(n)}>
        <rect width={fmt(n)} height={fmt(n)} fill="#d5d0c4" />
        <path
          d={`${tri([[4, 9], [7.5, 3.5], [11, 9]])} ${tri([[12, 19], [15.5, 13.5], [19, 19]])}`}
          stroke="#8f897a"
          strokeWidth={fmt(1.1 * u)}
          fill="none"
        />
      </pattern>
    </defs>
  );
}

function patternRef(sheet: Sheet, f: TerrainFeature): string | null {
  const pat = TERRAIN_STYLES[f.kind].pattern;
  if (pat === 'pat-orchard') return `url(#${sheet.ids.orchard})`;
  if (pat === 'pat-marsh') return `url(#${sheet.ids.marsh})`;
  if (pat === 'pat-rubble') return `url(#${sheet.ids.rubble})`;
  return null;
}

function terrainShape(sheet: Sheet, f: TerrainFeature, key: number): ReactElement | null {
  const { u } = sheet.ctx;
  const st = TERRAIN_STYLES[f.kind];
  const pts = toDrawingAll(sheet.ctx, f.geometry.points);
  if (pts.length === 0) return null;
  if (f.geometry.type === 'polygon') {
    // Line kinds have no area fill of their own; their area takes the line colour, lightened.
    const fill = patternRef(sheet, f) ?? st.fill ?? st.stroke ?? 'none';
    return (
      <path
        key={key}
        className={`tmap-terrain tmap-terrain-${f.kind}`}
        d={pathFromPoints(pts, true)}
        fill={fill}
        fillOpacity={st.fill || st.pattern ? undefined : 0.6}
        stroke={st.stroke ?? 'none'}
        strokeWidth={fmt(0.8 * u)}
        strokeLinejoin="round"
      />
    );
  }
  const width = terrainLineWidth(f);
  const d = pathFromPoints(pts);
  const stroke = st.stroke ?? PALETTE.ink;
  const line = (extra: Record<string, unknown> = {}, k = 'line') => (
    <path
      key={k}
      d={d}
      fill="none"
      stroke={stroke}
      strokeWidth={fmt(width)}
      strokeLinecap="round"
      strokeLinejoin="round"
      {...extra}
    />
  );
  const cls = `tmap-terrain tmap-terrain-${f.kind}`;
  switch (st.decoration) {
    case 'dashed':
      return <g key={key} className={cls}>{line({ strokeDasharray: `${fmt(10 * u)} ${fmt(7 * u)}` })}</g>;
    case 'casing':
      return (
        <g key={key} className={cls}>
          <path d={d} fill="none" stroke={PALETTE.roadCasing} strokeWidth={fmt(width + 2 * u)}
            strokeLinecap="round" strokeLinejoin="round" />
          {line()}
        </g>
      );
    case 'crossTies': {
      const ties = marksAlong(pts, 14 * u, 7 * u)
        .map((m) => {
          const nx = -Math.sin(m.angle) * 5 * u;
          const ny = Math.cos(m.angle) * 5 * u;
          return `M${fmt(m.x - nx)} ${fmt(m.y - ny)} L${fmt(m.x + nx)} ${fmt(m.y + ny)}`;
        })
        .join(' ');
      return (
        <g key={key} className={cls}>
          {line()}
          {ties && <path d={ties} stroke={stroke} strokeWidth={fmt(1.4 * u)} fill="none" />}
        </g>
      );
    }
    case 'ticks': {
      const ticks = marksAlong(pts, 16 * u, 8 * u)
        .map((m) => {
          const dx = -Math.sin(m.angle) * 6 * u;
          const dy = Math.cos(m.angle) * 6 * u;
          return `M${fmt(m.x)} ${fmt(m.y)} L${fmt(m.x + dx)} ${fmt(m.y + dy)}`;
        })
        .join(' ');
      return (
        <g key={key} className={cls}>
          {line()}
          {ticks && <path d={ticks} stroke={stroke} strokeWidth={fmt(1.4 * u)} fill="none" />}
        </g>
      );
    }
    case 'dotted':
      return (
        <g key={key} className={cls}>
          {line({ strokeDasharray: `${fmt(0.1 * u)} ${fmt(1.1 * width)}` })}
        </g>
      );
    default:
      return <g key={key} className={cls}>{line()}</g>;
  }
}

/** Terrain areas and lines, without labels (dimmed as one group when the imagery is shown). */
export function terrainShapes(sheet: Sheet): ReactElement {
  const shapes = sortedTerrain(sheet.map.terrain ?? []).map((f, i) => terrainShape(sheet, f, i));
  return <g className="tmap-terrain-shapes">{shapes}</g>;
}

/** Where a terrain feature's label goes: its label position, else centroid (area) or midpoint (line). */
export function terrainLabelPoint(sheet: Sheet, f: TerrainFeature): Vec | null {
  if (f.label_position) return toDrawing(sheet.ctx, f.label_position);
  const pts = toDrawingAll(sheet.ctx, f.geometry.points);
  if (pts.length === 0) return null;
  return f.geometry.type === 'polygon' ? centroid(pts) : midpointAlong(pts);
}

export function terrainLabels(sheet: Sheet, ls: number): ReactElement {
  const { u } = sheet.ctx;
  const labels: ReactElement[] = [];
  sortedTerrain(sheet.map.terrain ?? []).forEach((f, i) => {
    if (!f.label) return;
    const p = terrainLabelPoint(sheet, f);
    if (!p) return;
    labels.push(haloText(i, p[0], p[1], f.label, { size: 11 * u, ls, color: PALETTE.terrainLabel, italic: true }));
  });
  return <g className="tmap-terrain-labels">{labels}</g>;
}
