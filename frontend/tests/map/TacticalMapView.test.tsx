// The map component: layer switches, read-out, tooltip, imagery, framing, zoom limits, and the fast path
// (pan, wheel zoom and animations never rebuild the drawing layers).

import { act, fireEvent, render, screen } from '@testing-library/react';
import { createRef } from 'react';
import type { TacticalMap } from '../../src/api/records';
import { TacticalMapView, type TacticalMapHandle } from '../../src/map';
import { clearTerrainMetaCache } from '../../src/map/terrainMeta';
import { makeMap, makeUnit } from './fixtures';

const builds = vi.hoisted(() => ({} as Record<string, number>));

vi.mock('../../src/map/layers', async (importOriginal) => {
  const orig = (await importOriginal()) as Record<string, (...a: unknown[]) => unknown>;
  const counted: Record<string, unknown> = {};
  for (const [name, fn] of Object.entries(orig)) {
    counted[name] = (...args: unknown[]) => {
      builds[name] = (builds[name] ?? 0) + 1;
      return fn(...args);
    };
  }
  return counted;
});

const SHAPE_LAYERS = ['terrainPatterns', 'terrainShapes', 'contourLines', 'spotHeightMarks', 'gridLines',
  'pointFeatureMarks', 'controlMeasureShapes', 'unitSymbols'];
const TEXT_LAYERS = ['terrainLabels', 'reliefLabels', 'gridLabels', 'pointFeatureLabels', 'controlMeasureLabels',
  'annotationTexts', 'unitLabels', 'sketchLayer', 'frameLayer'];

function richMap(over: Partial<TacticalMap> = {}): TacticalMap {
  return makeMap({
    terrain: [{ kind: 'woods', geometry: { type: 'polygon', points: [[100, 100], [600, 100], [600, 500]] }, width_m: null, label: 'Big Wood', label_position: null }],
    elevation: { contour_interval_m: 10, contours: [{ elevation_m: 100, points: [[0, 900], [2000, 950]], index: false }], spot_heights: [], flat: null },
    features: [{ kind: 'bridge', position: [900, 900], rotation_deg: 0, label: 'Br' }],
    units: [makeUnit({ label: '1st Plt', note: 'dug in', position: [1000, 1000] })],
    control_measures: [{ kind: 'phase_line', geometry: { type: 'polyline', points: [[0, 1500], [2000, 1500]] }, label: 'PL A' }],
    annotations: [{ position: [300, 1800], text: 'steep', size: 'small' }],
    ...over,
  });
}

// The drawing is 1052 px square on screen: 0.5 px per metre of the 2104 m base view.
function mount(map: TacticalMap, props: Partial<Parameters<typeof TacticalMapView>[0]> = {}) {
  const ref = createRef<TacticalMapHandle>();
  const utils = render(<TacticalMapView map={map} ref={ref} {...props} />);
  const svg = utils.container.querySelector('svg.tmap-svg') as SVGSVGElement;
  vi.spyOn(svg, 'getBoundingClientRect').mockReturnValue({ left: 0, top: 0, width: 1052, height: 1052, right: 1052, bottom: 1052, x: 0, y: 0, toJSON: () => ({}) } as DOMRect);
  const viewBox = () => svg.getAttribute('viewBox')!.split(' ').map(Number);
  return { ...utils, ref, svg, viewBox };
}

// Width of the view framing a 300 m square on the 2000 m test map: 300 × 1.12.
const frameWidth = 336;

function setReducedMotion(on: boolean) {
  window.matchMedia = ((q: string) => ({ matches: on && q.includes('reduce'), media: q, addEventListener() {}, removeEventListener() {} })) as unknown as typeof window.matchMedia;
}

