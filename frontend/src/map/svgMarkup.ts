// Static layers as markup. A map sheet holds about a thousand SVG elements that never change while the map
// is shown; as React elements each costs a fiber, a createElementNS and an attribute call per property on
// first render. The drawing functions still return elements (they stay pure and testable); the viewport
// turns each layer's children into one markup string, which the browser's parser builds in one go. The
// layer's own root element stays a React element, so the DOM is the same as before, element for element.

import { Fragment, createElement, isValidElement, type ReactNode } from 'react';

/** React's camelCase property names that stand for hyphenated SVG attributes (as React DOM maps them). */
const ALIASES: Record<string, string> = {
  className: 'class',
  alignmentBaseline: 'alignment-baseline', baselineShift: 'baseline-shift', clipPath: 'clip-path',
  clipRule: 'clip-rule', colorInterpolation: 'color-interpolation',
  colorInterpolationFilters: 'color-interpolation-filters', dominantBaseline: 'dominant-baseline',
  fillOpacity: 'fill-opacity', fillRule: 'fill-rule', floodColor: 'flood-color', floodOpacity: 'flood-opacity',
  fontFamily: 'font-family', fontSize: 'font-size', fontSizeAdjust: 'font-size-adjust', fontStretch: 'font-stretch',
  fontStyle: 'font-style', fontVariant: 'font-variant', fontWeight: 'font-weight', imageRendering: 'image-rendering',
  letterSpacing: 'letter-spacing', lightingColor: 'lighting-color', markerEnd: 'marker-end', markerMid: 'marker-mid',
  markerStart: 'marker-start', maskType: 'mask-type', paintOrder: 'paint-order', pointerEvents: 'pointer-events',
  shapeRendering: 'shape-rendering', stopColor: 'stop-color', stopOpacity: 'stop-opacity',
  strokeDasharray: 'stroke-dasharray', strokeDashoffset: 'stroke-dashoffset', strokeLinecap: 'stroke-linecap',
  strokeLinejoin: 'stroke-linejoin', strokeMiterlimit: 'stroke-miterlimit', strokeOpacity: 'stroke-opacity',
  strokeWidth: 'stroke-width', textAnchor: 'text-anchor', textDecoration: 'text-decoration',
  textRendering: 'text-rendering', transformOrigin: 'transform-origin', unicodeBidi: 'unicode-bidi',
  vectorEffect: 'vector-effect', wordSpacing: 'word-spacing', writingMode: 'writing-mode',
  xlinkHref: 'xlink:href', xmlSpace: 'xml:space',
};

const escapeText = (s: string) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const escapeAttr = (s: string) => s.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

function styleText(style: Record<string, unknown>): string {
  return Object.entries(style)
    .filter(([, v]) => v != null && v !== false && v !== '')
    .map(([k, v]) => `${k.startsWith('--') ? k : k.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}:${String(v)}`)
    .join(';');
}

function attributes(props: Record<string, unknown>): string {
  let out = '';
  for (const name in props) {
    if (name === 'children' || name === 'dangerouslySetInnerHTML' || name === 'key' || name === 'ref') continue;
    const value = props[name];
    if (value == null || value === false || typeof value === 'function') continue;
    if (name === 'style') {
      if (typeof value === 'object') out += ` style="${escapeAttr(styleText(value as Record<string, unknown>))}"`;
      continue;
    }
    const attr = ALIASES[name] ?? name;
    out += ` ${attr}="${value === true ? '' : escapeAttr(String(value))}"`;
  }
  return out;
}

/** SVG markup of a drawing-function result: host elements, fragments, arrays, strings and numbers. */
export function svgMarkup(node: ReactNode): string {
  if (node == null || typeof node === 'boolean') return '';
  if (typeof node === 'string') return escapeText(node);
  if (typeof node === 'number' || typeof node === 'bigint') return String(node);
  if (Array.isArray(node)) return node.map(svgMarkup).join('');
  if (!isValidElement(node)) throw new Error('svgMarkup: unsupported node');
  const props = node.props as Record<string, unknown>;
  if (node.type === Fragment) return svgMarkup(props.children as ReactNode);
  if (typeof node.type !== 'string') throw new Error('svgMarkup: drawing layers hold only SVG elements');
  const inner = props.dangerouslySetInnerHTML as { __html?: string } | undefined;
  const content = inner?.__html ?? svgMarkup(props.children as ReactNode);
  return `<${node.type}${attributes(props)}>${content}</${node.type}>`;
}

/**
 * The layer with its root element kept and everything inside it turned into markup. A root that is not a
 * single SVG element (a list, a fragment) has each of its items treated the same way.
 */
export function asStaticLayer(node: ReactNode): ReactNode {
  if (node == null || typeof node === 'boolean' || typeof node === 'string' || typeof node === 'number') return node;
  if (Array.isArray(node)) return node.map((n, i) => withKey(asStaticLayer(n), i));
  if (!isValidElement(node)) return node;
  const props = node.props as Record<string, unknown>;
  if (node.type === Fragment) return asStaticLayer(props.children as ReactNode);
  if (typeof node.type !== 'string' || props.dangerouslySetInnerHTML) return node;
  const { children, ...rest } = props;
  const html = { __html: svgMarkup(children as ReactNode) };
  // A key of null would become the string "null": pass one only where the element had one.
  return createElement(node.type, node.key == null ? { ...rest, dangerouslySetInnerHTML: html } : { ...rest, key: node.key, dangerouslySetInnerHTML: html });
}

function withKey(node: ReactNode, i: number): ReactNode {
  if (isValidElement(node) && node.key == null) return createElement(Fragment, { key: `static-${i}` }, node);
  return node;
}
