// The map sheet's drawing layers: what each draws from the map record.

import { render } from '@testing-library/react';
import type { ReactElement } from 'react';
import type { ControlMeasure, TerrainFeature } from '../../src/api/records';
import { POINT_FEATURE_KINDS, TERRAIN_KINDS } from '../../src/api/records';
import { controlMeasureLabels, controlMeasureShapes, objectiveEllipse } from '../../src/map/controlMeasures';
import { frameLayer, scaleBarLabel, scaleBarLength } from '../../src/map/frameLayer';
import { gridLabels, gridLineOffsets } from '../../src/map/gridLayer';
import { pointFeatureMarks } from '../../src/map/pointFeatures';
import { contourLines, isIndexContour, reliefLabels, spotHeightMarks } from '../../src/map/reliefLayer';
import { makeSheet } from '../../src/map/sheet';
import { sortedTerrain, terrainLabels, terrainLineWidth, terrainShapes } from '../../src/map/terrainLayer';
import { haloText } from '../../src/map/text';
import { makeMap } from './fixtures';

function svg(el: ReactElement | null): SVGSVGElement {
  const { container } = render(<svg>{el}</svg>);
  return container.querySelector('svg')!;
}

const tf = (kind: TerrainFeature['kind'], type: 'polygon' | 'polyline', label: string | null = null): TerrainFeature => ({
  kind, geometry: { type, points: [[0, 0], [100, 0], [100, 100]] }, width_m: null, label, label_position: null,
});

describe('scale bar', () => {
  it.each([
    [700, 200, '200 m'],
    [4000, 1000, '1 km'],
    [250, 100, '100 m'],
    [1500, 500, '500 m'],
    [20000, 5000, '5 km'],
    [7000, 2000, '2 km'],
  ])('a map %d m wide gets a bar of %d m labelled %s', (w, len, label) => {
    expect(scaleBarLength(w)).toBe(len);
    expect(scaleBarLabel(len)).toBe(label);
  });

  it('is drawn with its labels at the bar ends, and the frame and north arrow are always there', () => {
    const el = svg(frameLayer(makeSheet(makeMap({ extent_m: { width: 4000, height: 2000 } })), 1));
    expect(el.querySelector('.tmap-scale-label')?.textContent).toBe('1 km');
    expect(el.querySelector('.tmap-frame')?.getAttribute('width')).toBe('4000');
    expect([...el.querySelectorAll('text')].map((t) => t.textContent)).toContain('N');
  });
});

describe('relief', () => {
  it.each([
    [100, false, 10, true],
    [150, false, 10, true],
    [110, false, 10, false],
    [110, true, 10, true],
    [100, false, null, false],
    [100, true, null, true],
  ])('contour %d m (flag %s, interval %s) is an index contour: %s', (elev, flag, interval, idx) => {
    expect(isIndexContour({ elevation_m: elev, points: [], index: flag }, interval)).toBe(idx);
  });

  it('draws index contours 2u wide with their height as a label, others 0.9u', () => {
    const sheet = makeSheet(makeMap({
      elevation: {
        contour_interval_m: 10, flat: null, spot_heights: [{ position: [500, 500], elevation_m: 231, label: '231' }],
        contours: [
          { elevation_m: 100, points: [[0, 0], [500, 0], [1000, 0]], index: false },
          { elevation_m: 110, points: [[0, 100], [1000, 100]], index: false },
        ],
      },
    }));
    const paths = svg(contourLines(sheet)).querySelectorAll('path');
    expect([...paths].map((p) => p.getAttribute('stroke-width'))).toEqual(['4', '1.8']);
    const labels = [...svg(reliefLabels(sheet, 1)).querySelectorAll('text')].map((t) => t.textContent);
    expect(labels).toEqual(['100', '231']);
    expect(svg(spotHeightMarks(sheet)).querySelectorAll('path')).toHaveLength(1);
  });

  it('a map without elevation draws no relief', () => {
    const sheet = makeSheet(makeMap());
    expect(contourLines(sheet)).toBeNull();
    expect(spotHeightMarks(sheet)).toBeNull();
    expect(reliefLabels(sheet, 1)).toBeNull();
  });
});

describe('grid', () => {
  it('includes a line on the far edge within a micrometre tolerance', () => {
    expect(gridLineOffsets(2000.0000005, 1000)).toEqual([0, 1000, 2000]);
    expect(gridLineOffsets(1999.9, 1000)).toEqual([0, 1000]);
  });

  it('labels start at the record and are zero-padded, three digits past 99', () => {
    const sheet = makeSheet(makeMap({ extent_m: { width: 3000, height: 1000 }, grid_labels: { easting_start: 98, northing_start: 7 } }));
    const texts = [...svg(gridLabels(sheet, 1)).querySelectorAll('text')].map((t) => t.textContent);
    // each easting label above and below, each northing label left and right
    expect(texts).toEqual(['98', '98', '99', '99', '100', '100', '101', '101', '07', '07', '08', '08']);
  });
});

