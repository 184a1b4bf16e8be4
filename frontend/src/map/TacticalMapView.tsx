// The tactical map component: wires view state (zoom, pan, framing, layer switches, pointer read-outs)
// to the drawing layers. The layers are built once per map (and per label scale for text) and reused;
// pan, wheel zoom and animations move the drawn picture by a CSS transform (the fast path) and commit a
// new view box only when the gesture ends.

import {
  useCallback, useEffect, useId, useImperativeHandle, useMemo, useRef, useState,
  type PointerEvent as ReactPointerEvent, type ReactElement, type Ref,
} from 'react';
import type { PlayerOverlay, TacticalMap } from '../api/records';
import { PALETTE, TERRAIN_OPACITY_OVER_IMAGERY, VIEW } from './constants';
import { warmMapFonts } from './fontWarmup';
import { fmt } from './geometry';
import { gridRef } from './gridref';
import * as L from './layers';
import { Legend } from './legend';
import { makeSheet } from './sheet';
import { overlayHasElements } from './sketchLayer';
import { runSnow } from './snow';
import { loadTerrainMeta, terrainUrl, type TerrainMeta } from './terrainMeta';
import {
  baseView, clampView, easeOut, fastPathStart, fastPathTransform, frameView, labelScale, lerpView,
  mapRectToDrawing, sameView, screenToDrawing, wheelFactor, zoomAbout, zoomCentred, zoomOf,
  type FastPathStart, type MapRect, type ViewBox,
} from './viewport';
import './tacticalMap.css';

// The map's faces load and get shaped while the page idles, before a map is first shown.
warmMapFonts();

export type Weather = 'none' | 'snow';

export interface FrameRectOptions {
  /** Dim everything outside the rectangle. */
  dimOutside?: boolean;
  /** Animation length in seconds (0.42 when not given). */
  duration?: number;
}

/** Operations the owning screen may call through the component's ref. */
export interface TacticalMapHandle {
  /** Animate to a map rectangle, optionally dimming the rest of the map. */
  frameRect(rect: MapRect, options?: FrameRectOptions): void;
  /** Remove the highlight and animate back to the whole map. */
  resetView(): void;
}

export interface TacticalMapProps {
  map: TacticalMap;
  overlay?: PlayerOverlay | null;
  initialView?: MapRect | null;
  weather?: Weather;
  weatherIntensity?: number;
  ref?: Ref<TacticalMapHandle>;
}

export type LayerKey = 'imagery' | 'terrain' | 'elevation' | 'units' | 'controlMeasures' | 'grid' | 'overlay';

export const LAYER_LABELS: Record<LayerKey, string> = {
  imagery: 'Imagery',
  terrain: 'Terrain',
  elevation: 'Elevation',
  units: 'Units',
  controlMeasures: 'Control measures',
  grid: 'Grid',
  overlay: 'Overlay',
};

const ALL_ON: Record<LayerKey, boolean> = {
  imagery: true, terrain: true, elevation: true, units: true, controlMeasures: true, grid: true, overlay: true,
};

interface FastPath {
  start: FastPathStart;
  /** The drawing element's on-screen rectangle when the gesture started (before any transform). */
  rect: DOMRect;
  /** The view currently shown through the transform. */
  shown: ViewBox;
}

interface Drag {
  pointerId: number;
  sx: number;
  sy: number;
  view: ViewBox;
  maxDist: number;
  captured: boolean;
}

interface Hover {
  index: number;
  x: number;
  y: number;
}

function prefersReducedMotion(): boolean {
  return typeof window !== 'undefined' && !!window.matchMedia?.('(prefers-reduced-motion: reduce)').matches;
}

const show = (on: boolean) => (on ? undefined : 'none');

