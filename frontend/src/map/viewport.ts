// View arithmetic of the map viewport: base view, framing, clamping, zoom about a point, the label scale
// and the fast-path transform. Views are rectangles in drawing coordinates (metres, y down).

import { VIEW } from './constants';
import type { DrawingContext } from './geometry';

export interface ViewBox {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** A rectangle in map coordinates: south-west corner (x, y) and size (w, h), metres. */
export interface MapRect {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** The map plus its margin. */
export function baseView(ctx: DrawingContext): ViewBox {
  return { x: -ctx.margin, y: -ctx.margin, w: ctx.W + 2 * ctx.margin, h: ctx.H + 2 * ctx.margin };
}

/** Base width / current width, between 1 and 8. */
export function zoomOf(base: ViewBox, view: ViewBox): number {
  return base.w / view.w;
}

/** Text grows on screen only slowly when zooming in. */
export function labelScale(zoom: number): number {
  return Math.min(1, Math.max(0.55 / zoom, zoom ** -0.85));
}

function clamp(v: number, lo: number, hi: number): number {
  return Math.min(hi, Math.max(lo, v));
}

/** Keeps the base aspect, a width between base/8 and base, and the view inside the base view. */
export function clampView(base: ViewBox, v: ViewBox): ViewBox {
  const w = clamp(v.w, base.w / VIEW.maxZoom, base.w);
  const h = (w * base.h) / base.w;
  return {
    x: clamp(v.x, base.x, base.x + base.w - w),
    y: clamp(v.y, base.y, base.y + base.h - h),
    w,
    h,
  };
}

/** Map rectangle to drawing rectangle. */
export function mapRectToDrawing(ctx: DrawingContext, r: MapRect): ViewBox {
  return { x: r.x, y: ctx.H - (r.y + r.h), w: r.w, h: r.h };
}

/** The clamped view that frames a map rectangle with a 12% margin, keeping the base aspect. */
export function frameView(ctx: DrawingContext, r: MapRect): ViewBox {
  const base = baseView(ctx);
  const d = mapRectToDrawing(ctx, r);
  const aspect = base.w / base.h;
  const w = clamp(Math.max(d.w, d.h * aspect) * VIEW.framingMargin, base.w / VIEW.maxZoom, base.w);
  const h = w / aspect;
  const cx = d.x + d.w / 2;
  const cy = d.y + d.h / 2;
  return clampView(base, { x: cx - w / 2, y: cy - h / 2, w, h });
}

/** Zoom by `factor` keeping the drawing point (px, py) fixed under the cursor. */
export function zoomAbout(base: ViewBox, v: ViewBox, factor: number, px: number, py: number): ViewBox {
  const z = clamp(zoomOf(base, v) * factor, VIEW.minZoom, VIEW.maxZoom);
  const w = base.w / z;
  const h = base.h / z;
  return clampView(base, { x: px - ((px - v.x) * w) / v.w, y: py - ((py - v.y) * h) / v.h, w, h });
}

/** Zoom by `factor` about the view's centre (the zoom buttons). */
export function zoomCentred(base: ViewBox, v: ViewBox, factor: number): ViewBox {
  const z = clamp(zoomOf(base, v) * factor, VIEW.minZoom, VIEW.maxZoom);
  const w = base.w / z;
  const h = base.h / z;
  return clampView(base, { x: v.x + v.w / 2 - w / 2, y: v.y + v.h / 2 - h / 2, w, h });
}

/** Wheel zoom factor for a wheel delta. */
export function wheelFactor(deltaY: number): number {
  return Math.exp(-deltaY * VIEW.wheelZoomRate);
}

export function sameView(a: ViewBox, b: ViewBox): boolean {
  const eps = 1e-9 * Math.max(1, Math.abs(a.w));
  return Math.abs(a.x - b.x) < eps && Math.abs(a.y - b.y) < eps && Math.abs(a.w - b.w) < eps && Math.abs(a.h - b.h) < eps;
}

/** Facts recorded when a fast-path gesture starts. */
export interface FastPathStart {
  view: ViewBox;
  /** Pixels per metre of the drawing at the start. */
  c0: number;
  /** Letter-box offset in pixels. */
  ox: number;
  oy: number;
}

export function fastPathStart(view: ViewBox, elementW: number, elementH: number): FastPathStart {
  const c0 = Math.min(elementW / view.w, elementH / view.h);
  return { view, c0, ox: (elementW - c0 * view.w) / 2, oy: (elementH - c0 * view.h) / 2 };
}

/** Translation (pixels) and scale that show view V on a drawing whose view box is still the start view. */
export function fastPathTransform(fp: FastPathStart, v: ViewBox): { tx: number; ty: number; s: number } {
  const s = fp.view.w / v.w;
  return {
    s,
    tx: fp.ox * (1 - s) + (fp.view.x - v.x) * fp.c0 * s,
    ty: fp.oy * (1 - s) + (fp.view.y - v.y) * fp.c0 * s,
  };
}

/** Screen offset (pixels inside the element) to drawing coordinates, for a view shown with letter-boxing. */
export function screenToDrawing(v: ViewBox, elementW: number, elementH: number, sx: number, sy: number): [number, number] {
  const c = Math.min(elementW / v.w, elementH / v.h);
  const ox = (elementW - c * v.w) / 2;
  const oy = (elementH - c * v.h) / 2;
  return [v.x + (sx - ox) / c, v.y + (sy - oy) / c];
}

/** Ease-out (cubic). */
export function easeOut(t: number): number {
  return 1 - (1 - t) ** 3;
}

export function lerpView(a: ViewBox, b: ViewBox, f: number): ViewBox {
  return { x: a.x + (b.x - a.x) * f, y: a.y + (b.y - a.y) * f, w: a.w + (b.w - a.w) * f, h: a.h + (b.h - a.h) * f };
}
