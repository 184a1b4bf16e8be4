// The exercise screens' tests stand the tactical map in with a plain element: the map has its own tests,
// and loading its drawing code in the DOM emulator only slows these down.
import type { TacticalMap } from '../../src/api/records';

export function TacticalMapView({ map }: { map: TacticalMap }) {
  return <div className="tmap" data-testid="tactical-map" aria-label={map.description} />;
}

export function warmMapDrawing(): void {}
