// Geometry helpers of the map sheet.

import {
  arrowheadPoints, axisOutline, dist, marksAlong, pathFromPoints, pointAlong, polylineLength, smoothedPath, wordWrap,
  type Vec,
} from '../../src/map/geometry';

describe('paths', () => {
  it('rounds coordinates to two decimals and closes shapes with Z', () => {
    expect(pathFromPoints([[0.004, 1.005], [10.126, -0.001]])).toBe('M0 1 L10.13 0');
    expect(pathFromPoints([[0, 0], [1, 0], [1, 1]], true)).toBe('M0 0 L1 0 L1 1 Z');
    expect(pathFromPoints([])).toBe('');
  });

  it('smooths through midpoints with the inner points as controls, ending straight at the last point', () => {
    expect(smoothedPath([[0, 0], [10, 0], [10, 10], [0, 10]])).toBe('M0 0 Q10 0 10 5 Q10 10 5 10 L0 10');
    expect(smoothedPath([[0, 0], [10, 0]])).toBe('M0 0 L10 0');
  });
});

describe('walking a polyline', () => {
  const line: Vec[] = [[0, 0], [10, 0], [10, 0], [10, 10]];

  it('finds the point at a distance, and the last point beyond the end', () => {
    expect(pointAlong(line, 15)).toEqual([10, 5]);
    expect(pointAlong(line, 99)).toEqual([10, 10]);
    expect(polylineLength(line)).toBe(20);
  });

  it('places marks from the offset at every spacing with the direction of their segment', () => {
    const marks = marksAlong(line, 6, 3);
    expect(marks.map((m) => [m.x, m.y])).toEqual([[3, 0], [9, 0], [10, 5]]);
    expect(marks[0].angle).toBe(0);
    expect(marks[2].angle).toBeCloseTo(Math.PI / 2, 12);
    // Default offset is half the spacing.
    expect(marksAlong([[0, 0], [18, 0]], 8).map((m) => m.x)).toEqual([4, 12]);
  });
});

describe('arrowhead', () => {
  it('has its tip at the point and a base of width n, n behind it', () => {
    const [tip, b1, b2] = arrowheadPoints([10, 10], 0, 4);
    expect(tip).toEqual([10, 10]);
    expect(b1[0]).toBeCloseTo(6, 12);
    expect(b2[0]).toBeCloseTo(6, 12);
    expect(Math.abs(b1[1] - b2[1])).toBeCloseTo(4, 12);
  });
});

describe('axis outline', () => {
  it('runs along one side, round the head to the tip and back; head length 2.4t, head width 2t each side', () => {
    const out = axisOutline([[0, 0], [100, 0]], 5);
    // left tail, left head base, head corner, tip, head corner, right head base, right tail
    expect(out).toHaveLength(7);
    expect(out[3]).toEqual([100, 0]);
    expect(out[0]).toEqual([0, 5]);
    expect(out[6]).toEqual([0, -5]);
    expect(out[1][0]).toBeCloseTo(88, 9); // head base at length - 2.4t
    expect(out[2]).toEqual([88, 10]);
    expect(out[4]).toEqual([88, -10]);
  });

  it('shortens the head to 0.4 of a short line', () => {
    const out = axisOutline([[0, 0], [20, 0]], 5);
    expect(out[2][0]).toBeCloseTo(12, 9);
  });

  it('keeps the shaft width at a right-angle bend (offset / cos 45°)', () => {
    const out = axisOutline([[0, 0], [100, 0], [100, 100]], 5);
    const bendLeft = out[1];
    expect(dist(bendLeft, [100, 0])).toBeCloseTo(5 / Math.cos(Math.PI / 4), 9);
  });

  it('is empty for fewer than two distinct points', () => {
    expect(axisOutline([[1, 1]], 5)).toEqual([]);
    expect(axisOutline([[1, 1], [1, 1]], 5)).toEqual([]);
  });
});

describe('word wrap', () => {
  it.each([
    ['short text stays on one line', 'Ford passable', ['Ford passable']],
    ['exactly 34 characters fit', `${'a'.repeat(16)} ${'b'.repeat(17)}`, [`${'a'.repeat(16)} ${'b'.repeat(17)}`]],
    ['35 characters break', `${'a'.repeat(17)} ${'b'.repeat(17)}`, ['a'.repeat(17), 'b'.repeat(17)]],
    ['runs of white space collapse', '  mined \n  verge  ', ['mined verge']],
    ['an over-long word keeps its own line', `x ${'y'.repeat(40)} z`, ['x', 'y'.repeat(40), 'z']],
  ])('%s', (_, text, lines) => {
    expect(wordWrap(text, 34)).toEqual(lines);
  });
});