describe('terrain', () => {
  it('sorts by draw rank, keeping the authored order of equal ranks; buildings go over roads and woods', () => {
    const terrain = [tf('building', 'polygon', 'B'), tf('road', 'polyline', 'R'), tf('woods', 'polygon', 'W1'),
      tf('orchard', 'polygon', 'O'), tf('crops', 'polygon', 'C'), tf('woods', 'polygon', 'W2')];
    expect(sortedTerrain(terrain).map((f) => f.label)).toEqual(['C', 'W1', 'O', 'W2', 'R', 'B']);
  });

  it('line widths: given width, else the kind default, else 6 m', () => {
    expect(terrainLineWidth({ ...tf('river', 'polyline'), width_m: 40 })).toBe(40);
    expect(terrainLineWidth(tf('river', 'polyline'))).toBe(25);
    expect(terrainLineWidth(tf('woods', 'polyline'))).toBe(6);
  });

  it('draws every kind as an area and as a line, patterns for orchard, marsh and rubble', () => {
    const terrain = TERRAIN_KINDS.flatMap((k) => [tf(k, 'polygon'), tf(k, 'polyline')]);
    const sheet = makeSheet(makeMap({ terrain }));
    const el = svg(terrainShapes(sheet));
    expect(el.querySelectorAll('.tmap-terrain')).toHaveLength(terrain.length);
    const fills = [...el.querySelectorAll('path.tmap-terrain')].map((p) => p.getAttribute('fill'));
    expect(fills).toContain(`url(#${sheet.ids.orchard})`);
    expect(fills).toContain(`url(#${sheet.ids.rubble})`);
    // road: casing under the road line; railway: cross ties; wall: ticks
    expect(el.querySelectorAll('.tmap-terrain-road:not(path) path')).toHaveLength(2);
    expect(el.querySelector('.tmap-terrain-road:not(path) path')?.getAttribute('stroke')).toBe('#a3946c');
    expect(el.querySelector('.tmap-terrain-hedgerow:not(path) path')?.getAttribute('stroke-dasharray')).toBe('0.2 8.8');
  });

  it('labels sit at the label position, else the centroid of an area or the middle of a line', () => {
    const sheet = makeSheet(makeMap({
      terrain: [
        { ...tf('woods', 'polygon', 'Area'), geometry: { type: 'polygon', points: [[0, 0], [300, 0], [300, 300], [0, 300]] } },
        { ...tf('road', 'polyline', 'Line'), geometry: { type: 'polyline', points: [[0, 1000], [400, 1000]] } },
        { ...tf('marsh', 'polygon', 'Placed'), label_position: [10, 20] },
        tf('woods', 'polygon', null),
      ],
    }));
    const pos = [...svg(terrainLabels(sheet, 1)).querySelectorAll('text')].map((t) => [t.textContent, t.getAttribute('x'), t.getAttribute('y')]);
    expect(pos).toEqual([['Area', '150', '1850'], ['Placed', '10', '1980'], ['Line', '200', '1000']]);
  });
});

describe('point features', () => {
  it('draws a mark for every kind, turned by its rotation', () => {
    const features = POINT_FEATURE_KINDS.map((kind, i) => ({ kind, position: [100 * i, 100] as [number, number], rotation_deg: i === 0 ? 30 : 0, label: null }));
    const el = svg(pointFeatureMarks(makeSheet(makeMap({ features }))));
    const groups = el.querySelectorAll('.tmap-feature');
    expect(groups).toHaveLength(POINT_FEATURE_KINDS.length);
    groups.forEach((g) => expect(g.children.length).toBeGreaterThan(0));
    expect(groups[0].getAttribute('transform')).toBe('translate(0 1900) rotate(30)');
    expect(groups[1].getAttribute('transform')).toBe('translate(100 1900)');
  });
});

describe('control measures', () => {
  const cm = (kind: ControlMeasure['kind'], points: [number, number][]): ControlMeasure => ({
    kind, geometry: { type: points.length === 1 ? 'point' : 'polyline', points }, label: kind.toUpperCase(),
  });

  it('a line measure with a single point is not drawn; an objective with one point is 45u × 30u', () => {
    const sheet = makeSheet(makeMap({ control_measures: [cm('phase_line', [[10, 10]]), cm('objective', [[500, 500]])] }));
    const el = svg(controlMeasureShapes(sheet));
    expect(el.querySelector('.tmap-cm-phase_line')).toBeNull();
    const ell = el.querySelector('ellipse.tmap-cm-objective')!;
    expect([ell.getAttribute('rx'), ell.getAttribute('ry')]).toEqual(['90', '60']);
    expect(objectiveEllipse([[0, 0], [400, 100]], 2)).toEqual({ cx: 200, cy: 50, rx: 200, ry: 60 });
  });

  it('draws every kind, a phase line with boxed labels at both ends', () => {
    const line: [number, number][] = [[100, 100], [600, 200], [900, 600]];
    const kinds: ControlMeasure['kind'][] = ['phase_line', 'objective', 'axis_of_advance', 'direction_of_attack',
      'target_reference', 'checkpoint', 'battle_position', 'engagement_area', 'obstacle_mines', 'obstacle_wire',
      'route', 'boundary', 'support_by_fire'];
    const sheet = makeSheet(makeMap({ control_measures: kinds.map((k) => cm(k, line)) }));
    const shapes = svg(controlMeasureShapes(sheet));
    for (const k of kinds) expect(shapes.querySelector(`.tmap-cm-${k}`), k).not.toBeNull();
    const labels = svg(controlMeasureLabels(sheet, 1));
    expect(labels.querySelectorAll('.tmap-boxed')).toHaveLength(2);
    expect(labels.querySelectorAll('text')).toHaveLength(kinds.length + 1);
  });
});

describe('text primitives', () => {
  it('halo text scales with the label scale and has a paper halo 0.22 of its size', () => {
    const t = svg(haloText(1, 0, 0, 'Hill', { size: 20, ls: 0.5 })).querySelector('text')!;
    expect(t.getAttribute('font-size')).toBe('10');
    expect(t.getAttribute('stroke-width')).toBe('2.2');
    expect(t.getAttribute('stroke')).toBe('#f4f1e8');
    expect(t.getAttribute('paint-order')).toBe('stroke');
  });
});
