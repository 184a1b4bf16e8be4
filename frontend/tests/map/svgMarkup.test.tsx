import { render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import type { PlayerOverlay, TacticalMap } from '../../src/api/records';
import { galleryOverlay, measuresMap, overlayMap, packMap, terrainMap, unitsMap } from '../../src/map/gallery/galleryMaps';
import { syntheticMap } from '../../src/map/gallery/syntheticMap';
import * as L from '../../src/map/layers';
import { makeSheet, type Sheet } from '../../src/map/sheet';
import { asStaticLayer, svgMarkup } from '../../src/map/svgMarkup';

const drawn = (node: ReactNode) => render(<svg>{node}</svg>).container.innerHTML;

const LAYERS: [string, (s: Sheet, overlay: PlayerOverlay | null) => ReactNode][] = [
  ['terrainPatterns', (s) => L.terrainPatterns(s)],
  ['terrainShapes', (s) => L.terrainShapes(s)],
  ['terrainLabels', (s) => L.terrainLabels(s, 1.4)],
  ['contourLines', (s) => L.contourLines(s)],
  ['spotHeightMarks', (s) => L.spotHeightMarks(s)],
  ['reliefLabels', (s) => L.reliefLabels(s, 1)],
  ['gridLines', (s) => L.gridLines(s)],
  ['gridLabels', (s) => L.gridLabels(s, 1)],
  ['pointFeatureMarks', (s) => L.pointFeatureMarks(s)],
  ['pointFeatureLabels', (s) => L.pointFeatureLabels(s, 1)],
  ['controlMeasureShapes', (s) => L.controlMeasureShapes(s)],
  ['controlMeasureLabels', (s) => L.controlMeasureLabels(s, 1)],
  ['annotationTexts', (s) => L.annotationTexts(s, 1)],
  ['unitSymbols', (s) => L.unitSymbols(s)],
  ['unitLabels', (s) => L.unitLabels(s, 1)],
  ['sketchLayer', (s, o) => L.sketchLayer(s, o, 1)],
  ['frameLayer', (s) => L.frameLayer(s, 1)],
];

const MAPS: [string, TacticalMap, PlayerOverlay | null][] = [
  ['terrain', terrainMap, null],
  ['measures', measuresMap, null],
  ['units', unitsMap, null],
  ['overlay', overlayMap, galleryOverlay],
  ['pack', packMap, null],
  ['synthetic', syntheticMap(), null],
];

describe('static layers as markup', () => {
  it.each(MAPS)('%s map: every layer builds the same DOM as its React elements', (_name, map, overlay) => {
    const sheet = makeSheet(map, 'm1');
    for (const [layer, draw] of LAYERS) {
      const node = draw(sheet, overlay);
      expect(drawn(asStaticLayer(node)), layer).toBe(drawn(node));
    }
  });

  it('escapes text and attribute values and maps React property names to SVG attributes', () => {
    const markup = svgMarkup(
      <g className="a" strokeWidth={2} fillOpacity={0.5} display={undefined} style={{ fontSize: 3 }}>
        <text textAnchor="middle" data-x={'"q"'}>{'A & B <C>'}</text>
        {false}
        {null}
        {[<path key="p" d="M0 0" />]}
      </g>,
    );
    expect(markup).toBe(
      '<g class="a" stroke-width="2" fill-opacity="0.5" style="font-size:3">'
      + '<text text-anchor="middle" data-x="&quot;q&quot;">A &amp; B &lt;C&gt;</text><path d="M0 0"></path></g>',
    );
  });
});
