// Map text faces, made ready before the first map paints. The first layout of SVG text in a face that has
// never been shaped on the page costs Chromium tens of milliseconds (font loading, face set-up, fallback
// resolution), and a face that arrives after the map painted relays out and repaints every label. Loading
// the faces as soon as the map code is imported, then laying out one hidden line in each text style in
// idle time, moves that one-off cost off the first map's paint. The picture is unchanged: the same CSS
// classes pick the same families. Environments without the font loading API (the test environment) skip it.

/** Weight, style and class of each text style the map draws (see text.tsx and tacticalMap.css). */
const TEXT_STYLES: { cls: string; weight?: number; italic?: boolean }[] = [
  { cls: 'tmap-text' },
  { cls: 'tmap-text', weight: 700 },
  { cls: 'tmap-text', italic: true },
  { cls: 'tmap-text tmap-mono' },
  { cls: 'tmap-text tmap-serif', weight: 700 },
];

/** Faces the map's labels use, as CSS font shorthands for document.fonts.load. */
const FACES = ['400 10px "Saira Condensed"', '700 10px "Saira Condensed"', '400 10px "Overpass Mono"'];

const SAMPLE = 'GRID 0123456789 Hill NORTH Ww?';
const SVG_NS = 'http://www.w3.org/2000/svg';

type IdleFn = (cb: () => void, o?: { timeout: number }) => number;

function layOutSamples(): void {
  const svg = document.createElementNS(SVG_NS, 'svg');
  // Inside a .tmap-svg so the map's own rules choose the families; out of sight and out of the flow.
  svg.setAttribute('class', 'tmap-svg');
  svg.setAttribute('aria-hidden', 'true');
  svg.setAttribute('width', '1');
  svg.setAttribute('height', '1');
  svg.style.cssText = 'position:absolute;left:-10000px;top:0;width:1px;height:1px;visibility:hidden;pointer-events:none';
  for (const s of TEXT_STYLES) {
    const t = document.createElementNS(SVG_NS, 'text');
    t.setAttribute('class', s.cls);
    t.setAttribute('font-size', '10');
    if (s.weight) t.setAttribute('font-weight', String(s.weight));
    if (s.italic) t.setAttribute('font-style', 'italic');
    t.textContent = SAMPLE;
    svg.appendChild(t);
  }
  document.body.appendChild(svg);
  // Reading a size forces style and layout now, inside this idle slot, rather than in the next frame.
  void svg.getBoundingClientRect();
  setTimeout(() => svg.remove(), 0);
}

let started = false;

/** Starts loading the map's faces and, once they are in, shapes a sample of each text style when idle. */
export function warmMapFonts(): void {
  if (started) return;
  started = true;
  if (typeof document === 'undefined' || !document.fonts || typeof document.fonts.load !== 'function') return;
  const idle = (globalThis as { requestIdleCallback?: IdleFn }).requestIdleCallback;
  if (typeof idle !== 'function') return;
  const loads = FACES.map((f) => document.fonts.load(f, SAMPLE).catch(() => []));
  void Promise.all(loads).then(() => {
    idle(() => {
      if (document.body) layOutSamples();
    }, { timeout: 1000 });
  });
}
