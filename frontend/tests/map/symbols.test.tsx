// Unit symbol codes, unit marks and the legend.

import { render } from '@testing-library/react';
import { UNIT_ROLES } from '../../src/api/records';
import { legendContent, Legend, UNIT_NOTE } from '../../src/map/legend';
import { makeSheet } from '../../src/map/sheet';
import { symbolCode, symbolInnerSvg } from '../../src/map/symbols';
import { facingTick, unitLabels, unitSymbols } from '../../src/map/unitsLayer';
import { makeMap, makeUnit } from './fixtures';

describe('symbol codes', () => {
  it.each([
    ['present friendly infantry platoon', makeUnit(), 'SFGPUCI----D---'],
    ['suspected hostile company HQ', makeUnit({ affiliation: 'hostile', role: 'hq', status: 'suspected', echelon: 'company' }), 'SHGA------AE---'],
    ['templated unknown armour section', makeUnit({ affiliation: 'unknown', role: 'armor', status: 'template', echelon: 'section' }), 'SUGAUCA----C---'],
    ['lost neutral mortar team', makeUnit({ affiliation: 'neutral', role: 'mortar', status: 'lost_contact', echelon: 'team' }), 'SNGAUCFM---A---'],
    ['machine-gun squad', makeUnit({ role: 'machine_gun', echelon: 'squad' }), 'SFGP-------B---'],
  ])('%s', (_, unit, code) => {
    expect(symbolCode(unit)).toBe(code);
  });

  it('legend samples have no echelon', () => {
    expect(symbolCode({ affiliation: 'hostile', role: 'infantry', status: 'present' })).toBe('SHGPUCI--------');
  });

  it('every role gives a 15-letter code the symbol library accepts', () => {
    for (const role of UNIT_ROLES) {
      const code = symbolCode(makeUnit({ role }));
      expect(code).toHaveLength(15);
      expect(symbolInnerSvg(code, 'friendly')).toMatch(/<path/);
    }
  });

  it('uses the affiliation line colour, a dashed frame when not confirmed, and the paper outline', () => {
    const present = symbolInnerSvg('SHGPUCI----D---', 'hostile');
    const suspected = symbolInnerSvg('SHGAUCI----D---', 'hostile');
    expect(present).toContain('#c0392b');
    expect(present).toContain('#f3ded9');
    expect(present).toContain('#f4f1e8');
    expect(present).not.toContain('stroke-dasharray');
    expect(suspected).toContain('stroke-dasharray');
  });
});

describe('unit marks', () => {
  it('a facing of 90° leaves the frame at the right side, mid-height, 10u long', () => {
    const [a, b] = facingTick(90, 2);
    expect(a[0]).toBeCloseTo(26, 9);
    expect(a[1]).toBeCloseTo(0, 9);
    expect(b[0]).toBeCloseTo(46, 9);
  });

  it('a facing of 0° leaves the top of the frame', () => {
    const [a] = facingTick(0, 1);
    expect(a[1]).toBeCloseTo(-8.5, 9);
  });

  it('lost contact adds "?", template does not; a machine gun gets its weapon mark; units carry hit areas', () => {
    const units = [
      makeUnit({ id: 'a', status: 'lost_contact' }),
      makeUnit({ id: 'b', status: 'template' }),
      makeUnit({ id: 'c', role: 'machine_gun', facing_deg: 45 }),
    ];
    const sheet = makeSheet(makeMap({ units }));
    const { container } = render(<svg>{unitSymbols(sheet)}</svg>);
    const groups = container.querySelectorAll('.tmap-unit');
    // The "?" is text and follows the label scale, so it is drawn with the labels, not the symbols.
    const labelSizes = (ls: number) => {
      const { container: labels } = render(<svg>{unitLabels(sheet, ls)}</svg>);
      const marks = labels.querySelectorAll('.tmap-lost');
      expect([...marks].map((m) => m.textContent)).toEqual(['?']);
      return Number(marks[0].getAttribute('font-size'));
    };
    expect(labelSizes(0.5)).toBeCloseTo(labelSizes(1) / 2);
    expect(container.querySelector('.tmap-lost')).toBeNull();
    expect(groups[2].querySelector('.tmap-mg-mark')).not.toBeNull();
    expect(groups[2].querySelector('.tmap-facing')).not.toBeNull();
    expect([...container.querySelectorAll('[data-unit]')].map((h) => h.getAttribute('data-unit'))).toEqual(['0', '1', '2']);
  });
});

