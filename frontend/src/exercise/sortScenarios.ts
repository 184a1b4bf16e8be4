import type { ScenarioSummary } from '../api/records';

export const SORT_STORAGE = 'varnok.scenarioSort';

export const SORT_OPTIONS = [
  { value: 'default', label: 'Default order' },
  { value: 'title', label: 'Title A–Z' },
  { value: 'echelon', label: 'Echelon (small → large)' },
  { value: 'window-asc', label: 'Decision window (short → long)' },
  { value: 'window-desc', label: 'Decision window (long → short)' },
] as const;

export type SortValue = (typeof SORT_OPTIONS)[number]['value'];

export function isSortValue(value: unknown): value is SortValue {
  return SORT_OPTIONS.some((option) => option.value === value);
}

/** Rank of an echelon text; the first keyword that matches wins, so "company / platoon" ranks as a company. */
export function echelonRank(echelon: string): number {
  const text = echelon.toLowerCase();
  if (text.includes('company')) return 3;
  if (text.includes('platoon')) return 2;
  if (text.includes('squad')) return 1;
  if (text.includes('team') || text.includes('pair')) return 0;
  return 99;
}

const byTitle = (a: ScenarioSummary, b: ScenarioSummary) => a.title.localeCompare(b.title);

/** A sorted copy (stable: equal keys keep the backend's order); the given list is never reordered. */
export function sortScenarios(list: readonly ScenarioSummary[], sort: SortValue): ScenarioSummary[] {
  const copy = [...list];
  switch (sort) {
    case 'title':
      return copy.sort(byTitle);
    case 'echelon':
      return copy.sort((a, b) => echelonRank(a.echelon) - echelonRank(b.echelon) || byTitle(a, b));
    case 'window-asc':
      return copy.sort((a, b) => a.time_limit_seconds - b.time_limit_seconds);
    case 'window-desc':
      return copy.sort((a, b) => b.time_limit_seconds - a.time_limit_seconds);
    default:
      return copy;
  }
}

export function readStoredSort(): SortValue {
  try {
    const stored = window.localStorage.getItem(SORT_STORAGE);
    return isSortValue(stored) ? stored : 'default';
  } catch {
    return 'default';
  }
}

export function storeSort(sort: SortValue): void {
  try {
    window.localStorage.setItem(SORT_STORAGE, sort);
  } catch {
    // The sort simply does not persist.
  }
}
