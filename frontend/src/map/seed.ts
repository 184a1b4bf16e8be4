// Stable per-element seeds for the hand-drawn sketch: the same element content always wobbles the same way.

import type { OverlayElement } from '../api/records';

/** 32-bit FNV-1a over UTF-16 code units, as an unsigned number. */
export function fnv1a32(text: string): number {
  let h = 2166136261;
  for (let i = 0; i < text.length; i += 1) {
    h ^= text.charCodeAt(i);
    h = Math.imul(h, 16777619) >>> 0;
  }
  return h >>> 0;
}

/** The text an element's seed is hashed from: kind|label|x,y;x,y… (numbers in shortest decimal form). */
export function seedText(el: Pick<OverlayElement, 'kind' | 'label' | 'points'>): string {
  const pts = (el.points ?? []).map((p) => `${String(p[0])},${String(p[1])}`).join(';');
  return `${el.kind}|${el.label ?? ''}|${pts}`;
}

/** Seed from 1 to 2147483646. */
export function elementSeed(el: Pick<OverlayElement, 'kind' | 'label' | 'points'>): number {
  return (fnv1a32(seedText(el)) % 2147483646) + 1;
}
