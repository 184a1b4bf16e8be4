// The player's overlay sketch: loose pencil work in one colour over the printed map. Hand-drawn strokes
// come from roughjs and pen strokes from perfect-freehand, both computed in map units (u = 1) and scaled
// up, so the wobble looks the same on a map of any extent.

import { getStroke } from 'perfect-freehand';
import type { ReactElement } from 'react';
import rough from 'roughjs';
import type { Options as RoughOptions } from 'roughjs/bin/core';
import type { OverlayElement, PlayerOverlay, TacticalMap, Unit } from '../api/records';
import { PALETTE } from './constants';
import { axisOutline, fmt, midpointAlong, toDrawing, toDrawingAll, type Vec } from './geometry';
import type { Sheet } from './sheet';
import { boxedLabel, haloText } from './text';
import { unitGlyph } from './unitsLayer';
import { elementSeed } from './seed';

const generator = rough.generator();

type RoughShape =
  | { type: 'rectangle'; x: number; y: number; w: number; h: number }
  | { type: 'circle'; x: number; y: number; d: number }
  | { type: 'line'; a: Vec; b: Vec }
  | { type: 'polyline'; pts: Vec[] };

/** Hand-drawn strokes of a shape given in map units (u = 1); returns paths in the same units. */
export function roughPaths(shape: RoughShape, seed: number, strokeWidth: number, dash?: number[]): ReactElement[] {
  const o: RoughOptions = {
    seed,
    roughness: 1,
    bowing: 1,
    stroke: PALETTE.sketch,
    strokeWidth,
    ...(dash ? { strokeLineDash: dash } : {}),
  };
  let drawable;
  switch (shape.type) {
    case 'rectangle':
      drawable = generator.rectangle(shape.x, shape.y, shape.w, shape.h, o);
      break;
    case 'circle':
      drawable = generator.circle(shape.x, shape.y, shape.d, o);
      break;
    case 'line':
      drawable = generator.line(shape.a[0], shape.a[1], shape.b[0], shape.b[1], o);
      break;
    default:
      drawable = generator.linearPath(shape.pts.map((p) => [p[0], p[1]] as [number, number]), o);
  }
  return generator.toPaths(drawable).map((p, i) => (
    <path key={i} d={p.d} stroke={p.stroke} strokeWidth={p.strokeWidth} fill={p.fill ?? 'none'}
      strokeDasharray={dash ? dash.join(' ') : undefined} strokeLinecap="round" strokeLinejoin="round" />
  ));
}

/** Filled outline of a pen stroke: "M" to the first point, then quadratic curves through midpoints, "Z". */
export function freehandPath(points: readonly Vec[], size: number, thinning: number): string {
  const outline = getStroke(points.map((p) => [p[0], p[1]]), {
    size,
    thinning,
    smoothing: 0.62,
    streamline: 0.5,
    simulatePressure: true,
    last: true,
  });
  if (outline.length === 0) return '';
  const r = (n: number) => fmt(n);
  const parts = [`M${r(outline[0][0])} ${r(outline[0][1])} Q`];
  for (let i = 0; i < outline.length; i += 1) {
    const [x0, y0] = outline[i];
    const [x1, y1] = outline[(i + 1) % outline.length];
    parts.push(`${r(x0)} ${r(y0)} ${r((x0 + x1) / 2)} ${r((y0 + y1) / 2)}`);
  }
  parts.push('Z');
  return parts.join(' ');
}

/** Radii of a sketched position: from the first to the second point (at least 12u), else 40u. */
export function positionRadii(el: OverlayElement, u: number): { rx: number; ry: number } {
  let rx = 40 * u;
  if (el.points.length >= 2) {
    const [a, b] = el.points;
    rx = Math.max(Math.hypot(b[0] - a[0], b[1] - a[1]), 12 * u);
  }
  return { rx, ry: 0.65 * rx };
}

