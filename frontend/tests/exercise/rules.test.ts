import type { ScenarioSummary } from '../../src/api/records';
import { clockFace, remainingSeconds } from '../../src/exercise/clock';
import { formatMinSec, pips } from '../../src/exercise/format';
import { echelonRank, readStoredSort, sortScenarios, SORT_STORAGE } from '../../src/exercise/sortScenarios';
import { summary } from '../helpers/api';

describe('decision clock rule', () => {
  it.each([
    [61, '1:01', 'normal'],
    [60, '1:00', 'urgent'],
    [1, '0:01', 'urgent'],
    [0, '0:00', 'urgent'],
    [-1, 'OVERTIME +0:01', 'overtime'],
    [-75, 'OVERTIME +1:15', 'overtime'],
    [725, '12:05', 'normal'],
  ])('%i s left reads %s (%s)', (remaining, text, state) => {
    expect(clockFace(remaining)).toEqual({ text, state });
  });

  it('counts whole elapsed seconds from the backend start time', () => {
    const start = '2025-03-01T12:00:00.000000+00:00';
    const at = (ms: number) => Date.parse('2025-03-01T12:00:00Z') + ms;
    expect(remainingSeconds(300, start, at(999))).toBe(300);
    expect(remainingSeconds(300, start, at(1000))).toBe(299);
    expect(remainingSeconds(300, start, at(375_400))).toBe(-75);
    expect(remainingSeconds(300, start, at(-1))).toBe(300);
  });

  it('formats m:ss without padding the minutes', () => {
    expect(formatMinSec(0)).toBe('0:00');
    expect(formatMinSec(3600 + 5)).toBe('60:05');
  });
});

describe('pips', () => {
  it.each([
    [3, '●●●○○'],
    [1, '●○○○○'],
    [5, '●●●●●'],
    [0, '○○○○○'],
  ])('score %i shows %s', (score, shown) => expect(pips(score)).toBe(shown));
});

describe('scenario sort', () => {
  it.each([
    ['Rifle company', 3],
    ['Company / platoon (reinforced)', 3],
    ['Platoon with squads attached', 2],
    ['Rifle Squad', 1],
    ['Fire team', 0],
    ['Sniper pair', 0],
    ['Battalion staff', 99],
  ])('ranks %s as %i', (echelon, rank) => expect(echelonRank(echelon)).toBe(rank));

  const list: ScenarioSummary[] = [
    summary({ id: 'a', title: 'Delta', echelon: 'Rifle company', time_limit_seconds: 600 }),
    summary({ id: 'b', title: 'Bravo', echelon: 'Observer pair', time_limit_seconds: 300 }),
    summary({ id: 'c', title: 'alpha', echelon: 'Staff cell', time_limit_seconds: 600 }),
    summary({ id: 'd', title: 'Charlie', echelon: 'Company / platoon', time_limit_seconds: 300 }),
    summary({ id: 'e', title: 'Echo', echelon: 'Platoon', time_limit_seconds: 900 }),
  ];
  const ids = (sorted: ScenarioSummary[]) => sorted.map((s) => s.id).join('');

  it.each([
    ['default', 'abcde'],
    ['title', 'cbdae'],
    ['echelon', 'bedac'],
    ['window-asc', 'bdace'],
    ['window-desc', 'eacbd'],
  ] as const)('%s gives %s and leaves the loaded list untouched', (sort, expected) => {
    expect(ids(sortScenarios(list, sort))).toBe(expected);
    expect(ids(list)).toBe('abcde');
  });

  it('ignores a stored value that is not one of the five', () => {
    localStorage.setItem(SORT_STORAGE, 'newest');
    expect(readStoredSort()).toBe('default');
    localStorage.setItem(SORT_STORAGE, 'window-desc');
    expect(readStoredSort()).toBe('window-desc');
    localStorage.clear();
  });
});
