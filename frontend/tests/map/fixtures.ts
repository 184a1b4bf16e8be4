// Small maps for the map tests. `makeMap` fills the record defaults so tests state only what matters.

import type { TacticalMap, Unit } from '../../src/api/records';

export function makeMap(over: Partial<TacticalMap> = {}): TacticalMap {
  return {
    extent_m: { width: 2000, height: 2000 },
    grid_interval_m: 1000,
    grid_labels: { easting_start: 45, northing_start: 27 },
    description: 'Test ground',
    terrain: [],
    elevation: null,
    features: [],
    units: [],
    control_measures: [],
    annotations: [],
    real_world: null,
    ...over,
  };
}

export function makeUnit(over: Partial<Unit> = {}): Unit {
  return {
    id: 'u1',
    affiliation: 'friendly',
    echelon: 'platoon',
    role: 'infantry',
    position: [1000, 1000],
    status: 'present',
    facing_deg: null,
    label: '1st Plt',
    note: null,
    ...over,
  };
}
