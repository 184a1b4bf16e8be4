// The units layer: each unit as its military symbol with facing tick, lost-contact mark, label and an
// invisible hit area. Hit areas carry data-unit (the unit's index) for the viewport's tooltip.

import { Fragment, type ReactElement } from 'react';
import type { Unit } from '../api/records';
import { AFFILIATION_STYLES, PALETTE } from './constants';
import { fmt, toDrawing, type Vec } from './geometry';
import type { Sheet } from './sheet';
import { MACHINE_GUN_MARK, symbolCode, symbolInnerSvg } from './symbols';
import { haloText } from './text';

/** Half-size of the symbol frame in map units (26u × 17u). */
const FRAME_HALF_W_U = 13;
const FRAME_HALF_H_U = 8.5;

/** Start and end (relative to the centre) of a facing tick at bearing β (0 = north, clockwise). */
export function facingTick(facingDeg: number, u: number): [Vec, Vec] {
  const b = (facingDeg * Math.PI) / 180;
  const dx = Math.sin(b);
  const dy = -Math.cos(b);
  const sx = Math.abs(dx) > 1e-12 ? (FRAME_HALF_W_U * u) / Math.abs(dx) : Infinity;
  const sy = Math.abs(dy) > 1e-12 ? (FRAME_HALF_H_U * u) / Math.abs(dy) : Infinity;
  const s = Math.min(sx, sy);
  return [
    [dx * s, dy * s],
    [dx * (s + 10 * u), dy * (s + 10 * u)],
  ];
}

export interface UnitDrawOptions {
  /** Label scale for the label under the symbol; null leaves the label out (drawn by unitLabels). */
  ls: number | null;
  opacity?: number;
  /** Index written on the hit area; omitted for ghosts, which take no pointer. */
  hitIndex?: number;
  className?: string;
}

/** One unit drawn at `at` (drawing coordinates). */
export function unitGlyph(unit: Unit, at: Vec, u: number, o: UnitDrawOptions, key: string | number): ReactElement {
  const st = AFFILIATION_STYLES[unit.affiliation] ?? AFFILIATION_STYLES.unknown;
  const code = symbolCode(unit);
  const k = (26 * u) / 150;
  const tick = unit.facing_deg != null ? facingTick(unit.facing_deg, u) : null;
  return (
    <g
      key={key}
      className={o.className ?? 'tmap-unit'}
      data-code={code}
      transform={`translate(${fmt(at[0])} ${fmt(at[1])})`}
      opacity={o.opacity}
    >
      <g transform={`scale(${k}) translate(-100 -100)`}>
        <g dangerouslySetInnerHTML={{ __html: symbolInnerSvg(code, unit.affiliation) }} />
        {unit.role === 'machine_gun' && (
          <path className="tmap-mg-mark" d={MACHINE_GUN_MARK} stroke={st.line} strokeWidth={4} strokeLinecap="round"
            strokeLinejoin="round" fill="none" />
        )}
      </g>
      {tick && (
        <path className="tmap-facing" d={`M${fmt(tick[0][0])} ${fmt(tick[0][1])} L${fmt(tick[1][0])} ${fmt(tick[1][1])}`}
          stroke={st.line} strokeWidth={fmt(1.6 * u)} />
      )}
      {o.ls !== null && lostContactMark(unit, [0, 0], u, o.ls, 'q')}
      {o.ls !== null && unitLabel(unit, [0, 0], u, o.ls, 'l')}
      {o.hitIndex !== undefined && (
        <rect className="tmap-unit-hit" data-unit={o.hitIndex} x={fmt(-18 * u)} y={fmt(-20.5 * u)} width={fmt(36 * u)}
          height={fmt(43 * u)} fill="transparent" pointerEvents="all" />
      )}
    </g>
  );
}

/** The "?" beside a unit whose contact is lost; text, so it follows the label scale like the label. */
function lostContactMark(unit: Unit, at: Vec, u: number, ls: number, key: string | number): ReactElement | null {
  if (unit.status !== 'lost_contact') return null;
  const st = AFFILIATION_STYLES[unit.affiliation] ?? AFFILIATION_STYLES.unknown;
  return haloText(key, at[0] + 19 * u, at[1] + 3 * u, '?', { size: 12 * u, ls, color: st.line, bold: true, className: 'tmap-lost' });
}

function unitLabel(unit: Unit, at: Vec, u: number, ls: number, key: string | number): ReactElement {
  return haloText(key, at[0], at[1] + 18.5 * u, unit.label, { size: 10 * u, ls, color: PALETTE.unitLabel });
}

/** Unit symbols with their marks and hit areas (independent of the view). */
export function unitSymbols(sheet: Sheet): ReactElement {
  const { u } = sheet.ctx;
  return (
    <g className="tmap-unit-symbols">
      {(sheet.map.units ?? []).map((unit, i) => unitGlyph(unit, toDrawing(sheet.ctx, unit.position), u, { ls: null, hitIndex: i }, i))}
    </g>
  );
}

/** Unit labels, 18.5u below each unit, and the lost-contact marks: the unit texts that follow the view. */
export function unitLabels(sheet: Sheet, ls: number): ReactElement {
  const { u } = sheet.ctx;
  return (
    <g className="tmap-unit-labels">
      {(sheet.map.units ?? []).map((unit, i) => {
        const at = toDrawing(sheet.ctx, unit.position);
        return (
          <Fragment key={i}>
            {lostContactMark(unit, at, u, ls, 'q')}
            {unitLabel(unit, at, u, ls, 'l')}
          </Fragment>
        );
      })}
    </g>
  );
}
