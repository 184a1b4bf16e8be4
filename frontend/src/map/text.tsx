// The two text primitives every map label uses: halo text and the boxed label. Sizes are in metres of
// the drawing (already multiplied by the map unit) and are scaled by the label scale here.

import type { ReactElement } from 'react';
import { PALETTE } from './constants';
import { fmt } from './geometry';

export interface HaloTextOptions {
  /** Nominal font size in metres, before the label scale. */
  size: number;
  /** Label scale of the committed view (1 while the whole map is shown). */
  ls: number;
  color?: string;
  anchor?: 'start' | 'middle' | 'end';
  italic?: boolean;
  bold?: boolean;
  /** Degrees clockwise about the anchor point. */
  rotate?: number;
  className?: string;
}

/** Font family class by colour: grid-label text is monospace, sketch text serif, the rest condensed. */
function familyClass(color: string): string {
  if (color === PALETTE.gridLabel) return 'tmap-text tmap-mono';
  if (color === PALETTE.sketch) return 'tmap-text tmap-serif';
  return 'tmap-text';
}

export function haloText(key: string | number, x: number, y: number, text: string, o: HaloTextOptions): ReactElement {
  const fontSize = o.size * o.ls;
  const color = o.color ?? PALETTE.ink;
  const cls = o.className ? `${familyClass(color)} ${o.className}` : familyClass(color);
  return (
    <text
      key={key}
      className={cls}
      x={fmt(x)}
      y={fmt(y)}
      fontSize={fmt(fontSize)}
      fill={color}
      textAnchor={o.anchor ?? 'middle'}
      fontStyle={o.italic ? 'italic' : undefined}
      fontWeight={o.bold ? 700 : undefined}
      transform={o.rotate ? `rotate(${fmt(o.rotate)} ${fmt(x)} ${fmt(y)})` : undefined}
      stroke={PALETTE.paper}
      strokeWidth={fmt(0.22 * fontSize)}
      strokeLinejoin="round"
      paintOrder="stroke"
    >
      {text}
    </text>
  );
}

export interface BoxedLabelOptions {
  size: number;
  ls: number;
  color?: string;
}

/** A paper box behind bold text, centred on the point. */
export function boxedLabel(key: string | number, x: number, y: number, text: string, o: BoxedLabelOptions): ReactElement {
  const a = o.size * o.ls;
  const color = o.color ?? PALETTE.ink;
  const w = text.length * a * 0.64 + a;
  const h = 1.6 * a;
  return (
    <g key={key} className="tmap-boxed">
      <rect
        x={fmt(x - w / 2)}
        y={fmt(y - h / 2)}
        width={fmt(w)}
        height={fmt(h)}
        fill={PALETTE.paper}
        fillOpacity={0.9}
        stroke={color}
        strokeWidth={fmt(0.1 * a)}
      />
      <text
        className={familyClass(color)}
        x={fmt(x)}
        y={fmt(y + 0.34 * a)}
        fontSize={fmt(a)}
        fontWeight={700}
        fill={color}
        textAnchor="middle"
      >
        {text}
      </text>
    </g>
  );
}
