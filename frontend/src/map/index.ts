// Tactical map — public interface for the screens.
//
//   import { TacticalMapView, type TacticalMapHandle } from '../map';
//
//   const mapRef = useRef<TacticalMapHandle>(null);
//   <TacticalMapView map={brief.map} overlay={result.overlay} ref={mapRef} />
//   mapRef.current?.frameRect({ x: 1200, y: 800, w: 600, h: 400 }, { dimOutside: true });
//
// <TacticalMapView> props:
//   map               TacticalMap, required. What to draw. A map with a new extent resets the view.
//   overlay           PlayerOverlay | null (default null). The player's sketch, drawn on top in the sketch
//                     style; with at least one element the map offers an "Overlay" switch and a
//                     "your sketch" legend entry.
//   initialView       MapRect | null (default null). Map rectangle (x, y = south-west corner in metres from
//                     the map's south-west corner; w, h in metres) framed when the map first shows; later
//                     changes alone do not move the view.
//   weather           'none' | 'snow' (default 'none'). Falling snow over the stage.
//   weatherIntensity  number (default 0), meaningful 0..1. Snow shows only when > 0.
//   ref               Ref<TacticalMapHandle>: frameRect(rect: MapRect, { dimOutside?: boolean,
//                     duration?: seconds = 0.42 }) animates to a rectangle (dimming the rest when asked);
//                     resetView() removes the highlight and returns to the whole map.
//
// The component renders: the stage (drawing with zoom buttons, grid-reference read-out under the pointer,
// unit tooltip), the layer switches, the caption, the imagery attribution (maps bound to a terrain pack,
// while the imagery shows) and the collapsible legend. Pan by dragging, zoom with Ctrl/⌘ + wheel or the
// buttons, double-click to reset. Clicks and keys on the map have no effect.
//
// warmMapDrawing() draws a small sample map once, out of sight, when the page is next idle, so that the
// first real map does not pay for first use (call it after loading this module ahead of need).
//
// gridRef(point, map) gives the six-figure "GRID 482 287" text of a map point, identical to the judge's;
// nearestNamedFeature(point, map, radius = 300) the label of the nearest named feature, or null.

export { TacticalMapView, LAYER_LABELS } from './TacticalMapView';
export { warmMapDrawing } from './drawingWarmup';
export type { TacticalMapProps, TacticalMapHandle, FrameRectOptions, Weather, LayerKey } from './TacticalMapView';
export type { MapRect, ViewBox } from './viewport';
export { gridRef, nearestNamedFeature, DEFAULT_NAMED_FEATURE_RADIUS_M } from './gridref';
export { symbolCode } from './symbols';
export { elementSeed } from './seed';
export { loadTerrainMeta, terrainUrl, type TerrainMeta } from './terrainMeta';
export { PALETTE, AFFILIATION_STYLES, TERRAIN_STYLES } from './constants';