beforeEach(() => {
  for (const k of Object.keys(builds)) delete builds[k];
  clearTerrainMetaCache();
  setReducedMotion(false);
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('fast path', () => {
  it('pan, wheel zoom and animations never rebuild the layers; a zoom commit rebuilds only the text once', () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'requestAnimationFrame', 'cancelAnimationFrame', 'performance'] });
    const overlay = { elements: [{ kind: 'text' as const, points: [[500, 500]] as [number, number][], label: 'here' }] };
    const { svg, viewBox } = mount(richMap(), { overlay });
    for (const name of [...SHAPE_LAYERS, ...TEXT_LAYERS]) expect(builds[name], name).toBe(1);

    // Wheel zoom with Ctrl: the picture moves by a transform; the view box waits for the commit.
    fireEvent.wheel(svg, { deltaY: -300, ctrlKey: true, clientX: 526, clientY: 526 });
    fireEvent.wheel(svg, { deltaY: -300, ctrlKey: true, clientX: 526, clientY: 526 });
    expect(svg.style.transform).toMatch(/scale\(/);
    expect(svg.style.willChange).toBe('transform'); // its own layer only while a gesture runs
    expect(viewBox()).toEqual([-52, -52, 2104, 2104]);
    act(() => vi.advanceTimersByTime(100));
    expect(viewBox()).toEqual([-52, -52, 2104, 2104]);
    act(() => vi.advanceTimersByTime(100));
    const zoomed = viewBox();
    expect(zoomed[2]).toBeCloseTo(2104 / Math.exp(2 * 300 * 0.0022), 6);
    expect(svg.style.transform).toBe('');
    expect(svg.style.willChange).toBe('');
    for (const name of SHAPE_LAYERS) expect(builds[name], name).toBe(1);
    for (const name of TEXT_LAYERS) expect(builds[name], name).toBe(2);

    // Drag to pan: only the committed view box changes at the end.
    fireEvent.pointerDown(svg, { button: 0, pointerId: 1, clientX: 500, clientY: 500 });
    for (let i = 1; i <= 10; i += 1) fireEvent.pointerMove(svg, { pointerId: 1, clientX: 500 - 10 * i, clientY: 500 - 5 * i });
    expect(viewBox()).toEqual(zoomed);
    fireEvent.pointerUp(svg, { pointerId: 1, clientX: 400, clientY: 450 });
    const panned = viewBox();
    // 100 px at the start scale moves the view by 100 × view width / element width metres
    expect(panned[0]).toBeCloseTo(zoomed[0] + (100 * zoomed[2]) / 1052, 6);
    expect(panned[1]).toBeCloseTo(zoomed[1] + (50 * zoomed[3]) / 1052, 6);

    // An animated reset runs frame by frame through the transform, then commits once.
    fireEvent.click(screen.getByTitle('Reset view (double-click)'));
    act(() => vi.advanceTimersByTime(200));
    expect(svg.style.transform).toMatch(/translate/);
    expect(viewBox()).toEqual(panned);
    act(() => vi.advanceTimersByTime(400));
    expect(viewBox()).toEqual([-52, -52, 2104, 2104]);

    // Layer switches show and hide, they do not rebuild.
    fireEvent.click(screen.getByLabelText('Units'));
    fireEvent.click(screen.getByLabelText('Units'));
    for (const name of SHAPE_LAYERS) expect(builds[name], name).toBe(1);
    for (const name of TEXT_LAYERS) expect(builds[name], name).toBe(3);
  });

  it('a press that stops an animation half-way commits the view shown at that moment', () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'requestAnimationFrame', 'cancelAnimationFrame', 'performance'] });
    const { svg, viewBox, ref } = mount(richMap());
    act(() => ref.current!.frameRect({ x: 800, y: 800, w: 300, h: 300 }));
    act(() => vi.advanceTimersByTime(150));
    expect(svg.style.transform).toMatch(/scale/);
    fireEvent.pointerDown(svg, { button: 0, pointerId: 7, clientX: 500, clientY: 500 });
    fireEvent.pointerUp(svg, { pointerId: 7, clientX: 500, clientY: 500 });
    const v = viewBox();
    expect(v[2]).toBeLessThan(2104);
    expect(v[2]).toBeGreaterThan(frameWidth);
    expect(svg.style.transform).toBe('');
    act(() => vi.advanceTimersByTime(1000));
    expect(viewBox()).toEqual(v);
  });

  it('the wheel without Ctrl or ⌘ does not zoom', () => {
    vi.useFakeTimers();
    const { svg, viewBox } = mount(richMap());
    const ev = fireEvent.wheel(svg, { deltaY: -300, clientX: 526, clientY: 526 });
    expect(ev).toBe(true); // default not prevented: the page scrolls
    act(() => vi.advanceTimersByTime(500));
    expect(viewBox()).toEqual([-52, -52, 2104, 2104]);
    expect(svg.style.transform).toBe('');
  });

  it('a press and release moving no more than 4 px does not pan', () => {
    setReducedMotion(true);
    const { svg, viewBox, ref } = mount(richMap());
    act(() => ref.current!.frameRect({ x: 800, y: 800, w: 300, h: 300 }));
    const before = viewBox();
    fireEvent.pointerDown(svg, { button: 0, pointerId: 3, clientX: 500, clientY: 500 });
    fireEvent.pointerMove(svg, { pointerId: 3, clientX: 503, clientY: 502 });
    fireEvent.pointerUp(svg, { pointerId: 3, clientX: 503, clientY: 502 });
    expect(viewBox()).toEqual(before);
    expect(svg.style.transform).toBe('');
    fireEvent.pointerDown(svg, { button: 0, pointerId: 4, clientX: 500, clientY: 500 });
    fireEvent.pointerMove(svg, { pointerId: 4, clientX: 505, clientY: 500 });
    fireEvent.pointerUp(svg, { pointerId: 4, clientX: 505, clientY: 500 });
    expect(viewBox()[0]).toBeLessThan(before[0]);
  });
});

