// Printed control measures: phase lines, objectives, axes, obstacles and the rest, in ink.

import type { ReactElement } from 'react';
import type { ControlMeasure, ControlMeasureKind } from '../api/records';
import { PALETTE } from './constants';
import {
  angleOf, arrowheadPoints, axisOutline, bbox, centroid, fmt, marksAlong, midpointAlong, pathFromPoints,
  smoothedPath, toDrawingAll, type Vec,
} from './geometry';
import type { Sheet } from './sheet';
import { boxedLabel, haloText } from './text';

const POINT_KINDS: ReadonlySet<ControlMeasureKind> = new Set(['objective', 'target_reference', 'checkpoint']);
const DRAWN_KINDS: ReadonlySet<string> = new Set([
  'phase_line', 'objective', 'axis_of_advance', 'direction_of_attack', 'target_reference', 'checkpoint',
  'battle_position', 'engagement_area', 'obstacle_mines', 'obstacle_wire', 'route', 'boundary', 'support_by_fire',
]);

/** Whether a measure has enough points to be drawn: one for point kinds, two for lines and areas. */
export function isDrawable(m: ControlMeasure): boolean {
  if (!DRAWN_KINDS.has(m.kind)) return false;
  const n = m.geometry?.points?.length ?? 0;
  return POINT_KINDS.has(m.kind) ? n >= 1 : n >= 2;
}

/** Radii of an objective's ellipse around the bounding box, with a floor of 45u × 30u. */
export function objectiveEllipse(pts: readonly Vec[], u: number): { cx: number; cy: number; rx: number; ry: number } {
  const b = bbox(pts);
  return {
    cx: b.cx,
    cy: b.cy,
    rx: Math.max((b.maxX - b.minX) / 2, 45 * u),
    ry: Math.max((b.maxY - b.minY) / 2, 30 * u),
  };
}

function arrow(key: string, tip: Vec, angle: number, n: number): ReactElement {
  return <path key={key} d={pathFromPoints(arrowheadPoints(tip, angle, n), true)} fill={PALETTE.ink} stroke="none" />;
}

function measureShape(m: ControlMeasure, pts: Vec[], u: number, key: number): ReactElement | null {
  const w = (k: number) => fmt(k * u);
  const last = pts[pts.length - 1];
  const lastAngle = pts.length >= 2 ? angleOf(pts[pts.length - 2], last) : 0;
  const firstAngle = pts.length >= 2 ? angleOf(pts[0], pts[1]) : 0;
  const cls = `tmap-cm tmap-cm-${m.kind}`;
  switch (m.kind) {
    case 'phase_line':
    case 'boundary':
      return <path key={key} className={cls} d={pathFromPoints(pts)} strokeWidth={m.kind === 'boundary' ? w(1.4) : undefined} />;
    case 'objective': {
      const e = objectiveEllipse(pts, u);
      return <ellipse key={key} className={cls} cx={fmt(e.cx)} cy={fmt(e.cy)} rx={fmt(e.rx)} ry={fmt(e.ry)} />;
    }
    case 'axis_of_advance':
      return <path key={key} className={cls} d={pathFromPoints(axisOutline(pts, 14 * u))} />;
    case 'direction_of_attack':
      return (
        <g key={key} className={cls}>
          <path d={pathFromPoints(pts)} strokeWidth={w(1.6)} />
          {arrow('a', last, lastAngle, 10 * u)}
        </g>
      );
    case 'target_reference': {
      const [x, y] = pts[0];
      return (
        <g key={key} className={cls} strokeWidth={w(1.6)}>
          <circle cx={fmt(x)} cy={fmt(y)} r={w(5)} />
          <path d={`M${fmt(x - 9 * u)} ${fmt(y)} L${fmt(x + 9 * u)} ${fmt(y)} M${fmt(x)} ${fmt(y - 9 * u)} L${fmt(x)} ${fmt(y + 9 * u)}`} />
        </g>
      );
    }
    case 'checkpoint': {
      const [x, y] = pts[0];
      return (
        <g key={key} className={cls}>
          <circle cx={fmt(x)} cy={fmt(y)} r={w(7)} strokeWidth={w(1.6)} />
          <circle cx={fmt(x)} cy={fmt(y)} r={w(1.6)} fill={PALETTE.ink} stroke="none" />
        </g>
      );
    }
    case 'battle_position': {
      const [x0, y0] = pts[0];
      const t0 = `M${fmt(x0)} ${fmt(y0)} l${fmt(Math.sin(firstAngle) * 10 * u)} ${fmt(-Math.cos(firstAngle) * 10 * u)}`;
      const t1 = `M${fmt(last[0])} ${fmt(last[1])} l${fmt(-Math.sin(lastAngle) * 10 * u)} ${fmt(Math.cos(lastAngle) * 10 * u)}`;
      return (
        <g key={key} className={cls}>
          <path d={smoothedPath(pts)} />
          <path d={`${t0} ${t1}`} />
        </g>
      );
    }
    case 'engagement_area':
      return <path key={key} className={cls} d={pathFromPoints(pts, true)} />;
    case 'obstacle_mines':
      return (
        <g key={key} className={cls} strokeWidth={w(1.4)}>
          {marksAlong(pts, 12 * u, 6 * u).map((mk, i) => (
            <circle key={i} cx={fmt(mk.x)} cy={fmt(mk.y)} r={w(3.2)} />
          ))}
        </g>
      );
    case 'obstacle_wire': {
      const xs = marksAlong(pts, 14 * u, 7 * u)
        .map((mk) => {
          const a1 = mk.angle + Math.PI / 4;
          const a2 = mk.angle - Math.PI / 4;
          const r = 4 * u;
          return (
            `M${fmt(mk.x - Math.cos(a1) * r)} ${fmt(mk.y - Math.sin(a1) * r)} L${fmt(mk.x + Math.cos(a1) * r)} ${fmt(mk.y + Math.sin(a1) * r)} ` +
            `M${fmt(mk.x - Math.cos(a2) * r)} ${fmt(mk.y - Math.sin(a2) * r)} L${fmt(mk.x + Math.cos(a2) * r)} ${fmt(mk.y + Math.sin(a2) * r)}`
          );
        })
        .join(' ');
      return (
        <g key={key} className={cls}>
          <path d={pathFromPoints(pts)} strokeWidth={w(1)} />
          {xs && <path d={xs} strokeWidth={w(1.2)} />}
        </g>
      );
    }
    case 'route':
      return (
        <g key={key} className={cls}>
          <path d={pathFromPoints(pts)} strokeWidth={w(1.6)} strokeDasharray={`${w(9)} ${w(6)}`} />
          {arrow('a', last, lastAngle, 9 * u)}
        </g>
      );
    case 'support_by_fire': {
      const end = (p: Vec, a: number, k: string) => {
        const tip: Vec = [p[0] + Math.sin(a) * 18 * u, p[1] - Math.cos(a) * 18 * u];
        return (
          <g key={k}>
            <path d={pathFromPoints([p, tip])} />
            {arrow('a', tip, angleOf(p, tip), 8 * u)}
          </g>
        );
      };
      return (
        <g key={key} className={cls} strokeWidth={w(1.6)}>
          <path d={pathFromPoints(pts)} />
          {end(pts[0], firstAngle, 's')}
          {end(last, lastAngle, 'e')}
        </g>
      );
    }
    default:
      return null;
  }
}

