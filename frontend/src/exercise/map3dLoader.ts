import type { ComponentType } from 'react';
import type { PlayerOverlay, TacticalMap } from '../api/records';

export interface Map3DProps {
  map: TacticalMap;
  overlay: PlayerOverlay | null;
  lighting: 'day' | 'night';
}

type Map3DModule = { default?: ComponentType<Map3DProps> } & Record<string, unknown>;

// The 3D terrain view is its own chunk, fetched on first use; until its folder exists the glob is empty
// and loading fails, which the loader shows like any other failure.
const chunks = import.meta.glob<Map3DModule>('../map/map3d/index.{ts,tsx}');

let loaded: Promise<ComponentType<Map3DProps>> | null = null;

/** Loads the 3D view once; a failed load is forgotten so that "Try again" fetches afresh. */
export function loadMap3D(): Promise<ComponentType<Map3DProps>> {
  if (loaded) return loaded;
  const importer = Object.values(chunks)[0];
  const attempt = (importer ? importer() : Promise.reject(new Error('3D terrain view is not built')))
    .then((module) => {
      const view = module.default ?? (module.Map3DView as ComponentType<Map3DProps> | undefined);
      if (!view) throw new Error('3D terrain module has no view component');
      return view;
    });
  loaded = attempt;
  attempt.catch(() => {
    if (loaded === attempt) loaded = null;
  });
  return attempt;
}
