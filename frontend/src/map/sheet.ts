// The map sheet: one map with its drawing context and the element ids its drawing refers to. Ids carry a
// per-instance prefix because several maps may share one page (the gallery, a review beside a briefing).

import type { TacticalMap } from '../api/records';
import { drawingContext, type DrawingContext } from './geometry';

export interface SheetIds {
  clip: string;
  orchard: string;
  marsh: string;
  rubble: string;
  highlightMask: string;
  highlightBlur: string;
}

export interface Sheet {
  map: TacticalMap;
  ctx: DrawingContext;
  ids: SheetIds;
}

export function makeSheet(map: TacticalMap, prefix = ''): Sheet {
  const p = prefix.replace(/[^A-Za-z0-9_-]/g, '');
  return {
    map,
    ctx: drawingContext(map),
    ids: {
      clip: `${p}tmap-clip`,
      orchard: `${p}pat-orchard`,
      marsh: `${p}pat-marsh`,
      rubble: `${p}pat-rubble`,
      highlightMask: `${p}tmap-highlight-mask`,
      highlightBlur: `${p}tmap-highlight-blur`,
    },
  };
}