describe('zoom limits and framing', () => {
  it('buttons zoom in to eight times the base view and out to the base view, never beyond', () => {
    setReducedMotion(true);
    const { viewBox } = mount(richMap());
    for (let i = 0; i < 12; i += 1) fireEvent.click(screen.getByTitle('Zoom in (Ctrl/⌘ + wheel)'));
    expect(viewBox()[2]).toBeCloseTo(263, 9);
    for (let i = 0; i < 12; i += 1) fireEvent.click(screen.getByTitle('Zoom out'));
    expect(viewBox()).toEqual([-52, -52, 2104, 2104]);
  });

  it('with reduced motion, framing jumps at once and dims the outside; reset clears the highlight', () => {
    setReducedMotion(true);
    const { ref, viewBox, container } = mount(richMap());
    act(() => ref.current!.frameRect({ x: 500, y: 500, w: 1000, h: 500 }, { dimOutside: true }));
    const v = viewBox();
    expect(v[2]).toBeCloseTo(1120, 9);
    expect(container.querySelector('.tmap-highlight-rect')?.getAttribute('width')).toBe('1000');
    act(() => ref.current!.resetView());
    expect(viewBox()).toEqual([-52, -52, 2104, 2104]);
    expect(container.querySelector('.tmap-highlight')).toBeNull();
  });

  it('starts at the framed initial view; a new initial view alone does not move it, a new map does', () => {
    const map = richMap();
    const { viewBox, rerender } = mount(map, { initialView: { x: 0, y: 0, w: 100, h: 100 } });
    expect(viewBox()[2]).toBeCloseTo(263, 9);
    rerender(<TacticalMapView map={map} initialView={{ x: 0, y: 0, w: 2000, h: 2000 }} />);
    expect(viewBox()[2]).toBeCloseTo(263, 9);
    rerender(<TacticalMapView map={richMap({ extent_m: { width: 1000, height: 1000 } })} initialView={null} />);
    expect(viewBox()).toEqual([-26, -26, 1052, 1052]);
  });
});

describe('pointer read-outs', () => {
  it('shows the grid reference inside the map and hides it in the margin and off the stage', () => {
    const { svg, container } = mount(richMap());
    const readout = container.querySelector('.tmap-readout') as HTMLElement;
    expect(readout.hidden).toBe(true);
    fireEvent.pointerMove(svg, { clientX: 526 + 250, clientY: 526 - 140 }); // map (1500, 1280)
    expect(readout.hidden).toBe(false);
    expect(readout.textContent).toBe('GRID 465 282');
    fireEvent.pointerMove(svg, { clientX: 10, clientY: 10 }); // margin
    expect(readout.hidden).toBe(true);
    fireEvent.pointerMove(svg, { clientX: 526, clientY: 526 });
    fireEvent.pointerLeave(container.querySelector('.tmap-stage')!);
    expect(readout.hidden).toBe(true);
  });

  it('shows a unit tooltip with label, note and grid reference 14 px from the pointer', () => {
    const { container } = mount(richMap());
    const hit = container.querySelector('[data-unit="0"]')!;
    fireEvent.pointerMove(hit, { clientX: 526, clientY: 526 });
    const tip = container.querySelector('.tmap-tooltip') as HTMLElement;
    expect(tip.querySelector('strong')?.textContent).toBe('1st Plt');
    expect(tip.textContent).toContain('dug in');
    expect(tip.querySelector('.grid')?.textContent).toBe('GRID 460 280');
    expect([tip.style.left, tip.style.top]).toEqual(['540px', '540px']);
    fireEvent.pointerMove(container.querySelector('svg')!, { clientX: 5, clientY: 5 });
    expect(container.querySelector('.tmap-tooltip')).toBeNull();
  });
});

