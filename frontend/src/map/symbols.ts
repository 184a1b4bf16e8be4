// Unit symbols: the 15-letter MIL-STD-2525C code of a unit and its rendering through milsymbol, cached
// per code and colours so that a map's symbols are rendered once however often the map is drawn.

import ground from 'milsymbol/src/lettersidc/sidc/ground.js';
import { ms } from 'milsymbol/src/milsymbol.js';
import type { Affiliation, Echelon, UnitRole, UnitStatus } from '../api/records';
import { AFFILIATION_STYLES, PALETTE } from './constants';

// Land units are all the map draws. Registering only the ground symbol set keeps the library's one-off
// icon tables (built per affiliation and frame style) and the bundle small.
ms.addIcons(ground);

const AFFILIATION_LETTER: Record<Affiliation, string> = { friendly: 'F', hostile: 'H', unknown: 'U', neutral: 'N' };

export const ROLE_FUNCTION_ID: Record<UnitRole, string> = {
  infantry: 'UCI---',
  mech_infantry: 'UCIZ--',
  armor: 'UCA---',
  recon: 'UCR---',
  machine_gun: '------',
  mortar: 'UCFM--',
  anti_tank: 'UCAA--',
  engineer: 'UCE---',
  hq: '------',
  sniper: 'UCIS--',
  medical: 'USM---',
  logistics: 'USS---',
  civilian: '------',
};

const ECHELON_LETTER: Record<Echelon, string> = { team: 'A', squad: 'B', section: 'C', platoon: 'D', company: 'E' };

export interface SymbolSpec {
  affiliation: Affiliation;
  role: UnitRole;
  status: UnitStatus;
  /** Absent for legend samples. */
  echelon?: Echelon | null;
}

/** The symbol identification code: "S" + affiliation + "G" + status + function + HQ + echelon + "---". */
export function symbolCode(s: SymbolSpec): string {
  const status = s.status === 'present' ? 'P' : 'A';
  const hq = s.role === 'hq' ? 'A' : '-';
  const echelon = s.echelon ? ECHELON_LETTER[s.echelon] : '-';
  return `S${AFFILIATION_LETTER[s.affiliation]}G${status}${ROLE_FUNCTION_ID[s.role]}${hq}${echelon}---`;
}

export function symbolOptions(affiliation: Affiliation, size?: number): Record<string, unknown> {
  const st = AFFILIATION_STYLES[affiliation];
  const o: Record<string, unknown> = {
    monoColor: st.line,
    fill: true,
    fillColor: st.fill,
    fillOpacity: 0.9,
    strokeWidth: 5,
    outlineColor: PALETTE.paper,
    outlineWidth: 4,
  };
  if (size !== undefined) o.size = size;
  return o;
}

const innerCache = new Map<string, string>();
const svgCache = new Map<string, string>();

/** The inner drawing (library units, standard frame around (100, 100)) of a unit's symbol. */
export function symbolInnerSvg(code: string, affiliation: Affiliation): string {
  const st = AFFILIATION_STYLES[affiliation];
  const key = `${code}|${st.line}|${st.fill}`;
  let inner = innerCache.get(key);
  if (inner === undefined) {
    const svg = new ms.Symbol(code, symbolOptions(affiliation)).asSVG();
    inner = svg.replace(/^\s*<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '');
    innerCache.set(key, inner);
  }
  return inner;
}

/** A complete symbol document at the given library size, for legend samples. */
export function symbolSvg(code: string, affiliation: Affiliation, size: number): string {
  const key = `${code}|${affiliation}|${size}`;
  let svg = svgCache.get(key);
  if (svg === undefined) {
    svg = new ms.Symbol(code, symbolOptions(affiliation, size)).asSVG();
    svgCache.set(key, svg);
  }
  return svg;
}

/** The upward arrow with a base bar drawn over a machine-gun unit's empty frame, in library units. */
export const MACHINE_GUN_MARK = 'M100,60 l0,80 M85,75 L100,60 L115,75 M80,140 L120,140';

/**
 * The library builds its icon tables once per affiliation and frame style, which makes the first symbol
 * of each kind slow (tens of milliseconds). Building them in idle time after the interface loads keeps
 * that cost off the first map's paint. Browsers without idle callbacks (and the test environment) skip it.
 */
function warmSymbolTablesWhenIdle(): void {
  const idle = (globalThis as { requestIdleCallback?: (cb: () => void, o?: { timeout: number }) => number }).requestIdleCallback;
  if (typeof idle !== 'function') return;
  const pending: [Affiliation, UnitStatus][] = [];
  for (const a of Object.keys(AFFILIATION_LETTER) as Affiliation[]) pending.push([a, 'present'], [a, 'suspected']);
  const next = () => {
    const item = pending.shift();
    if (!item) return;
    symbolInnerSvg(symbolCode({ affiliation: item[0], role: 'infantry', status: item[1] }), item[0]);
    idle(next, { timeout: 5000 });
  };
  idle(next, { timeout: 5000 });
}

warmSymbolTablesWhenIdle();
