// View arithmetic: framing, clamping, zoom limits, label scale and the fast-path transform.

import { drawingContext } from '../../src/map/geometry';
import {
  baseView, clampView, fastPathStart, fastPathTransform, frameView, labelScale, screenToDrawing, wheelFactor, zoomAbout,
  zoomCentred, zoomOf, type ViewBox,
} from '../../src/map/viewport';
import { makeMap } from './fixtures';

const square = drawingContext(makeMap()); // 2000 m square: u = 2, margin 52 m
const base = baseView(square);

describe('framing', () => {
  it('base view is the map plus its 26u margin', () => {
    expect(base).toEqual({ x: -52, y: -52, w: 2104, h: 2104 });
  });

  it('a rectangle 1000 m wide and 500 m high shows a view 1120 m wide and high, centred on it', () => {
    const v = frameView(square, { x: 500, y: 500, w: 1000, h: 500 });
    expect(v.w).toBeCloseTo(1120, 9);
    expect(v.h).toBeCloseTo(1120, 9);
    // centre (1000, 750) in map coordinates is drawing y 1250
    expect(v.x + v.w / 2).toBeCloseTo(1000, 9);
    expect(v.y + v.h / 2).toBeCloseTo(1250, 9);
  });

  it('a rectangle 100 m wide shows the narrowest view, one eighth of the base (263 m)', () => {
    expect(frameView(square, { x: 1000, y: 1000, w: 100, h: 100 }).w).toBeCloseTo(263, 9);
  });

  it('framing near a corner stays inside the base view', () => {
    const v = frameView(square, { x: 0, y: 1900, w: 100, h: 100 });
    expect(v.x).toBeCloseTo(-52, 9);
    expect(v.y).toBeCloseTo(-52, 9);
  });

  it('keeps the base aspect on a wide map', () => {
    const wide = drawingContext(makeMap({ extent_m: { width: 4000, height: 2000 } }));
    const b = baseView(wide);
    const v = frameView(wide, { x: 1000, y: 500, w: 200, h: 800 });
    expect(v.w / v.h).toBeCloseTo(b.w / b.h, 9);
    expect(v.h).toBeCloseTo(800 * 1.12, 6);
  });
});

describe('clamping and zoom limits', () => {
  it('clamps width to base/8..base, keeps the aspect and stays inside the base view', () => {
    expect(clampView(base, { x: 500, y: 500, w: 10, h: 99 })).toEqual({ x: 500, y: 500, w: 263, h: 263 });
    expect(clampView(base, { x: -900, y: 3000, w: 5000, h: 10 })).toEqual(base);
    expect(clampView(base, { x: 2000, y: -900, w: 500, h: 500 })).toEqual({ x: 1552, y: -52, w: 500, h: 500 });
  });

  it('wheel zoom stops at 8× and at the base view, keeping the point under the cursor fixed', () => {
    let v: ViewBox = base;
    for (let i = 0; i < 50; i += 1) v = zoomAbout(base, v, wheelFactor(-120), 1000, 1000);
    expect(zoomOf(base, v)).toBeCloseTo(8, 9);
    for (let i = 0; i < 50; i += 1) v = zoomAbout(base, v, wheelFactor(120), 1000, 1000);
    expect(v).toEqual(base);
    const one = zoomAbout(base, base, 2, 600, 800);
    // the drawing point (600, 800) sits at the same fraction of the view before and after
    expect((600 - one.x) / one.w).toBeCloseTo((600 - base.x) / base.w, 9);
    expect((800 - one.y) / one.h).toBeCloseTo((800 - base.y) / base.h, 9);
  });

  it('button zoom steps by 1.4 about the view centre', () => {
    const v = zoomCentred(base, base, 1.4);
    expect(zoomOf(base, v)).toBeCloseTo(1.4, 9);
    expect(v.x + v.w / 2).toBeCloseTo(base.x + base.w / 2, 9);
    expect(zoomCentred(base, base, 1 / 1.4)).toEqual(base);
  });

  it('wheel factor is exp(-deltaY × 0.0022)', () => {
    expect(wheelFactor(-100)).toBeCloseTo(Math.exp(0.22), 12);
  });
});

describe('label scale', () => {
  it.each([
    [1, 1],
    [2, 0.5548],
    [4, 0.3078],
    [8, 0.1708],
  ])('at zoom %d is %d', (z, ls) => {
    expect(labelScale(z)).toBeCloseTo(ls, 4);
  });
});

describe('fast-path transform', () => {
  const elementW = 800;
  const elementH = 600; // letter-boxed: the square view is 600 px tall, 100 px bars left and right
  const fp = fastPathStart(base, elementW, elementH);

  it('is the identity for the start view', () => {
    const t = fastPathTransform(fp, base);
    expect(t.s).toBe(1);
    expect(t.tx).toBeCloseTo(0, 9);
    expect(t.ty).toBeCloseTo(0, 9);
    expect(fp.ox).toBeCloseTo(100, 9);
  });

  it('moves every drawing point to where a committed view would show it', () => {
    const v = zoomAbout(base, base, 3, 700, 1300);
    const { tx, ty, s } = fastPathTransform(fp, v);
    for (const [dx, dy] of [[700, 1300], [0, 0], [1500, 300]]) {
      // where the untransformed drawing puts the point, then the transform (origin top-left)
      const sx = tx + s * (fp.ox + (dx - base.x) * fp.c0);
      const sy = ty + s * (fp.oy + (dy - base.y) * fp.c0);
      const [bx, by] = screenToDrawing(v, elementW, elementH, sx, sy);
      expect(bx).toBeCloseTo(dx, 6);
      expect(by).toBeCloseTo(dy, 6);
    }
  });
});
