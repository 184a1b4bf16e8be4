// Point features (bridge, ford, tower, …) as small ink marks, and the map's free-text annotations.

import type { ReactElement } from 'react';
import type { PointFeatureKind } from '../api/records';
import { PALETTE } from './constants';
import { fmt, toDrawing, wordWrap } from './geometry';
import type { Sheet } from './sheet';
import { haloText } from './text';

/** The mark of one point-feature kind, relative to its position, for mark size t. */
export function pointFeatureMark(kind: PointFeatureKind, t: number): ReactElement[] {
  const f = (n: number) => fmt(n * t);
  const p = (d: string, key = 'p') => <path key={key} d={d} />;
  switch (kind) {
    case 'bridge':
      return [
        p(`M${f(-1.4)} ${f(-0.9)} L${f(-1)} ${f(-0.5)} L${f(1)} ${f(-0.5)} L${f(1.4)} ${f(-0.9)}`, 'a'),
        p(`M${f(-1.4)} ${f(0.9)} L${f(-1)} ${f(0.5)} L${f(1)} ${f(0.5)} L${f(1.4)} ${f(0.9)}`, 'b'),
      ];
    case 'ford': {
      const wave = (y: number) =>
        `M${f(-1)} ${f(y)} q${f(0.5)} ${f(-0.6)} ${f(1)} 0 q${f(0.5)} ${f(0.6)} ${f(1)} 0`;
      return [p(`${wave(-0.35)} ${wave(0.45)}`)];
    }
    case 'tower':
      return [
        p(`M${f(-0.7)} ${f(1)} L0 ${f(-1)} L${f(0.7)} ${f(1)}`, 'v'),
        <circle key="d" cx={0} cy={f(-1)} r={f(0.3)} fill={PALETTE.ink} stroke="none" />,
      ];
    case 'church':
      return [
        <circle key="c" cx={0} cy={f(0.35)} r={f(0.55)} />,
        p(`M0 ${f(-1.1)} L0 ${f(-0.2)} M${f(-0.45)} ${f(-0.7)} L${f(0.45)} ${f(-0.7)}`, 'x'),
      ];
    case 'well':
      return [
        <circle key="c" cx={0} cy={0} r={f(0.7)} />,
        <circle key="d" cx={0} cy={0} r={f(0.18)} fill={PALETTE.ink} stroke="none" />,
      ];
    case 'gate':
      return [p(`M${f(-0.8)} ${f(-0.8)} L${f(-0.8)} ${f(0.8)} M${f(0.8)} ${f(-0.8)} L${f(0.8)} ${f(0.8)} M${f(-0.8)} ${f(-0.3)} L${f(0.8)} ${f(0.3)}`)];
    case 'crossroads':
      return [p(`M${f(-1)} 0 L${f(1)} 0 M0 ${f(-1)} L0 ${f(1)}`)];
    case 'culvert':
      return [p(`M${f(-1)} ${f(-0.8)} q${f(0.9)} ${f(0.8)} 0 ${f(1.6)} M${f(1)} ${f(-0.8)} q${f(-0.9)} ${f(0.8)} 0 ${f(1.6)}`)];
    case 'op':
      return [p(`M${f(-0.9)} ${f(0.6)} L0 ${f(-1)} L${f(0.9)} ${f(0.6)} Z`)];
    default:
      return [];
  }
}

export function pointFeatureMarks(sheet: Sheet): ReactElement {
  const { u } = sheet.ctx;
  const t = 8 * u;
  return (
    <g className="tmap-features" stroke={PALETTE.ink} strokeWidth={fmt(1.6 * u)} fill="none">
      {(sheet.map.features ?? []).map((feat, i) => {
        const [x, y] = toDrawing(sheet.ctx, feat.position);
        const rot = feat.rotation_deg ? ` rotate(${fmt(feat.rotation_deg)})` : '';
        return (
          <g key={i} className={`tmap-feature tmap-feature-${feat.kind}`} transform={`translate(${fmt(x)} ${fmt(y)})${rot}`}>
            {pointFeatureMark(feat.kind, t)}
          </g>
        );
      })}
    </g>
  );
}

export function pointFeatureLabels(sheet: Sheet, ls: number): ReactElement {
  const { u } = sheet.ctx;
  const t = 8 * u;
  const out: ReactElement[] = [];
  (sheet.map.features ?? []).forEach((feat, i) => {
    if (!feat.label) return;
    const [x, y] = toDrawing(sheet.ctx, feat.position);
    out.push(haloText(i, x, y + t + 11 * u, feat.label, { size: 10.5 * u, ls }));
  });
  return <g className="tmap-feature-labels">{out}</g>;
}

export function annotationTexts(sheet: Sheet, ls: number): ReactElement {
  const { u } = sheet.ctx;
  const out: ReactElement[] = [];
  (sheet.map.annotations ?? []).forEach((a, i) => {
    const size = (a.size === 'small' ? 9.5 : 12) * u;
    const [x, y] = toDrawing(sheet.ctx, a.position);
    wordWrap(a.text, 34).forEach((line, j) => {
      out.push(haloText(`${i}-${j}`, x, y + j * size * 1.25, line, { size, ls, color: PALETTE.annotation, italic: true }));
    });
  });
  return <g className="tmap-annotations">{out}</g>;
}
