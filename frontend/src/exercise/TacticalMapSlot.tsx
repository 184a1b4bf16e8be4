import type { PlayerOverlay, TacticalMap } from '../api/records';

// SLOT: the tactical map component from src/map/ goes here once it is exported from src/map/index.ts.
// Until then the slot shows the map's caption in a frame of the same proportions.
export function TacticalMapSlot({ map }: { map: TacticalMap; overlay: PlayerOverlay | null }) {
  const { width, height } = map.extent_m;
  return (
    <figure className="tmap-slot" style={{ aspectRatio: `${width} / ${height}` }}>
      <figcaption className="muted">{map.description}</figcaption>
    </figure>
  );
}
