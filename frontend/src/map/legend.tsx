// The legend under the map: unit samples per affiliation, terrain swatches, contours, the sketch, and
// notes on frames, point features and control measures.

import type { CSSProperties, ReactElement } from 'react';
import type { Affiliation, PlayerOverlay, TacticalMap, TerrainKind } from '../api/records';
import { AFFILIATION_STYLES, PALETTE, TERRAIN_STYLES } from './constants';
import { hasContours } from './reliefLayer';
import { overlayHasElements } from './sketchLayer';
import { symbolCode, symbolSvg } from './symbols';

export type LegendItem =
  | { type: 'unit'; affiliation: Affiliation; text: string }
  | { type: 'terrain'; kind: TerrainKind; text: string; style: CSSProperties }
  | { type: 'contours'; text: string; style: CSSProperties }
  | { type: 'sketch'; text: string; style: CSSProperties };

export interface LegendContent {
  items: LegendItem[];
  notes: string[];
}

function distinct<T>(values: readonly T[]): T[] {
  return [...new Set(values)];
}

const spaced = (kind: string) => kind.replace(/_/g, ' ');

export const UNIT_NOTE =
  'Solid frame = confirmed; dashed = suspected/template; "?" = lost contact. Marks above the frame: ' +
  'Ø team, ● squad, ●● section, ●●● platoon, | company.';

export function legendContent(map: TacticalMap, overlay: PlayerOverlay | null | undefined): LegendContent {
  const items: LegendItem[] = [];
  for (const a of distinct((map.units ?? []).map((u) => u.affiliation))) {
    items.push({ type: 'unit', affiliation: a, text: `${AFFILIATION_STYLES[a].legendName} unit` });
  }
  for (const kind of distinct((map.terrain ?? []).map((t) => t.kind))) {
    const st = TERRAIN_STYLES[kind];
    items.push({
      type: 'terrain',
      kind,
      text: spaced(kind),
      style: { background: st.fill ?? st.stroke ?? 'transparent', border: `1px solid ${st.stroke ?? '#888'}` },
    });
  }
  if (hasContours(map.elevation)) {
    const iv = map.elevation!.contour_interval_m;
    items.push({
      type: 'contours',
      text: iv != null ? `contours (${iv} m)` : 'contours',
      style: { height: 5, borderBottom: `2px solid ${PALETTE.contour}` },
    });
  }
  if (overlayHasElements(overlay)) {
    items.push({ type: 'sketch', text: 'your sketch', style: { border: `2px solid ${PALETTE.sketch}` } });
  }
  const notes: string[] = [];
  if ((map.units ?? []).length > 0) notes.push(UNIT_NOTE);
  const pf = distinct((map.features ?? []).map((f) => f.kind));
  if (pf.length > 0) notes.push(`Point features: ${pf.map(spaced).join(', ')}.`);
  const cm = distinct((map.control_measures ?? []).map((m) => m.kind));
  if (cm.length > 0) notes.push(`Control measures: ${cm.map(spaced).join(', ')}.`);
  return { items, notes };
}

function sample(affiliation: Affiliation): string {
  return symbolSvg(symbolCode({ affiliation, role: 'infantry', status: 'present' }), affiliation, 26);
}

export function Legend({ map, overlay }: { map: TacticalMap; overlay: PlayerOverlay | null | undefined }): ReactElement {
  const { items, notes } = legendContent(map, overlay);
  return (
    <details className="tmap-legend">
      <summary>Legend</summary>
      <div className="tmap-legend-grid">
        {items.map((it, i) => (
          <div key={i} className={`tmap-legend-item tmap-legend-${it.type}`}>
            {it.type === 'unit' ? (
              <span className="tmap-legend-symbol" dangerouslySetInnerHTML={{ __html: sample(it.affiliation) }} />
            ) : (
              <span className="tmap-swatch" style={it.style} />
            )}
            <span className="tmap-legend-text">{it.text}</span>
          </div>
        ))}
      </div>
      {notes.map((n, i) => (
        <p key={i} className="tmap-legend-note">{n}</p>
      ))}
    </details>
  );
}