/** The first unit, in map order, whose label or id equals the element's label. */
export function findMovedUnit(map: Pick<TacticalMap, 'units'>, label: string | null): Unit | null {
  if (!label) return null;
  return (map.units ?? []).find((un) => un.label === label || un.id === label) ?? null;
}

function sketchText(key: string, x: number, y: number, text: string, ls: number, u: number): ReactElement {
  return haloText(key, x, y, text, { size: 10.5 * u, ls, color: PALETTE.sketch, bold: true });
}

function elementDrawing(sheet: Sheet, el: OverlayElement, ls: number, key: number): ReactElement | null {
  const { u } = sheet.ctx;
  if (!el.points || el.points.length === 0) return null;
  const seed = elementSeed(el);
  const pts = toDrawingAll(sheet.ctx, el.points);
  const p0 = pts[0];
  const s = 10.5 * u;
  // Shapes handed to the hand-drawn renderer are in map units; `inU` scales them back to metres.
  const U = (p: Vec): Vec => [p[0] / u, p[1] / u];
  const inU = (children: ReactElement[], k: string) => (
    <g key={k} transform={`scale(${u})`}>{children}</g>
  );
  const cls = `tmap-sketch-el tmap-sketch-${el.kind}`;
  switch (el.kind) {
    case 'unit_marker': {
      const [x, y] = U(p0);
      return (
        <g key={key} className={cls}>
          <rect x={fmt(p0[0] - 13 * u)} y={fmt(p0[1] - 8.5 * u)} width={fmt(26 * u)} height={fmt(17 * u)}
            fill={PALETTE.sketch} fillOpacity={0.07} stroke="none" />
          {inU(roughPaths({ type: 'rectangle', x: x - 13, y: y - 8.5, w: 26, h: 17 }, seed, 2.2), 'r')}
          {el.label && sketchText('l', p0[0], p0[1] + 20.5 * u, el.label, ls, u)}
        </g>
      );
    }
    case 'axis': {
      if (pts.length < 2) return null;
      const outline = axisOutline(pts.map(U), 12);
      const [mx, my] = midpointAlong(pts);
      return (
        <g key={key} className={cls}>
          {inU(roughPaths({ type: 'polyline', pts: outline }, seed, 2.2), 'o')}
          {el.label && sketchText('l', mx, my + 0.34 * s * ls, el.label, ls, u)}
        </g>
      );
    }
    case 'phase_line': {
      if (pts.length < 2) return null;
      const last = pts[pts.length - 1];
      return (
        <g key={key} className={cls}>
          {inU(roughPaths({ type: 'polyline', pts: pts.map(U) }, seed, 2.2, [10, 7]), 'l')}
          {el.label && boxedLabel('a', p0[0], p0[1], el.label, { size: s, ls, color: PALETTE.sketch })}
          {el.label && boxedLabel('b', last[0], last[1], el.label, { size: s, ls, color: PALETTE.sketch })}
        </g>
      );
    }
    case 'position': {
      const { rx, ry } = positionRadii(el, u);
      const [cx, cy] = U(p0);
      const ring: Vec[] = [];
      for (let i = 0; i <= 72; i += 1) {
        const a = (i * 5 * Math.PI) / 180;
        ring.push([cx + (Math.cos(a) * rx) / u, cy + (Math.sin(a) * ry) / u]);
      }
      return (
        <g key={key} className={cls}>
          <ellipse cx={fmt(p0[0])} cy={fmt(p0[1])} rx={fmt(rx)} ry={fmt(ry)} fill={PALETTE.sketch} fillOpacity={0.05} stroke="none" />
          {inU([<path key="s" d={freehandPath(ring, 3.4, 0.42)} fill={PALETTE.sketch} stroke="none" />], 'f')}
          {el.label && sketchText('l', p0[0], p0[1] + 0.34 * s * ls, el.label, ls, u)}
        </g>
      );
    }
    case 'target_ref': {
      const [x, y] = U(p0);
      return (
        <g key={key} className={cls}>
          {inU([
            ...roughPaths({ type: 'circle', x, y, d: 10 }, seed, 1.8),
            <g key="h">{roughPaths({ type: 'line', a: [x - 9, y], b: [x + 9, y] }, seed, 1.8)}</g>,
            <g key="v">{roughPaths({ type: 'line', a: [x, y - 9], b: [x, y + 9] }, seed, 1.8)}</g>,
          ], 'r')}
          {el.label && sketchText('l', p0[0], p0[1] + 19 * u, el.label, ls, u)}
        </g>
      );
    }
    case 'text':
      return (
        <g key={key} className={cls}>
          {haloText('t', p0[0], p0[1], el.label ?? '', { size: 11 * u, ls, color: PALETTE.sketch, italic: true })}
        </g>
      );
    case 'unit_move': {
      const unit = findMovedUnit(sheet.map, el.label);
      const ring = (fillOpacity?: number) => (
        <ellipse key="ring" cx={fmt(p0[0])} cy={fmt(p0[1])} rx={fmt(17 * u)} ry={fmt(13 * u)}
          fill={fillOpacity ? PALETTE.sketch : 'none'} fillOpacity={fillOpacity} stroke={PALETTE.sketch}
          strokeWidth={fmt(1.6 * u)} strokeDasharray={`${fmt(5 * u)} ${fmt(4 * u)}`} />
      );
      const label = el.label && sketchText('l', p0[0], p0[1] + 25 * u, `${el.label} (planned)`, ls, u);
      if (!unit) {
        return <g key={key} className={cls}>{ring(0.05)}{label}</g>;
      }
      const from = toDrawing(sheet.ctx, unit.position);
      const [fx, fy] = U(from);
      const [tx, ty] = U(p0);
      const th = Math.atan2(ty - fy, tx - fx);
      const len = Math.hypot(tx - fx, ty - fy);
      const shaftLen = Math.max(0, len - 16);
      const shaft: Vec[] = [];
      for (let i = 0; i <= 16; i += 1) {
        const f = (i / 16) * shaftLen;
        shaft.push([fx + Math.cos(th) * f, fy + Math.sin(th) * f]);
      }
      const d = 12;
      const tip: Vec = [tx - Math.cos(th) * (16 - 0.4 * d), ty - Math.sin(th) * (16 - 0.4 * d)];
      const end = shaft[shaft.length - 1];
      const back: Vec = [end[0] - Math.cos(th) * d, end[1] - Math.sin(th) * d];
      const nx = -Math.sin(th) * 0.55 * d;
      const ny = Math.cos(th) * 0.55 * d;
      const head = `M${fmt(tip[0])} ${fmt(tip[1])} L${fmt(back[0] + nx)} ${fmt(back[1] + ny)} L${fmt(back[0] - nx)} ${fmt(back[1] - ny)} Z`;
      return (
        <g key={key} className={cls}>
          {inU([
            <path key="s" d={freehandPath(shaft, 3, 0.5)} fill={PALETTE.sketch} stroke="none" />,
            <path key="h" d={head} fill={PALETTE.sketch} stroke="none" />,
          ], 'a')}
          {unitGlyph(unit, p0, u, { ls, opacity: 0.7, className: 'tmap-unit tmap-unit-ghost' }, 'ghost')}
          {ring()}
          {label}
        </g>
      );
    }
    default:
      return null;
  }
}

export function overlayHasElements(overlay: PlayerOverlay | null | undefined): boolean {
  return !!overlay && (overlay.elements ?? []).length > 0;
}

/** The whole sketch layer (nothing when the overlay has no elements). */
export function sketchLayer(sheet: Sheet, overlay: PlayerOverlay | null | undefined, ls: number): ReactElement | null {
  if (!overlay || !overlayHasElements(overlay)) return null;
  return (
    <g className="tmap-sketch" opacity={0.92}>
      {overlay.elements.map((el, i) => elementDrawing(sheet, el, ls, i))}
    </g>
  );
}