describe('legend', () => {
  it('an all-hostile map shows a single unit item and the note on frames', () => {
    const map = makeMap({ units: [makeUnit({ affiliation: 'hostile' }), makeUnit({ id: 'x', affiliation: 'hostile' })] });
    const { items, notes } = legendContent(map, null);
    expect(items.map((i) => i.text)).toEqual(['Hostile unit']);
    expect(notes).toEqual([UNIT_NOTE]);
    expect(UNIT_NOTE).toBe('Solid frame = confirmed; dashed = suspected/template; "?" = lost contact. Marks above the frame: Ø team, ● squad, ●● section, ●●● platoon, | company.');
  });

  it('lists affiliations and terrain kinds in order of first appearance, contours, the sketch and the notes', () => {
    const line = { type: 'polyline' as const, points: [[0, 0], [1, 1]] as [number, number][] };
    const map = makeMap({
      units: [makeUnit({ affiliation: 'neutral' }), makeUnit({ affiliation: 'friendly' }), makeUnit({ affiliation: 'neutral' })],
      terrain: [
        { kind: 'water', geometry: line, width_m: null, label: null, label_position: null },
        { kind: 'river', geometry: line, width_m: null, label: null, label_position: null },
        { kind: 'water', geometry: line, width_m: null, label: null, label_position: null },
      ],
      elevation: { contour_interval_m: 20, contours: [{ elevation_m: 100, points: [], index: false }], spot_heights: [], flat: null },
      features: [
        { kind: 'crossroads', position: [0, 0], rotation_deg: 0, label: null },
        { kind: 'well', position: [0, 0], rotation_deg: 0, label: null },
        { kind: 'crossroads', position: [0, 0], rotation_deg: 0, label: null },
      ],
      control_measures: [{ kind: 'phase_line', geometry: line, label: 'PL A' }, { kind: 'support_by_fire', geometry: line, label: 'SBF' }],
    });
    const { items, notes } = legendContent(map, { elements: [{ kind: 'text', points: [[1, 1]], label: 'x' }] });
    expect(items.map((i) => i.text)).toEqual(['Neutral unit', 'Friendly unit', 'water', 'river', 'contours (20 m)', 'your sketch']);
    expect(items[3]).toMatchObject({ style: { background: '#7aaacb', border: '1px solid #7aaacb' } });
    expect(notes.slice(1)).toEqual(['Point features: crossroads, well.', 'Control measures: phase line, support by fire.']);
  });

  it('has no contour entry without elevation, no interval without one, and no unit note without units', () => {
    expect(legendContent(makeMap(), null)).toEqual({ items: [], notes: [] });
    const noInterval = makeMap({ elevation: { contour_interval_m: null, contours: [{ elevation_m: 5, points: [], index: true }], spot_heights: [], flat: null } });
    expect(legendContent(noInterval, null).items.map((i) => i.text)).toEqual(['contours']);
  });

  it('renders a closed section titled Legend with a sample symbol per affiliation', () => {
    const { container } = render(<Legend map={makeMap({ units: [makeUnit()] })} overlay={null} />);
    const details = container.querySelector('details.tmap-legend') as HTMLDetailsElement;
    expect(details.open).toBe(false);
    expect(details.querySelector('summary')?.textContent).toBe('Legend');
    expect(details.querySelectorAll('.tmap-legend-grid .tmap-legend-item svg')).toHaveLength(1);
    expect(details.querySelector('.tmap-legend-note')?.textContent).toBe(UNIT_NOTE);
  });
});
