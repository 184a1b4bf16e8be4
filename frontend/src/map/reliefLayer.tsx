// Relief: contours (index contours heavier and labelled) and spot heights.

import type { ReactElement } from 'react';
import type { Contour, Elevation } from '../api/records';
import { PALETTE } from './constants';
import { fmt, midpointAlong, pathFromPoints, smoothedPath, toDrawing, toDrawingAll } from './geometry';
import type { Sheet } from './sheet';
import { haloText } from './text';

/** Flagged contours are index contours; with an interval, so is every fifth one. */
export function isIndexContour(c: Contour, interval: number | null): boolean {
  if (c.index) return true;
  if (interval == null || !(interval > 0)) return false;
  return Math.round(c.elevation_m / interval) % 5 === 0;
}

export function hasContours(elevation: Elevation | null | undefined): boolean {
  return !!elevation && (elevation.contours ?? []).length > 0;
}

export function contourLines(sheet: Sheet): ReactElement | null {
  const el = sheet.map.elevation;
  if (!el) return null;
  const { u } = sheet.ctx;
  return (
    <g className="tmap-contours" fill="none" stroke={PALETTE.contour} opacity={0.85}>
      {(el.contours ?? []).map((c, i) => {
        const idx = isIndexContour(c, el.contour_interval_m);
        return (
          <path
            key={i}
            className={idx ? 'tmap-contour tmap-contour-index' : 'tmap-contour'}
            d={smoothedPath(toDrawingAll(sheet.ctx, c.points))}
            strokeWidth={fmt((idx ? 2 : 0.9) * u)}
          />
        );
      })}
    </g>
  );
}

export function spotHeightMarks(sheet: Sheet): ReactElement | null {
  const el = sheet.map.elevation;
  if (!el) return null;
  const { u } = sheet.ctx;
  const r = 5 * u;
  return (
    <g className="tmap-spot-heights" fill={PALETTE.contour}>
      {(el.spot_heights ?? []).map((s, i) => {
        const [x, y] = toDrawing(sheet.ctx, s.position);
        return <path key={i} d={pathFromPoints([[x, y - r], [x + 0.87 * r, y + r / 2], [x - 0.87 * r, y + r / 2]], true)} />;
      })}
    </g>
  );
}

export function reliefLabels(sheet: Sheet, ls: number): ReactElement | null {
  const el = sheet.map.elevation;
  if (!el) return null;
  const { u } = sheet.ctx;
  const out: ReactElement[] = [];
  (el.contours ?? []).forEach((c, i) => {
    if (!isIndexContour(c, el.contour_interval_m) || c.points.length === 0) return;
    const [x, y] = midpointAlong(toDrawingAll(sheet.ctx, c.points));
    out.push(haloText(`c${i}`, x, y + 3 * u, String(c.elevation_m), { size: 9.5 * u, ls, color: PALETTE.contour }));
  });
  (el.spot_heights ?? []).forEach((s, i) => {
    const [x, y] = toDrawing(sheet.ctx, s.position);
    out.push(haloText(`s${i}`, x, y + 14 * u, s.label, { size: 10 * u, ls, color: PALETTE.spotLabel, italic: true }));
  });
  return <g className="tmap-relief-labels">{out}</g>;
}
