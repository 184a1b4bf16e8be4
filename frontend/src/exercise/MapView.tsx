import { useState } from 'react';
import type { PlayerOverlay, TacticalMap } from '../api/records';
import { Map3DSlot } from './Map3DSlot';
import { TacticalMapSlot } from './TacticalMapSlot';

/** The 2D/3D toggle over a scenario map, used on the briefing and on the review. */
export function MapView({ map, overlay }: { map: TacticalMap; overlay: PlayerOverlay | null }) {
  const [mode, setMode] = useState<'2d' | '3d'>('2d');
  return (
    <div className="map-view">
      <div className="map-toggle" role="group" aria-label="Map view">
        <button type="button" className={mode === '2d' ? 'active' : undefined} aria-pressed={mode === '2d'} onClick={() => setMode('2d')}>
          2D map
        </button>
        <button type="button" className={mode === '3d' ? 'active' : undefined} aria-pressed={mode === '3d'} onClick={() => setMode('3d')}>
          3D terrain
        </button>
      </div>
      {mode === '2d' ? (
        <div className="map-sheet">
          <TacticalMapSlot map={map} overlay={overlay} />
        </div>
      ) : (
        <Map3DSlot map={map} overlay={overlay} />
      )}
    </div>
  );
}
