// Terrain-pack metadata for the imagery backdrop: one shared request per pack id. A failed request leaves
// the cache so the next map showing the pack tries again.

export interface TerrainMeta {
  id: string;
  name: string;
  extent_m: { width: number; height: number };
  elevation_m: { min: number; max: number };
  attribution: { imagery: string; elevation: string };
  [key: string]: unknown;
}

/** Base URL of the packs, relative to the page (the interface is served from its own directory). */
export const TERRAIN_BASE = 'terrain';

export function terrainUrl(terrainId: string, file: string): string {
  return `${TERRAIN_BASE}/${encodeURIComponent(terrainId)}/${file}`;
}

const cache = new Map<string, Promise<TerrainMeta>>();

export function loadTerrainMeta(terrainId: string, fetchFn: typeof fetch = fetch): Promise<TerrainMeta> {
  const pending = cache.get(terrainId);
  if (pending) return pending;
  const p = (async () => {
    // Pack ids name a directory; anything that could step out of the terrain folder is refused.
    if (!/^[A-Za-z0-9_-]+$/.test(terrainId)) throw new Error(`terrain meta ${terrainId}: invalid pack id`);
    const res = await fetchFn(terrainUrl(terrainId, 'meta.json'));
    if (!res.ok) throw new Error(`terrain meta ${terrainId}: HTTP ${res.status}`);
    return (await res.json()) as TerrainMeta;
  })();
  cache.set(terrainId, p);
  p.catch(() => {
    if (cache.get(terrainId) === p) cache.delete(terrainId);
  });
  return p;
}

/** Forget every cached load (tests). */
export function clearTerrainMetaCache(): void {
  cache.clear();
}