describe('layer switches, caption and imagery', () => {
  const switches = (c: HTMLElement) => [...c.querySelectorAll('.tmap-layers label')].map((l) => l.textContent);

  it('offers Imagery only for a pack-bound map and Overlay only for a sketch with elements', () => {
    const plain = mount(richMap(), { overlay: { elements: [] } });
    expect(switches(plain.container)).toEqual(['Terrain', 'Elevation', 'Units', 'Control measures', 'Grid']);
    plain.unmount();
    vi.stubGlobal('fetch', vi.fn(async () => ({ ok: false, status: 404 })));
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const bound = mount(richMap({ real_world: { terrain_id: 'nowhere', caption: null } }), {
      overlay: { elements: [{ kind: 'text', points: [[1, 1]], label: 'x' }] },
    });
    expect(switches(bound.container)).toEqual(['Imagery', 'Terrain', 'Elevation', 'Units', 'Control measures', 'Grid', 'Overlay']);
  });

  it('hides a layer group when its switch is off', () => {
    const { container } = mount(richMap());
    const units = container.querySelector('.tmap-layer-units')!;
    expect(units.getAttribute('display')).toBeNull();
    fireEvent.click(screen.getByLabelText('Units'));
    expect(units.getAttribute('display')).toBe('none');
  });

  it('draws the backdrop, dims the terrain and credits the pack once its metadata loads', async () => {
    const fetchFn = vi.fn(async () => ({ ok: true, status: 200, json: async () => ({ attribution: { imagery: 'Esri', elevation: 'AWS Terrain' } }) }));
    vi.stubGlobal('fetch', fetchFn);
    const { container } = mount(richMap({ real_world: { terrain_id: 'toktong-pass', caption: '(real ground)' } }));
    expect(await screen.findByText('Imagery: Esri · Elevation: AWS Terrain')).toBeInTheDocument();
    expect(container.querySelector('image.tmap-imagery')?.getAttribute('href')).toBe('terrain/toktong-pass/texture.jpg');
    expect(container.querySelector('.tmap-terrain-shapes')?.parentElement?.getAttribute('opacity')).toBe('0.35');
    expect(container.querySelector('.tmap-caption')?.textContent).toBe('Test ground (real ground)');
    fireEvent.click(screen.getByLabelText('Imagery'));
    expect(container.querySelector('image.tmap-imagery')).toBeNull();
    expect(container.querySelector('.tmap-attribution')).toBeNull();
    expect(container.querySelector('.tmap-terrain-shapes')?.parentElement?.getAttribute('opacity')).toBe('1');
  });

  it('keeps the switch but shows no backdrop when the metadata fails, and logs the failure', async () => {
    vi.stubGlobal('fetch', vi.fn(async () => ({ ok: false, status: 404 })));
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { container } = mount(richMap({ real_world: { terrain_id: 'ntc-whale-gap', caption: null } }));
    await vi.waitFor(() => expect(log).toHaveBeenCalled(), { timeout: 10_000 });
    expect(String(log.mock.calls[0][0])).toContain('terrain meta ntc-whale-gap: HTTP 404');
    expect(screen.getByLabelText('Imagery')).toBeInTheDocument();
    expect(container.querySelector('image')).toBeNull();
    expect(container.querySelector('.tmap-attribution')).toBeNull();
    log.mockRestore();
  });

  it('the stage takes focus and the drawing is an image labelled with the map description', () => {
    const { container } = mount(richMap());
    expect(container.querySelector('.tmap-stage')?.getAttribute('tabindex')).toBe('0');
    expect(screen.getByRole('img', { name: 'Test ground' })).toBeInTheDocument();
  });
});
