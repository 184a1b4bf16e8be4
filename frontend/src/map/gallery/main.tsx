// Development gallery of the tactical map (gallery.html, not part of the application's navigation).
// With ?bench=synthetic or ?bench=<url of a scenario or map JSON> it offers window.runBench, which shows
// that one map and reports how long building and first painting it took (bench/map-render.mjs).

import '@fontsource/saira-condensed/400.css';
import '@fontsource/saira-condensed/700.css';
import '@fontsource/overpass-mono/400.css';
import { StrictMode, useRef } from 'react';
import { createRoot } from 'react-dom/client';
import { flushSync } from 'react-dom';
import type { TacticalMap } from '../../api/records';
import { TacticalMapView, warmMapDrawing, type TacticalMapHandle } from '..';
import { galleryOverlay, measuresMap, overlayMap, packMap, terrainMap, unitsMap, type GalleryEntry } from './galleryMaps';
import { syntheticMap } from '../syntheticMap';

const ENTRIES: GalleryEntry[] = [
  { id: 'terrain', title: 'Terrain, point features and relief', map: terrainMap },
  { id: 'measures', title: 'Control measures', map: measuresMap },
  { id: 'units', title: 'Units', map: unitsMap },
  { id: 'overlay', title: 'Overlay sketch', map: overlayMap, overlay: galleryOverlay },
  { id: 'pack', title: 'Terrain pack with snow', map: packMap, weather: 'snow', weatherIntensity: 0.85 },
  { id: 'synthetic', title: 'Synthetic 200-item map', map: syntheticMap() },
];

function Entry({ entry }: { entry: GalleryEntry }) {
  const ref = useRef<TacticalMapHandle>(null);
  return (
    <section className="gallery-entry" data-map={entry.id} style={{ margin: '24px 0 40px' }}>
      <h2 style={{ font: '600 18px sans-serif' }}>{entry.title}</h2>
      {entry.id === 'overlay' && (
        <p>
          <button type="button" data-action="frame" onClick={() => ref.current?.frameRect({ x: 1200, y: 800, w: 500, h: 450 }, { dimOutside: true })}>
            Frame the wood
          </button>{' '}
          <button type="button" data-action="reset" onClick={() => ref.current?.resetView()}>Reset</button>
        </p>
      )}
      <TacticalMapView
        ref={ref}
        map={entry.map}
        overlay={entry.overlay ?? null}
        weather={entry.weather ?? 'none'}
        weatherIntensity={entry.weatherIntensity ?? 0}
      />
    </section>
  );
}

function Gallery() {
  return (
    <main style={{ maxWidth: 1100, margin: '0 auto', padding: 16, background: '#ebe7da' }}>
      <h1 style={{ font: '700 24px sans-serif' }}>Tactical map gallery</h1>
      {ENTRIES.map((e) => <Entry key={e.id} entry={e} />)}
    </main>
  );
}

declare global {
  interface Window {
    /** Present with ?bench=…: shows the map and times its build and first paint. */
    runBench?: () => Promise<BenchResult>;
    /** Present with ?bench=…: the idle-time drawing warm-up the application runs once the map code is in. */
    benchIdle?: () => void;
    /** Present with ?bench=…: renders and removes the map once, so that runBench measures a later map. */
    benchWarmup?: () => Promise<void>;
  }
}

interface BenchResult {
  buildMs: number;
  paintMs: number;
  items: number;
  description: string;
}

function countItems(map: TacticalMap): number {
  return (map.terrain?.length ?? 0) + (map.features?.length ?? 0) + (map.units?.length ?? 0)
    + (map.control_measures?.length ?? 0) + (map.annotations?.length ?? 0) + (map.elevation?.contours?.length ?? 0)
    + (map.elevation?.spot_heights?.length ?? 0);
}

async function loadBenchMap(source: string): Promise<TacticalMap> {
  if (source === 'synthetic') return syntheticMap();
  const res = await fetch(source);
  if (!res.ok) throw new Error(`${source}: HTTP ${res.status}`);
  const data = await res.json();
  return data.map ?? data;
}

const afterPaint = () => new Promise<void>((r) => requestAnimationFrame(() => setTimeout(r, 0)));

const benchView = (m: TacticalMap) => <main style={{ width: 1000 }}><TacticalMapView map={m} /></main>;

/** Renders the map once into a scratch root and removes it: library tables and compiled code get ready. */
async function benchWarmup(map: TacticalMap): Promise<void> {
  const scratch = document.createElement('div');
  document.body.appendChild(scratch);
  const first = createRoot(scratch);
  flushSync(() => first.render(benchView(structuredClone(map))));
  await afterPaint();
  first.unmount();
  scratch.remove();
}

async function runBench(map: TacticalMap, root: HTMLElement): Promise<BenchResult> {
  const reactRoot = createRoot(root);
  const t0 = performance.now();
  flushSync(() => reactRoot.render(benchView(map)));
  const t1 = performance.now();
  await afterPaint();
  const t2 = performance.now();
  return { buildMs: t1 - t0, paintMs: t2 - t0, items: countItems(map), description: map.description };
}

const root = document.getElementById('root')!;
const source = new URLSearchParams(location.search).get('bench');
if (source) {
  // The map is fetched before the functions appear, so the measured span holds no network wait.
  void loadBenchMap(source).then((map) => {
    window.benchIdle = () => warmMapDrawing();
    window.benchWarmup = () => benchWarmup(map);
    window.runBench = () => runBench(map, root);
  });
}
else createRoot(root).render(<StrictMode><Gallery /></StrictMode>);
