// The first map a page draws pays for everything being new: the drawing code runs unoptimised, the symbol
// renderer fills its tables, the browser meets every style, pattern and text face for the first time. A
// small map with one of each kind, drawn once out of sight while the page is idle, pays that in advance,
// so the first real map draws at the speed of later ones. The screens call this after loading the map
// code ahead of need.

import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { CONTROL_MEASURE_KINDS, POINT_FEATURE_KINDS, TERRAIN_KINDS, UNIT_ROLES } from '../api/records';
import { syntheticMap } from './syntheticMap';
import { TacticalMapView } from './TacticalMapView';

type IdleFn = (cb: () => void, o?: { timeout: number }) => number;

const ONE_OF_EACH = {
  terrain: TERRAIN_KINDS.length,
  contours: 3,
  features: POINT_FEATURE_KINDS.length,
  units: Math.max(UNIT_ROLES.length, 16),
  control_measures: CONTROL_MEASURE_KINDS.length,
  annotations: 2,
};

// Drawn a few times, each in its own idle slot: the engine optimises code that has run repeatedly, and no
// single slot grows long enough to hold up a click.
const PASSES = 3;
const IDLE_FALLBACK_MS = 300;

let started = false;

function drawOnceOutOfSight(): void {
  const host = document.createElement('div');
  host.setAttribute('aria-hidden', 'true');
  host.inert = true;
  host.style.cssText = 'position:absolute;left:-10000px;top:0;width:640px;visibility:hidden;pointer-events:none';
  document.body.appendChild(host);
  const root = createRoot(host);
  try {
    flushSync(() => root.render(<TacticalMapView map={syntheticMap(11, ONE_OF_EACH)} />));
    // Reading a size makes the browser match styles and lay the drawing out now, in this idle slot.
    void host.getBoundingClientRect();
  } finally {
    setTimeout(() => {
      root.unmount();
      host.remove();
    }, 0);
  }
}

/** Once per page, in idle time: draws a sample map out of sight a few times, removing it each time. */
export function warmMapDrawing(): void {
  if (started) return;
  started = true;
  if (typeof document === 'undefined') return;
  // Engines without idle callbacks (some WebKit builds) get a plain timer instead.
  const idle: IdleFn =
    (globalThis as { requestIdleCallback?: IdleFn }).requestIdleCallback?.bind(globalThis) ??
    ((callback) => window.setTimeout(callback, IDLE_FALLBACK_MS));
  let left = PASSES;
  const pass = () => {
    // The page may have gone in the meantime (a test environment torn down, a document unloading).
    if (typeof document === 'undefined' || !document.body) return;
    drawOnceOutOfSight();
    left -= 1;
    if (left > 0) idle(pass, { timeout: 4000 });
  };
  idle(pass, { timeout: 4000 });
}