function measureLabel(m: ControlMeasure, pts: Vec[], u: number, ls: number, key: number): ReactElement | ReactElement[] | null {
  if (!m.label) return null;
  const a = 10 * u;
  const bold = { size: a, ls, bold: true };
  const mid = () => midpointAlong(pts);
  switch (m.kind) {
    case 'phase_line':
      return [
        boxedLabel(`${key}a`, pts[0][0], pts[0][1], m.label, { size: a, ls }),
        boxedLabel(`${key}b`, pts[pts.length - 1][0], pts[pts.length - 1][1], m.label, { size: a, ls }),
      ];
    case 'objective': {
      const b = bbox(pts);
      return haloText(key, b.cx, b.cy + 0.34 * a, m.label, bold);
    }
    case 'axis_of_advance': {
      const [x, y] = mid();
      return haloText(key, x, y + 0.34 * a, m.label, bold);
    }
    case 'direction_of_attack':
      return haloText(key, pts[0][0], pts[0][1] - 6 * u, m.label, bold);
    case 'target_reference':
      return haloText(key, pts[0][0], pts[0][1] + 19 * u, m.label, bold);
    case 'checkpoint':
      return haloText(key, pts[0][0], pts[0][1] + 18 * u, m.label, bold);
    case 'battle_position':
    case 'route':
    case 'support_by_fire': {
      const [x, y] = mid();
      return haloText(key, x, y - 6 * u, m.label, bold);
    }
    case 'engagement_area': {
      const [x, y] = centroid(pts);
      return haloText(key, x, y + 0.34 * a, m.label, bold);
    }
    case 'obstacle_mines':
    case 'obstacle_wire': {
      const [x, y] = mid();
      return haloText(key, x, y - 8 * u, m.label, { size: 0.9 * a, ls });
    }
    case 'boundary': {
      const [x, y] = mid();
      return haloText(key, x, y - 5 * u, m.label, { size: a, ls });
    }
    default:
      return null;
  }
}

export function controlMeasureShapes(sheet: Sheet): ReactElement {
  const { u } = sheet.ctx;
  return (
    <g className="tmap-control-measures" opacity={0.95} stroke={PALETTE.ink} fill="none" strokeWidth={fmt(2 * u)}
      strokeLinecap="round" strokeLinejoin="round">
      {(sheet.map.control_measures ?? []).map((m, i) =>
        isDrawable(m) ? measureShape(m, toDrawingAll(sheet.ctx, m.geometry.points), u, i) : null)}
    </g>
  );
}

export function controlMeasureLabels(sheet: Sheet, ls: number): ReactElement {
  const { u } = sheet.ctx;
  return (
    <g className="tmap-control-measure-labels" opacity={0.95}>
      {(sheet.map.control_measures ?? []).map((m, i) =>
        isDrawable(m) ? measureLabel(m, toDrawingAll(sheet.ctx, m.geometry.points), u, ls, i) : null)}
    </g>
  );
}
