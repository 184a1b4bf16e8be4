#!/usr/bin/env python3
"""Quick look at a scenario map while authoring: writes an SVG sketch of the map
(terrain, contours, spot heights, point features, control measures, units,
annotations, grid) close to the application's palette, and, when Chromium is
installed, a PNG of it beside the SVG.

    python3 tools/scenario-relief-a/render.py <id> [<id> ...]   # -> /tmp/scenario-relief-a/<id>.png
"""

import html
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA_DIR = os.path.abspath(os.path.join(HERE, '..', '..', 'backend', 'scenario_data'))
OUT = '/tmp/scenario-relief-a'

AREA = {'crops': '#e4dcae', 'sand': '#e8dcb4', 'scree': '#cfc7b5', 'woods': '#a8bf8f', 'orchard': '#b7c9a1',
        'marsh': '#c6d4dc', 'urban': '#c9c2b2', 'rubble': '#d5d0c4', 'water': '#7aaacb', 'building': '#b5ab96'}
LINE = {'river': ('#7aaacb', 25), 'stream': ('#7aaacb', 5), 'trail': ('#b3a276', 4), 'road': ('#c9b98f', 10),
        'railway': ('#3a3a34', 3), 'hedgerow': ('#6f8f57', 8), 'wall': ('#57544a', 3)}
RANK = {'crops': 0, 'sand': 0, 'scree': 0, 'woods': 1, 'orchard': 1, 'marsh': 1, 'urban': 1, 'rubble': 1,
        'water': 2, 'river': 3, 'stream': 3, 'trail': 4, 'road': 5, 'railway': 6, 'hedgerow': 7, 'wall': 8,
        'building': 9}
SIDE = {'friendly': '#2f6db5', 'hostile': '#c0392b', 'unknown': '#b59a00', 'neutral': '#2e8b57'}


