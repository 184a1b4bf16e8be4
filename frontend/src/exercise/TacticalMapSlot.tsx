import { lazy, Suspense } from 'react';
import type { PlayerOverlay, TacticalMap } from '../api/records';

// The map code (symbol renderer included) is most of the interface's weight and is not needed to pick a
// scenario, so it is its own chunk: fetched in idle time once the list is up, and on demand otherwise.
const loadMapModule = () => import('../map');
const TacticalMapView = lazy(() => loadMapModule().then((module) => ({ default: module.TacticalMapView })));

/** Fetches the map chunk ahead of need, when the browser is idle, and has it draw a sample out of sight. */
export function preloadTacticalMap(): void {
  const start = () =>
    void loadMapModule().then(
      (module) => module.warmMapDrawing(),
      () => undefined,
    );
  if (typeof window.requestIdleCallback === 'function') window.requestIdleCallback(start, { timeout: 2000 });
  else setTimeout(start, 200);
}

/** The read-only tactical map as the exercise screens show it: no weather, the whole sheet first. */
export function TacticalMapSlot({ map, overlay }: { map: TacticalMap; overlay: PlayerOverlay | null }) {
  const { width, height } = map.extent_m;
  return (
    <Suspense fallback={<div className="tmap-pending" style={{ aspectRatio: `${width} / ${height}` }} />}>
      <TacticalMapView map={map} overlay={overlay} />
    </Suspense>
  );
}