export function TacticalMapView({
  map, overlay = null, initialView = null, weather = 'none', weatherIntensity = 0, ref,
}: TacticalMapProps): ReactElement {
  const instanceId = useId();
  const sheet = useMemo(() => makeSheet(map, instanceId), [map, instanceId]);
  const { ctx } = sheet;
  const base = useMemo(() => baseView(ctx), [ctx]);
  const initial = () => (initialView ? frameView(ctx, initialView) : base);

  const [view, setView] = useState<ViewBox>(initial);
  const [extentKey, setExtentKey] = useState(`${ctx.W}x${ctx.H}`);
  const [highlight, setHighlight] = useState<ViewBox | null>(null);
  const [layers, setLayers] = useState(ALL_ON);
  const [hover, setHover] = useState<Hover | null>(null);
  const [readout, setReadout] = useState<string | null>(null);
  const [meta, setMeta] = useState<TerrainMeta | null>(null);

  const stageRef = useRef<HTMLDivElement>(null);
  const svgRef = useRef<SVGSVGElement>(null);
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const viewRef = useRef(view);
  const baseRef = useRef(base);
  const fastRef = useRef<FastPath | null>(null);
  const dragRef = useRef<Drag | null>(null);
  const lastDragDistance = useRef(0);
  const animRef = useRef<number | null>(null);
  const wheelTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  baseRef.current = base;

  // A new map (a new extent) starts from its initial view; a later change of initialView alone does not.
  const newExtentKey = `${ctx.W}x${ctx.H}`;
  if (newExtentKey !== extentKey) {
    const v = initial();
    setExtentKey(newExtentKey);
    setView(v);
    setHighlight(null);
    viewRef.current = v;
  }

  const stopAnimation = useCallback(() => {
    if (animRef.current !== null) cancelAnimationFrame(animRef.current);
    animRef.current = null;
  }, []);

  const endFastPath = useCallback(() => {
    const svg = svgRef.current;
    if (svg) {
      svg.style.transform = '';
      svg.style.willChange = '';
    }
    fastRef.current = null;
  }, []);

  useEffect(() => {
    stopAnimation();
    endFastPath();
  }, [extentKey, stopAnimation, endFastPath]);

  const beginFastPath = useCallback((): FastPath | null => {
    if (fastRef.current) return fastRef.current;
    const svg = svgRef.current;
    if (!svg) return null;
    const rect = svg.getBoundingClientRect();
    fastRef.current = { start: fastPathStart(viewRef.current, rect.width, rect.height), rect, shown: viewRef.current };
    svg.style.transformOrigin = '0 0';
    // Its own compositing layer for the gesture: the browser then moves the painted picture instead of
    // painting the whole sheet again on every frame.
    svg.style.willChange = 'transform';
    return fastRef.current;
  }, []);

  const showFast = useCallback((v: ViewBox) => {
    const fp = fastRef.current;
    const svg = svgRef.current;
    if (!fp || !svg) return;
    fp.shown = v;
    const { tx, ty, s } = fastPathTransform(fp.start, v);
    svg.style.transform = `translate(${tx}px, ${ty}px) scale(${s})`;
  }, []);

  const commit = useCallback((v: ViewBox) => {
    const svg = svgRef.current;
    // Swap the view box and drop the transform in the same frame, so the picture does not jump.
    if (svg) {
      svg.setAttribute('viewBox', `${v.x} ${v.y} ${v.w} ${v.h}`);
      svg.style.transform = '';
      svg.style.willChange = '';
    }
    fastRef.current = null;
    viewRef.current = v;
    setView(v);
  }, []);

  /** The view on screen: the fast path's while it runs, else the committed one. */
  const shownView = useCallback(() => fastRef.current?.shown ?? viewRef.current, []);

  const animateTo = useCallback((target: ViewBox, durationS: number) => {
    stopAnimation();
    const from = shownView();
    if (sameView(from, target)) return;
    if (prefersReducedMotion() || !(durationS > 0)) {
      commit(target);
      return;
    }
    if (!beginFastPath()) {
      commit(target);
      return;
    }
    const t0 = performance.now();
    const step = (now: number) => {
      const f = Math.min(1, (now - t0) / (durationS * 1000));
      if (f >= 1) {
        animRef.current = null;
        commit(target);
        return;
      }
      showFast(lerpView(from, target, easeOut(f)));
      animRef.current = requestAnimationFrame(step);
    };
    animRef.current = requestAnimationFrame(step);
  }, [beginFastPath, commit, shownView, showFast, stopAnimation]);

  const resetView = useCallback(() => {
    setHighlight(null);
    animateTo(baseRef.current, VIEW.animationS);
  }, [animateTo]);

  const frameRect = useCallback((rect: MapRect, options: FrameRectOptions = {}) => {
    setHighlight(options.dimOutside ? mapRectToDrawing(ctx, rect) : null);
    animateTo(frameView(ctx, rect), options.duration ?? VIEW.animationS);
  }, [animateTo, ctx]);

  useImperativeHandle(ref, () => ({ frameRect, resetView }), [frameRect, resetView]);

  const zoomButton = (factor: number) => () => {
    animateTo(zoomCentred(baseRef.current, shownView(), factor), VIEW.buttonZoomS);
  };

  // Removing the component stops animations and pending wheel commits.
  useEffect(() => () => {
    stopAnimation();
    if (wheelTimer.current) clearTimeout(wheelTimer.current);
  }, [stopAnimation]);

  // Wheel zoom needs a non-passive listener to keep the page from scrolling while Ctrl/⌘ is held.
  useEffect(() => {
    const svg = svgRef.current;
    if (!svg) return undefined;
    const onWheel = (e: WheelEvent) => {
      if (!e.ctrlKey && !e.metaKey) return;
      e.preventDefault();
      stopAnimation();
      const fp = beginFastPath();
      if (!fp || fp.rect.width <= 0 || fp.rect.height <= 0) return;
      const v = fp.shown;
      const [px, py] = screenToDrawing(v, fp.rect.width, fp.rect.height, e.clientX - fp.rect.left, e.clientY - fp.rect.top);
      showFast(zoomAbout(baseRef.current, v, wheelFactor(e.deltaY), px, py));
      if (wheelTimer.current) clearTimeout(wheelTimer.current);
      const tryCommit = () => {
        if (dragRef.current) {
          wheelTimer.current = setTimeout(tryCommit, VIEW.wheelCommitMs);
          return;
        }
        wheelTimer.current = null;
        if (fastRef.current) commit(fastRef.current.shown);
      };
      wheelTimer.current = setTimeout(tryCommit, VIEW.wheelCommitMs);
    };
    svg.addEventListener('wheel', onWheel, { passive: false });
    return () => svg.removeEventListener('wheel', onWheel);
  }, [beginFastPath, commit, showFast, stopAnimation]);

  const updateReadout = (e: ReactPointerEvent) => {
    const svg = svgRef.current;
    if (!svg) return;
    const rect = fastRef.current?.rect ?? svg.getBoundingClientRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    const [dx, dy] = screenToDrawing(shownView(), rect.width, rect.height, e.clientX - rect.left, e.clientY - rect.top);
    const mx = dx;
    const my = ctx.H - dy;
    if (mx < 0 || mx > ctx.W || my < 0 || my > ctx.H) {
      setReadout(null);
      return;
    }
    setReadout(gridRef([Math.min(ctx.W, Math.max(0, mx)), Math.min(ctx.H, Math.max(0, my))], map));
  };

  const updateHover = (e: ReactPointerEvent) => {
    const target = e.target as Element | null;
    const hit = target?.closest?.('[data-unit]');
    // The tooltip is positioned inside the stage, which sits at the container's top-left corner.
    const stage = stageRef.current;
    if (!hit || !stage) {
      setHover((h) => (h ? null : h));
      return;
    }
    const cr = stage.getBoundingClientRect();
    // Measured from inside the stage's border, where the tooltip's own position starts.
    setHover({
      index: Number(hit.getAttribute('data-unit')),
      x: e.clientX - cr.left - stage.clientLeft + 14,
      y: e.clientY - cr.top - stage.clientTop + 14,
    });
  };

  const onPointerDown = (e: ReactPointerEvent<SVGSVGElement>) => {
    if (e.button !== 0) return;
    stopAnimation();
    if (!beginFastPath()) return;
    dragRef.current = { pointerId: e.pointerId, sx: e.clientX, sy: e.clientY, view: shownView(), maxDist: 0, captured: false };
    lastDragDistance.current = 0;
  };

  const onPointerMove = (e: ReactPointerEvent<SVGSVGElement>) => {
    updateReadout(e);
    updateHover(e);
    const drag = dragRef.current;
    const fp = fastRef.current;
    if (!drag || drag.pointerId !== e.pointerId || !fp) return;
    const ddx = e.clientX - drag.sx;
    const ddy = e.clientY - drag.sy;
    drag.maxDist = Math.max(drag.maxDist, Math.hypot(ddx, ddy));
    if (drag.maxDist <= VIEW.dragThresholdPx || fp.rect.width <= 0 || fp.rect.height <= 0) return;
    if (!drag.captured) {
      drag.captured = true;
      try {
        e.currentTarget.setPointerCapture(e.pointerId);
      } catch {
        // The pointer may already be gone (synthetic events); panning works without capture.
      }
    }
    const v = drag.view;
    showFast(clampView(baseRef.current, {
      x: v.x - (ddx * v.w) / fp.rect.width,
      y: v.y - (ddy * v.h) / fp.rect.height,
      w: v.w,
      h: v.h,
    }));
  };

  const onPointerEnd = (e: ReactPointerEvent<SVGSVGElement>) => {
    const drag = dragRef.current;
    if (!drag || drag.pointerId !== e.pointerId) return;
    dragRef.current = null;
    lastDragDistance.current = drag.maxDist;
    const fp = fastRef.current;
    if (!fp || wheelTimer.current) return; // a pending wheel commit ends the gesture
    if (drag.maxDist > VIEW.dragThresholdPx || !sameView(fp.shown, fp.start.view)) {
      // A drag, or a press that stopped an animation half-way: keep what is shown.
      commit(fp.shown);
    } else {
      endFastPath();
    }
  };

  const onPointerLeave = () => {
    setReadout(null);
    setHover(null);
  };

  // Terrain-pack metadata for the imagery backdrop and its attribution.
  const terrainId = map.real_world?.terrain_id ?? null;
  useEffect(() => {
    setMeta(null);
    if (!terrainId) return undefined;
    let alive = true;
    loadTerrainMeta(terrainId).then(
      (m) => {
        if (alive) setMeta(m);
      },
      (err: unknown) => {
        console.error(err);
      },
    );
    return () => {
      alive = false;
    };
  }, [terrainId]);

  // Falling snow.
  const snowing = weather === 'snow' && weatherIntensity > 0;
  useEffect(() => {
    const canvas = canvasRef.current;
    const stage = stageRef.current;
    if (!snowing || !canvas || !stage) return undefined;
    return runSnow(canvas, stage, weatherIntensity, prefersReducedMotion);
  }, [snowing, weatherIntensity]);

  const ls = labelScale(zoomOf(base, view));
  const hasOverlay = overlayHasElements(overlay);
  const imageryShown = !!map.real_world && layers.imagery && meta !== null;

  // The layers: built once per map, text layers once per map and label scale.
  const patterns = useMemo(() => L.terrainPatterns(sheet), [sheet]);
  const terrainShapes = useMemo(() => L.terrainShapes(sheet), [sheet]);
  const terrainLabels = useMemo(() => L.terrainLabels(sheet, ls), [sheet, ls]);
  const contours = useMemo(() => L.contourLines(sheet), [sheet]);
  const spotHeights = useMemo(() => L.spotHeightMarks(sheet), [sheet]);
  const reliefLabels = useMemo(() => L.reliefLabels(sheet, ls), [sheet, ls]);
  const gridLines = useMemo(() => L.gridLines(sheet), [sheet]);
  const gridLabels = useMemo(() => L.gridLabels(sheet, ls), [sheet, ls]);
  const featureMarks = useMemo(() => L.pointFeatureMarks(sheet), [sheet]);
  const featureLabels = useMemo(() => L.pointFeatureLabels(sheet, ls), [sheet, ls]);
  const cmShapes = useMemo(() => L.controlMeasureShapes(sheet), [sheet]);
  const cmLabels = useMemo(() => L.controlMeasureLabels(sheet, ls), [sheet, ls]);
  const annotations = useMemo(() => L.annotationTexts(sheet, ls), [sheet, ls]);
  const unitSymbols = useMemo(() => L.unitSymbols(sheet), [sheet]);
  const unitLabels = useMemo(() => L.unitLabels(sheet, ls), [sheet, ls]);
  const sketch = useMemo(() => L.sketchLayer(sheet, overlay, ls), [sheet, overlay, ls]);
  const frame = useMemo(() => L.frameLayer(sheet, ls), [sheet, ls]);

  const { W, H, u } = ctx;
  const { ids } = sheet;
  const hoveredUnit = hover ? (map.units ?? [])[hover.index] : undefined;
  const available: LayerKey[] = [
    ...(map.real_world ? (['imagery'] as const) : []),
    'terrain', 'elevation', 'units', 'controlMeasures', 'grid',
    ...(hasOverlay ? (['overlay'] as const) : []),
  ];
  const caption = map.real_world?.caption ? `${map.description} ${map.real_world.caption}` : map.description;

  return (
    <div className="tmap">
      <div className="tmap-stage" tabIndex={0} ref={stageRef} onPointerLeave={onPointerLeave}>
        <svg
          ref={svgRef}
          className="tmap-svg"
          role="img"
          aria-label={map.description}
          viewBox={`${view.x} ${view.y} ${view.w} ${view.h}`}
          xmlns="http://www.w3.org/2000/svg"
          onPointerDown={onPointerDown}
          onPointerMove={onPointerMove}
          onPointerUp={onPointerEnd}
          onPointerCancel={onPointerEnd}
          onPointerLeave={onPointerLeave}
          onDoubleClick={resetView}
        >
          <rect className="tmap-paper" x={fmt(base.x)} y={fmt(base.y)} width={fmt(base.w)} height={fmt(base.h)} fill={PALETTE.paper} />
          {patterns}
          <defs>
            <clipPath id={ids.clip}>
              <rect x={0} y={0} width={fmt(W)} height={fmt(H)} />
            </clipPath>
          </defs>
          <g clipPath={`url(#${ids.clip})`}>
            {imageryShown && terrainId && (
              <image className="tmap-imagery" href={terrainUrl(terrainId, 'texture.jpg')} x={0} y={0} width={fmt(W)}
                height={fmt(H)} preserveAspectRatio="none" />
            )}
            <g className="tmap-layer-terrain" display={show(layers.terrain)}>
              <g opacity={imageryShown ? TERRAIN_OPACITY_OVER_IMAGERY : 1}>{terrainShapes}</g>
              {terrainLabels}
            </g>
            <g className="tmap-layer-elevation" display={show(layers.elevation)}>
              {contours}
              {spotHeights}
              {reliefLabels}
            </g>
            <g className="tmap-layer-grid" display={show(layers.grid)}>{gridLines}</g>
          </g>
          <g className="tmap-layer-grid-labels" display={show(layers.grid)}>{gridLabels}</g>
          <g className="tmap-layer-features" display={show(layers.terrain)}>
            {featureMarks}
            {featureLabels}
          </g>
          <g className="tmap-layer-control-measures" display={show(layers.controlMeasures)}>
            {cmShapes}
            {cmLabels}
          </g>
          <g className="tmap-layer-annotations" display={show(layers.terrain)}>{annotations}</g>
          <g className="tmap-layer-units" display={show(layers.units)}>
            {unitSymbols}
            {unitLabels}
          </g>
          {hasOverlay && <g className="tmap-layer-overlay" display={show(layers.overlay)}>{sketch}</g>}
          {frame}
          {highlight && (
            <g className="tmap-highlight" pointerEvents="none">
              <defs>
                <filter id={ids.highlightBlur} x="-20%" y="-20%" width="140%" height="140%">
                  <feGaussianBlur stdDeviation={fmt(0.22 * 26 * u)} />
                </filter>
                <mask id={ids.highlightMask} maskUnits="userSpaceOnUse" x={fmt(base.x)} y={fmt(base.y)} width={fmt(base.w)} height={fmt(base.h)}>
                  <rect x={fmt(base.x)} y={fmt(base.y)} width={fmt(base.w)} height={fmt(base.h)} fill="white" />
                  <rect x={fmt(highlight.x)} y={fmt(highlight.y)} width={fmt(highlight.w)} height={fmt(highlight.h)}
                    rx={fmt(4 * u)} fill="black" filter={`url(#${ids.highlightBlur})`} />
                </mask>
              </defs>
              <rect className="tmap-dim" x={fmt(base.x)} y={fmt(base.y)} width={fmt(base.w)} height={fmt(base.h)}
                fill={PALETTE.dim} opacity={0.52} mask={`url(#${ids.highlightMask})`} />
              <rect className="tmap-highlight-rect" x={fmt(highlight.x)} y={fmt(highlight.y)} width={fmt(highlight.w)}
                height={fmt(highlight.h)} rx={fmt(4 * u)} fill="none" stroke={PALETTE.accent} strokeWidth={fmt(0.9 * u)}
                strokeDasharray={`${fmt(3 * u)} ${fmt(2 * u)}`} />
            </g>
          )}
        </svg>
        {snowing && <canvas ref={canvasRef} className="tmap-weather" aria-hidden="true" />}
        <div className="tmap-zoom">
          <button type="button" title="Zoom in (Ctrl/⌘ + wheel)" onClick={zoomButton(VIEW.buttonZoomStep)}>+</button>
          <button type="button" title="Zoom out" onClick={zoomButton(1 / VIEW.buttonZoomStep)}>−</button>
          <button type="button" title="Reset view (double-click)" onClick={resetView}>⟲</button>
        </div>
        <div className="tmap-readout" hidden={readout === null}>{readout ?? ''}</div>
        {hover && hoveredUnit && (
          <div className="tmap-tooltip" style={{ left: hover.x, top: hover.y }}>
            <strong>{hoveredUnit.label}</strong>
            {hoveredUnit.note && <div className="note">{hoveredUnit.note}</div>}
            <div className="grid">{gridRef(hoveredUnit.position, map)}</div>
          </div>
        )}
      </div>
      <div className="tmap-layers">
        {available.map((key) => (
          <label key={key} className={`tmap-layer-switch tmap-layer-switch-${key}`}>
            <input
              type="checkbox"
              checked={layers[key]}
              onChange={(e) => {
                const on = e.currentTarget.checked;
                setLayers((s) => ({ ...s, [key]: on }));
              }}
            />
            {LAYER_LABELS[key]}
          </label>
        ))}
      </div>
      <div className="tmap-caption">{caption}</div>
      {imageryShown && meta && (
        <div className="tmap-attribution">
          {`Imagery: ${meta.attribution?.imagery ?? ''} · Elevation: ${meta.attribution?.elevation ?? ''}`}
        </div>
      )}
      <Legend map={map} overlay={overlay} />
    </div>
  );
}
