// The sheet's frame, north arrow and scale bar, drawn on every map.

import type { ReactElement } from 'react';
import { PALETTE } from './constants';
import { arrowheadPoints, fmt, pathFromPoints } from './geometry';
import type { Sheet } from './sheet';
import { haloText } from './text';

const SCALE_LENGTHS_M = [100, 200, 250, 500, 1000, 2000, 5000];

/** The longest standard scale-bar length not over a third of the map width (100 m when none fits). */
export function scaleBarLength(widthM: number): number {
  let best = 100;
  for (const l of SCALE_LENGTHS_M) if (l <= widthM / 3) best = l;
  return best;
}

export function scaleBarLabel(lengthM: number): string {
  return lengthM >= 1000 ? `${lengthM / 1000} km` : `${lengthM} m`;
}

export function frameLayer(sheet: Sheet, ls: number): ReactElement {
  const { W, H, u } = sheet.ctx;
  const ax = W - 42 * u;
  const L = scaleBarLength(W);
  const endLabel = scaleBarLabel(L);
  const x0 = 24 * u;
  const top = H - 26 * u;
  const barH = 6 * u;
  return (
    <g className="tmap-frame-layer">
      <rect className="tmap-frame" x={0} y={0} width={fmt(W)} height={fmt(H)} fill="none" stroke={PALETTE.ink} strokeWidth={fmt(1.6 * u)} />
      <g className="tmap-north-arrow">
        <path d={`M${fmt(ax)} ${fmt(66 * u)} L${fmt(ax)} ${fmt(30 * u)}`} stroke={PALETTE.ink} strokeWidth={fmt(1.8 * u)} />
        <path d={pathFromPoints(arrowheadPoints([ax, 30 * u], -Math.PI / 2, 10 * u), true)} fill={PALETTE.ink} />
        {haloText('n', ax, 24 * u, 'N', { size: 13 * u, ls, bold: true })}
      </g>
      <g className="tmap-scale-bar">
        <rect x={fmt(16 * u)} y={fmt(H - 44 * u)} width={fmt(L + 16 * u + 5 * u * endLabel.length)} height={fmt(32 * u)}
          fill={PALETTE.paper} opacity={0.65} />
        <rect x={fmt(x0)} y={fmt(top)} width={fmt(L / 2)} height={fmt(barH)} fill={PALETTE.ink} />
        <rect x={fmt(x0 + L / 2)} y={fmt(top)} width={fmt(L / 2)} height={fmt(barH)} fill={PALETTE.paper} />
        <rect x={fmt(x0)} y={fmt(top)} width={fmt(L)} height={fmt(barH)} fill="none" stroke={PALETTE.ink} strokeWidth={fmt(0.9 * u)} />
        {haloText('z', x0, top - 5 * u, '0', { size: 9 * u, ls })}
        {haloText('l', x0 + L, top - 5 * u, endLabel, { size: 9 * u, ls, className: 'tmap-scale-label' })}
      </g>
    </g>
  );
}
