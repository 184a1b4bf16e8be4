// The overlay sketch: seeds, element geometry and the drawing of every element kind.

import { render } from '@testing-library/react';
import type { OverlayElement, PlayerOverlay } from '../../src/api/records';
import { elementSeed, fnv1a32, seedText } from '../../src/map/seed';
import { makeSheet } from '../../src/map/sheet';
import { findMovedUnit, positionRadii, sketchLayer } from '../../src/map/sketchLayer';
import { makeMap, makeUnit } from './fixtures';

const el = (kind: OverlayElement['kind'], points: [number, number][], label: string | null = null): OverlayElement => ({ kind, points, label });

describe('element seeds', () => {
  it.each([
    ['', 2166136261],
    ['a', 3826002220],
    ['foobar', 3214735720],
    // Ω is one UTF-16 code unit, the emoji two (a surrogate pair)
    ['unit_move|Ω😀|1,2', 613720798],
  ])('FNV-1a of %j', (text, hash) => {
    expect(fnv1a32(text)).toBe(hash);
  });

  it('hashes kind|label|points in shortest decimal form and maps into 1..2147483646', () => {
    const e = el('axis', [[100, 200.5], [0.1, -3]]);
    expect(seedText(e)).toBe('axis||100,200.5;0.1,-3');
    expect(elementSeed(e)).toBe(548413989);
    expect(elementSeed(el('unit_move', [[1, 2]], 'Ω😀'))).toBe(613720799);
  });
});

describe('element geometry', () => {
  it.each([
    ['one point: 40u', [[0, 0]], 80, 52],
    ['second point 5u away: at least 12u', [[0, 0], [10, 0]], 24, 15.6],
    ['second point far away: the distance', [[0, 0], [300, 400]], 500, 325],
  ] as const)('position radii, %s', (_, points, rx, ry) => {
    const r = positionRadii(el('position', points.map((p) => [p[0], p[1]])), 2);
    expect(r.rx).toBeCloseTo(rx, 9);
    expect(r.ry).toBeCloseTo(ry, 9);
  });

  it('a planned move finds the first unit by label or id', () => {
    const map = makeMap({
      units: [makeUnit({ id: 'a1', label: 'Alpha' }), makeUnit({ id: 'Alpha', label: 'Bravo' }), makeUnit({ id: 'c3', label: 'Alpha' })],
    });
    expect(findMovedUnit(map, 'Alpha')?.id).toBe('a1');
    expect(findMovedUnit(map, 'c3')?.label).toBe('Alpha');
    expect(findMovedUnit(map, 'Bravo')?.id).toBe('Alpha');
    expect(findMovedUnit(map, 'nobody')).toBeNull();
    expect(findMovedUnit(map, null)).toBeNull();
  });
});

describe('sketch layer', () => {
  const map = makeMap({ units: [makeUnit({ id: 'p1', label: '1st Plt', position: [400, 400] })] });
  const sheet = makeSheet(map);
  const draw = (overlay: PlayerOverlay | null) => render(<svg>{sketchLayer(sheet, overlay, 1)}</svg>).container;

  it('draws nothing for no overlay or an empty one', () => {
    expect(sketchLayer(sheet, null, 1)).toBeNull();
    expect(sketchLayer(sheet, { elements: [] }, 1)).toBeNull();
  });

  it('draws every kind; one-point axes and phase lines and pointless elements draw nothing', () => {
    const overlay: PlayerOverlay = {
      elements: [
        el('unit_marker', [[100, 100]], 'Res'),
        el('axis', [[100, 100], [600, 500]], 'AXIS GOLD'),
        el('phase_line', [[0, 900], [1200, 900]], 'PL RED'),
        el('position', [[800, 800], [900, 800]], 'BP 1'),
        el('target_ref', [[1500, 1500]], 'TRP 1'),
        el('text', [[300, 1700]], 'hold here'),
        el('unit_move', [[1200, 1200]], '1st Plt'),
        el('unit_move', [[1300, 300]], 'nobody'),
        el('axis', [[5, 5]], 'short'),
        el('phase_line', [[5, 5]], null),
        el('text', [], 'lost'),
      ],
    };
    const c = draw(overlay);
    const kinds = [...c.querySelectorAll('.tmap-sketch-el')].map((g) => g.getAttribute('class')!.split(' ')[1]);
    expect(kinds).toEqual(['tmap-sketch-unit_marker', 'tmap-sketch-axis', 'tmap-sketch-phase_line', 'tmap-sketch-position',
      'tmap-sketch-target_ref', 'tmap-sketch-text', 'tmap-sketch-unit_move', 'tmap-sketch-unit_move']);
    const texts = [...c.querySelectorAll('text')].map((t) => t.textContent);
    expect(texts).toEqual(expect.arrayContaining(['Res', 'AXIS GOLD', 'PL RED', 'BP 1', 'TRP 1', 'hold here', '1st Plt (planned)', 'nobody (planned)']));
    expect(texts.filter((t) => t === 'PL RED')).toHaveLength(2);
    const moves = c.querySelectorAll('.tmap-sketch-unit_move');
    // found: a ghost of the unit at 0.7 opacity; not found: only the filled dashed ring
    expect(moves[0].querySelector('.tmap-unit-ghost')?.getAttribute('opacity')).toBe('0.7');
    expect(moves[0].querySelector('.tmap-unit-ghost [data-unit]')).toBeNull();
    expect(moves[1].querySelector('.tmap-unit-ghost')).toBeNull();
    expect(moves[1].querySelector('ellipse')?.getAttribute('fill-opacity')).toBe('0.05');
    expect(c.querySelector('.tmap-sketch')?.getAttribute('opacity')).toBe('0.92');
  });

  it('wobbles identically on every drawing of the same overlay, and differently for other content', () => {
    const a: PlayerOverlay = { elements: [el('axis', [[100, 100], [900, 700]], 'A'), el('target_ref', [[50, 50]], null)] };
    const b: PlayerOverlay = { elements: [el('axis', [[100, 100], [900, 700]], 'B'), el('target_ref', [[50, 50]], null)] };
    const first = draw(a).innerHTML;
    expect(draw(structuredClone(a)).innerHTML).toBe(first);
    const axisPath = (html: string) => new DOMParser().parseFromString(html, 'image/svg+xml').querySelector('.tmap-sketch-axis path')?.getAttribute('d');
    expect(axisPath(draw(b).innerHTML)).not.toBe(axisPath(first));
  });
});
