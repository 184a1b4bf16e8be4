// The kilometre grid: lines inside the map and their numbers in the margin.

import type { ReactElement } from 'react';
import { PALETTE } from './constants';
import { fmt } from './geometry';
import type { Sheet } from './sheet';
import { haloText } from './text';

const EDGE_TOLERANCE_M = 1e-6;

/** Offsets (metres from the west or south edge) of the grid lines, the far edge included. */
export function gridLineOffsets(extent: number, interval: number): number[] {
  const out: number[] = [];
  if (!(interval > 0)) return out;
  for (let k = 0; k * interval <= extent + EDGE_TOLERANCE_M; k += 1) out.push(k * interval);
  return out;
}

/** A grid number written with at least two digits; past 99 it has three. */
export function gridLabelText(n: number): string {
  return String(n).padStart(2, '0');
}

export function gridLines(sheet: Sheet): ReactElement {
  const { W, H, u } = sheet.ctx;
  const iv = sheet.map.grid_interval_m;
  const d = [
    ...gridLineOffsets(W, iv).map((x) => `M${fmt(x)} 0 L${fmt(x)} ${fmt(H)}`),
    ...gridLineOffsets(H, iv).map((y) => `M0 ${fmt(H - y)} L${fmt(W)} ${fmt(H - y)}`),
  ].join(' ');
  return (
    <path className="tmap-grid-lines" d={d} stroke={PALETTE.gridLine} strokeWidth={fmt(0.7 * u)} opacity={0.45} fill="none" />
  );
}

export function gridLabels(sheet: Sheet, ls: number): ReactElement {
  const { W, H, u, margin } = sheet.ctx;
  const iv = sheet.map.grid_interval_m;
  const { easting_start: e0, northing_start: n0 } = sheet.map.grid_labels;
  const size = 10.5 * u;
  const o = { size, ls, color: PALETTE.gridLabel };
  const out: ReactElement[] = [];
  gridLineOffsets(W, iv).forEach((x, k) => {
    const t = gridLabelText(e0 + k);
    out.push(haloText(`et${k}`, x, -0.35 * margin, t, o));
    out.push(haloText(`eb${k}`, x, H + 0.62 * margin, t, o));
  });
  gridLineOffsets(H, iv).forEach((y, k) => {
    const t = gridLabelText(n0 + k);
    const by = H - y + 0.34 * size;
    out.push(haloText(`nl${k}`, -0.5 * margin, by, t, o));
    out.push(haloText(`nr${k}`, W + 0.5 * margin, by, t, o));
  });
  return <g className="tmap-grid-labels">{out}</g>;
}