def render(sid):
    with open(os.path.join(DATA_DIR, sid + '.json'), encoding='utf-8') as f:
        s = json.load(f)
    m = s['map']
    W, H = m['extent_m']['width'], m['extent_m']['height']
    u = max(W, H) / 1000.0

    def P(p):
        return '%.1f,%.1f' % (p[0], H - p[1])

    def path(pts, closed=False):
        return 'M' + ' L'.join(P(p) for p in pts) + (' Z' if closed else '')

    def text(p, t, size, colour='#3f4238', italic=False, bold=False, dy=0):
        return ('<text x="%.1f" y="%.1f" font-size="%.1f" fill="%s" text-anchor="middle" %s %s '
                'stroke="#f4f1e8" stroke-width="%.1f" paint-order="stroke">%s</text>') % (
            p[0], H - p[1] + dy, size * u, colour, 'font-style="italic"' if italic else '',
            'font-weight="700"' if bold else '', 0.22 * size * u, html.escape(t))

    out = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="%.1f %.1f %.1f %.1f" width="1400" height="%d" '
           'font-family="sans-serif">' % (-26 * u, -26 * u, W + 52 * u, H + 52 * u, int(1400 * (H + 52 * u) / (W + 52 * u))),
           '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#f4f1e8"/>' % (-26 * u, -26 * u, W + 52 * u, H + 52 * u)]
    terr = sorted(m.get('terrain', []), key=lambda f: RANK[f['kind']])
    labels = []
    for f in terr:
        g = f['geometry']
        if g['type'] == 'polygon':
            out.append('<path d="%s" fill="%s" stroke="#8a8a70" stroke-width="%.1f"/>' % (
                path(g['points'], True), AREA.get(f['kind'], '#ccc'), 0.8 * u))
        else:
            c, w = LINE.get(f['kind'], ('#888', 6))
            w = f.get('width_m') or w
            dash = ' stroke-dasharray="%.1f %.1f"' % (10 * u, 7 * u) if f['kind'] == 'trail' else ''
            dash = ' stroke-dasharray="%.1f %.1f"' % (0.1 * u, 1.1 * w) if f['kind'] == 'hedgerow' else dash
            if f['kind'] == 'road':
                out.append('<path d="%s" fill="none" stroke="#a3946c" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>' % (path(g['points']), w + 2 * u))
            out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"%s/>' % (path(g['points']), c, w, dash))
        if f.get('label'):
            pts = g['points']
            lp = f.get('label_position') or ([sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts)]
                                             if g['type'] == 'polygon' else pts[len(pts) // 2])
            labels.append(text(lp, f['label'], 11, '#5c5a44', italic=True))
    out.extend(labels)
    e = m.get('elevation') or {}
    for c in e.get('contours', []):
        out.append('<path d="%s" fill="none" stroke="#b09468" stroke-opacity="0.85" stroke-width="%.1f"/>' % (
            path(c['points']), (2 if c.get('index') else 0.9) * u))
        if c.get('index'):
            mid = c['points'][len(c['points']) // 2]
            out.append(text(mid, str(c['elevation_m']), 9.5, '#b09468', dy=3 * u))
    for sp in e.get('spot_heights', []):
        x, y = sp['position']
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#b09468"/>' % (x, H - y, 5 * u))
        out.append(text(sp['position'], sp['label'], 10, '#8a7350', italic=True, dy=14 * u))
    gi = m['grid_interval_m']
    k = 0
    while k * gi <= W + 1e-6:
        out.append('<line x1="%.1f" y1="0" x2="%.1f" y2="%.1f" stroke="#7d8272" stroke-opacity="0.45" stroke-width="%.1f"/>' % (k * gi, k * gi, H, 0.7 * u))
        out.append(text([k * gi, H + 12 * u], '%02d' % (m['grid_labels']['easting_start'] + k), 10.5, '#6b6f60'))
        k += 1
    k = 0
    while k * gi <= H + 1e-6:
        out.append('<line x1="0" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#7d8272" stroke-opacity="0.45" stroke-width="%.1f"/>' % (H - k * gi, W, H - k * gi, 0.7 * u))
        out.append(text([-13 * u, k * gi], '%02d' % (m['grid_labels']['northing_start'] + k), 10.5, '#6b6f60'))
        k += 1
    for f in m.get('features', []):
        x, y = f['position']
        out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="none" stroke="#3f4238" stroke-width="%.1f"/>' % (
            x - 6 * u, H - y - 6 * u, 12 * u, 12 * u, 1.6 * u))
        out.append(text([x, y], f['kind'][0].upper(), 9, bold=True, dy=3 * u))
        if f.get('label'):
            out.append(text([x, y], f['label'], 10.5, dy=19 * u))
    for c in m.get('control_measures', []):
        pts = c['geometry']['points']
        kind = c['kind']
        if kind == 'objective' or len(pts) == 1 or c['geometry']['type'] == 'point':
            xs = [p[0] for p in pts]
            ys = [p[1] for p in pts]
            cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
            rx, ry = max((max(xs) - min(xs)) / 2, 45 * u if kind == 'objective' else 7 * u), max((max(ys) - min(ys)) / 2, 30 * u if kind == 'objective' else 7 * u)
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="#3f4238" stroke-width="%.1f"/>' % (cx, H - cy, rx, ry, 2 * u))
            out.append(text([cx, cy], c['label'], 10, bold=True, dy=(3.4 if kind == 'objective' else 18) * u))
            continue
        dash = ' stroke-dasharray="%.1f %.1f"' % (9 * u, 6 * u) if kind == 'route' else ''
        dash = ' stroke-dasharray="%.1f %.1f"' % (2 * u, 10 * u) if kind.startswith('obstacle') else dash
        width = 14 * u if kind == 'axis_of_advance' else 2 * u
        op = ' stroke-opacity="0.35"' if kind == 'axis_of_advance' else ''
        out.append('<path d="%s" fill="none" stroke="#3f4238" stroke-width="%.1f"%s%s/>' % (
            path(pts, c['geometry']['type'] == 'polygon'), width, dash, op))
        if kind == 'phase_line':
            out.append(text(pts[0], c['label'], 10, bold=True))
            out.append(text(pts[-1], c['label'], 10, bold=True))
        else:
            mid = pts[len(pts) // 2] if c['geometry']['type'] != 'polygon' else [sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts)]
            out.append(text(mid, c['label'], 10, bold=True, dy=-6 * u))
    for a in m.get('annotations', []):
        out.append(text(a['position'], a['text'][:60], 9.5 if a.get('size') == 'small' else 12, '#6b5138', italic=True))
    for un in m.get('units', []):
        x, y = un['position']
        col = SIDE[un['affiliation']]
        dash = '' if un['status'] == 'present' else ' stroke-dasharray="%.1f %.1f"' % (3 * u, 2 * u)
        out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s" fill-opacity="0.35" stroke="%s" stroke-width="%.1f"%s/>' % (
            x - 14 * u, H - y - 10 * u, 28 * u, 20 * u, col, col, 1.5 * u, dash))
        if un.get('facing_deg') is not None:
            import math
            a = math.radians(un['facing_deg'])
            out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f"/>' % (
                x, H - y, x + 26 * u * math.sin(a), H - y - 26 * u * math.cos(a), col, 1.5 * u))
        out.append(text([x, y], un['label'], 9, '#3c3f33', bold=True, dy=22 * u))
    out.append('<rect x="0" y="0" width="%.1f" height="%.1f" fill="none" stroke="#3f4238" stroke-width="%.1f"/>' % (W, H, 1.6 * u))
    out.append('</svg>')
    os.makedirs(OUT, exist_ok=True)
    svg = os.path.join(OUT, sid + '.svg')
    with open(svg, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out))
    png = os.path.join(OUT, sid + '.png')
    hpx = int(1400 * (H + 52 * u) / (W + 52 * u))
    try:
        subprocess.run(['nice', '-n', '10', 'chromium', '--headless', '--no-sandbox', '--disable-gpu', '--hide-scrollbars',
                        '--screenshot=' + png, '--window-size=1400,%d' % hpx, 'file://' + svg],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        print(png)
    except (OSError, subprocess.SubprocessError):
        print(svg)


if __name__ == '__main__':
    for a in sys.argv[1:]:
        render(a)
