#!/usr/bin/env python3
"""Relief for hand-drawn scenario maps.

A scenario's ground is described in a small ground (specs/<id>.json): a base
height, a tilt, hills, ridges and valleys as smooth shapes, and the spot
heights to print. This script samples that height field on a grid, traces the
contours with marching squares, simplifies them, finds the spot heights (a
"peak" spot climbs to the local summit so its figure is the hill's real top)
and writes the result into map.elevation of backend/scenario_data/<id>.json.
Everything else in the scenario file is left as authored.

Because contours and spot heights come from one field they cannot contradict
each other: rings nest, lines never cross, a summit figure lies inside its
highest ring. Rivers and roads are drawn by hand, so the script also reports
how each river or stream climbs along its course, to catch water running
uphill.

A ground may instead name a terrain pack ("pack": "meuse-houx"); then the field
is the pack's own heights.png (16-bit grey, row 0 north) so the map's contours
agree with the ground the pack shows.

    python3 tools/scenario-relief-a/relief.py specs/bocage-hedgerow-breach.json ...
    python3 tools/scenario-relief-a/relief.py --probe specs/x.json 1200,800 ...

No dependencies beyond the Python 3 standard library.
"""

import json
import math
import os
import random
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
DATA_DIR = os.path.join(ROOT, 'backend', 'scenario_data')
TERRAIN_DIR = os.path.join(ROOT, 'frontend', 'public', 'terrain')


# ------------------------------------------------------------------ geometry

def seg_dist(px, py, ax, ay, bx, by):
    """Distance from p to segment ab and the segment parameter of the foot."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    if ll == 0:
        return math.hypot(px - ax, py - ay), 0.0
    t = ((px - ax) * dx + (py - ay) * dy) / ll
    t = max(0.0, min(1.0, t))
    return math.hypot(px - ax - t * dx, py - ay - t * dy), t


def line_dist(px, py, pts, values):
    """Distance from p to a polyline and the value interpolated at the foot."""
    best = (float('inf'), values[0])
    for i in range(len(pts) - 1):
        d, t = seg_dist(px, py, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1])
        if d < best[0]:
            best = (d, values[i] + t * (values[i + 1] - values[i]))
    return best


def per_vertex(v, n):
    return list(v) if isinstance(v, list) else [v] * n


# ------------------------------------------------------------------ height field

class Field:
    """Smooth synthetic ground built from the ground's shapes."""

    def __init__(self, ground):
        self.base = ground.get('base', 0.0)
        self.shapes = ground.get('shapes', [])
        noise = ground.get('noise')
        self.waves = []
        if noise:
            rng = random.Random(noise.get('seed', 1))
            for k in range(6):
                ang = rng.uniform(0, math.pi)
                scale = noise.get('scale', 400) * rng.uniform(0.6, 1.6)
                self.waves.append((math.cos(ang) / scale, math.sin(ang) / scale,
                                   rng.uniform(0, 2 * math.pi), noise.get('amp', 3) / (1 + 0.3 * k)))

    def __call__(self, x, y):
        # Noise first, so that a flattened floor stays flat.
        h = self.base
        for kx, ky, ph, amp in self.waves:
            h += amp * math.sin(kx * x + ky * y + ph)
        for s in self.shapes:
            if 'tilt' in s:
                gx, gy = s['tilt']
                h += gx * x / 1000.0 + gy * y / 1000.0
            elif 'hill' in s:
                cx, cy = s['hill']
                rx = s.get('rx', s.get('r'))
                ry = s.get('ry', s.get('r'))
                a = math.radians(s.get('rot', 0))
                dx, dy = x - cx, y - cy
                u = dx * math.cos(a) + dy * math.sin(a)
                v = -dx * math.sin(a) + dy * math.cos(a)
                q = (u / rx) ** 2 + (v / ry) ** 2
                if s.get('cone'):
                    h += s['h'] * max(0.0, 1 - math.sqrt(q)) ** 1.5
                else:
                    h += s['h'] * math.exp(-q)
            elif 'ridge' in s or 'valley' in s:
                pts = s.get('ridge') or s.get('valley')
                hs = per_vertex(s.get('h', s.get('depth')), len(pts))
                ws = per_vertex(s['w'], len(pts))
                # Each segment is a continuous bump (height and width interpolated
                # along it); taking the largest keeps the whole shape continuous,
                # where "nearest segment" would jump between distant segments.
                g = 0.0
                for i in range(len(pts) - 1):
                    d, t = seg_dist(x, y, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1])
                    hv = hs[i] + t * (hs[i + 1] - hs[i])
                    wv = ws[i] + t * (ws[i + 1] - ws[i])
                    g = max(g, hv * math.exp(-(d / wv) ** 2))
                h += g if 'ridge' in s else -g
            elif 'scarp' in s:
                # An escarpment: a step of h metres across the line, high on
                # the left of the line's direction, w the half-width of the face.
                pts = s['scarp']
                best = None
                for i in range(len(pts) - 1):
                    (ax, ay), (bx, by) = pts[i], pts[i + 1]
                    d, t = seg_dist(x, y, ax, ay, bx, by)
                    if best is None or d < best[0]:
                        side = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
                        best = (d, 1 if side >= 0 else -1)
                sd = best[0] * best[1]
                h += s['h'] * 0.5 * (1 + math.tanh(sd / s['w']))
            elif 'floor' in s:
                # A flat valley floor (flood plain): within w of the line the ground
                # is pulled down to the line's level, blending out over w more.
                pts = s['floor']
                lv = per_vertex(s['level'], len(pts))
                d, level = line_dist(x, y, pts, lv)
                w = s['w']
                if d < 2 * w:
                    k = 1.0 if d <= w else 0.5 * (1 + math.cos(math.pi * (d - w) / w))
                    if h > level:
                        h = h - k * (h - level)
        return h


class PackField:
    """The ground of a terrain pack, bilinear between its height samples."""

    def __init__(self, pack_id):
        pack = os.path.join(TERRAIN_DIR, pack_id)
        with open(os.path.join(pack, 'meta.json'), encoding='utf-8') as f:
            meta = json.load(f)
        self.width = meta['extent_m']['width']
        self.height = meta['extent_m']['height']
        lo, hi = meta['elevation_m']['min'], meta['elevation_m']['max']
        w, h, raw = read_png16(os.path.join(pack, 'heights.png'))
        self.cols, self.rows = w, h
        # Row 0 of the image is the north edge; store south-first.
        self.data = [[lo + raw[(h - 1 - r) * w + c] / 65535.0 * (hi - lo) for c in range(w)] for r in range(h)]

    def __call__(self, x, y):
        fx = max(0.0, min(self.cols - 1.0, x / self.width * (self.cols - 1)))
        fy = max(0.0, min(self.rows - 1.0, y / self.height * (self.rows - 1)))
        c0, r0 = min(int(fx), self.cols - 2), min(int(fy), self.rows - 2)
        tx, ty = fx - c0, fy - r0
        d = self.data
        a = d[r0][c0] * (1 - tx) + d[r0][c0 + 1] * tx
        b = d[r0 + 1][c0] * (1 - tx) + d[r0 + 1][c0 + 1] * tx
        return a * (1 - ty) + b * ty


class SitesField:
    """Ground rebuilt from a terrain pack's published site description
    (tools/terrain/sites/<id>.json), for use before the pack's height image
    exists: a smoothed surface through the base points, then ridges and peaks
    raising it, valleys and rivers cutting it, flats levelling it, in the order
    the places are listed."""

    def __init__(self, site_id):
        with open(os.path.join(ROOT, 'tools', 'terrain', 'sites', site_id + '.json'), encoding='utf-8') as f:
            self.site = json.load(f)
        base = self.site['relief_base']
        self.points = base['points']
        self.smooth = base['smooth_m']
        order = {'ridge': 0, 'peak': 0, 'valley': 1, 'river': 2, 'flat': 3}
        # Raise first, then cut: a ravine must cut through the edge it crosses.
        self.ops = sorted((p for p in self.site['places'] if 'relief' in p),
                          key=lambda p: order.get(p['relief']['op'], 4))
        # The generator adds noise this rebuild cannot repeat, so pull the
        # surface onto the published heights of the named places.
        self.fix = []
        named = [p for p in self.site['places'] if 'position' in p and 'elevation_m' in p]
        for p in named:
            x, y = p['position']
            self.fix.append((x, y, p['elevation_m'] - self.raw(x, y)))

    def base(self, x, y):
        """Piecewise linear through the base points, row by row, then between
        rows, when they form rows of three or more; else a smooth weighted mean."""
        rows = {}
        for px, py, ph in self.points:
            rows.setdefault(py, []).append((px, ph))
        ys = sorted(rows)
        if min(len(r) for r in rows.values()) < 3:
            sigma = 0.6 * self.smooth
            num = den = 0.0
            for px, py, ph in self.points:
                w = math.exp(-((x - px) ** 2 + (y - py) ** 2) / (2 * sigma ** 2))
                num += w * ph
                den += w
            return num / den if den > 1e-12 else sum(p[2] for p in self.points) / len(self.points)

        def in_row(r):
            pts = sorted(rows[r])
            if x <= pts[0][0]:
                return pts[0][1]
            for (x0, h0), (x1, h1) in zip(pts, pts[1:]):
                if x <= x1:
                    return h0 + (x - x0) / (x1 - x0) * (h1 - h0)
            return pts[-1][1]
        if y <= ys[0]:
            return in_row(ys[0])
        for y0, y1 in zip(ys, ys[1:]):
            if y <= y1:
                return in_row(y0) + (y - y0) / (y1 - y0) * (in_row(y1) - in_row(y0))
        return in_row(ys[-1])

    def __call__(self, x, y):
        h = self.raw(x, y)
        for fx, fy, r in self.fix:
            h += r * math.exp(-((x - fx) ** 2 + (y - fy) ** 2) / (2 * 250.0 ** 2))
        return h

    @staticmethod
    def along(pts, vals, x, y):
        """Distance to a polyline and the value interpolated by arc length at the foot."""
        lens = [0.0]
        for i in range(len(pts) - 1):
            lens.append(lens[-1] + math.hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]))
        best = (float('inf'), vals[0])
        for i in range(len(pts) - 1):
            d, t = seg_dist(x, y, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1])
            if d < best[0]:
                best = (d, vals[i] + t * (vals[i + 1] - vals[i]))
        return best

    @staticmethod
    def inside(poly, x, y):
        c = False
        j = len(poly) - 1
        for i in range(len(poly)):
            xi, yi = poly[i]
            xj, yj = poly[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                c = not c
            j = i
        return c

    def raw(self, x, y):
        h = self.base(x, y)
        for p in self.ops:
            r = p['relief']
            op = r['op']
            if op == 'ridge':
                d, crest = self.along(p['line'], p['crest_m'], x, y)
                h = max(h, crest - r['slope'] * max(0.0, d - r.get('round_m', 0)))
            elif op == 'peak':
                d = math.hypot(x - p['position'][0], y - p['position'][1])
                if d < r.get('radius_m', 2.5 * r.get('round_m', 400)):
                    h = max(h, p['elevation_m'] - r['slope'] * max(0.0, d - r.get('round_m', 0)))
            elif op == 'valley':
                d, floor = self.along(p['line'], p['floor_m'], x, y)
                reach = r.get('reach_m', float('inf'))
                if d < reach:
                    cut = min(h, floor + r['slope'] * max(0.0, d - r.get('round_m', 0)))
                    # Fade out over the last fifth of the reach so the cut has no step.
                    k = min(1.0, (reach - d) / (0.2 * reach)) if reach != float('inf') else 1.0
                    h = h + k * (cut - h)
            elif op == 'river':
                widths = p['width_m'] if isinstance(p['width_m'], list) else [p['width_m']] * len(p['line'])
                d, level = self.along(p['line'], p['level_m'], x, y)
                _, width = self.along(p['line'], widths, x, y)
                h = min(h, level + r['bank_slope'] * max(0.0, d - width / 2))
            elif op == 'flat':
                if self.inside(p['polygon'], x, y):
                    h = h + r.get('weight', 1.0) * (r['elevation_m'] - h)
        return h


def read_png16(path):
    with open(path, 'rb') as f:
        blob = f.read()
    pos, idat, w = 8, b'', 0
    while pos < len(blob):
        length, kind = struct.unpack('>I4s', blob[pos:pos + 8])
        body = blob[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            w, h, depth, colour = struct.unpack('>IIBB', body[:10])
            if depth != 16 or colour != 0:
                raise ValueError('%s: not 16-bit grey' % path)
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * 2
    out, prev = [], bytearray(stride)
    for r in range(h):
        ft = raw[r * (stride + 1)]
        line = bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 2] if i >= 2 else 0
            up = prev[i]
            ul = prev[i - 2] if i >= 2 else 0
            if ft == 1:
                line[i] = (line[i] + left) & 255
            elif ft == 2:
                line[i] = (line[i] + up) & 255
            elif ft == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif ft == 4:
                p = left + up - ul
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - ul)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else ul)
                line[i] = (line[i] + pred) & 255
        out.extend(struct.unpack('>%dH' % w, bytes(line)))
        prev = line
    return w, h, out


# ------------------------------------------------------------------ contours

def make_field(ground):
    """The pack's own heights when they exist; else its published site description."""
    if 'pack' in ground:
        if os.path.exists(os.path.join(TERRAIN_DIR, ground['pack'], 'heights.png')):
            return PackField(ground['pack'])
        print('  (no heights.png for %s yet: relief rebuilt from its site description)' % ground['pack'])
        return SitesField(ground['pack'])
    return Field(ground)


def sample(field, width, height, step):
    nx = max(2, int(math.ceil(width / step)) + 1)
    ny = max(2, int(math.ceil(height / step)) + 1)
    xs = [width * i / (nx - 1) for i in range(nx)]
    ys = [height * j / (ny - 1) for j in range(ny)]
    grid = [[field(x, y) for x in xs] for y in ys]
    return xs, ys, grid


def trace_level(xs, ys, grid, level):
    """Marching squares for one level: a list of (points, closed) chains."""
    nx, ny = len(xs), len(ys)
    # Nudge samples that sit exactly on the level so every crossing is strict.
    val = [[v if v != level else v + 1e-7 for v in row] for row in grid]

    def cross(e):
        # e = ('h', i, j): edge (i,j)-(i+1,j); ('v', i, j): edge (i,j)-(i,j+1)
        kind, i, j = e
        a = val[j][i]
        if kind == 'h':
            b = val[j][i + 1]
            t = (level - a) / (b - a)
            return (xs[i] + t * (xs[i + 1] - xs[i]), ys[j])
        b = val[j + 1][i]
        t = (level - a) / (b - a)
        return (xs[i], ys[j] + t * (ys[j + 1] - ys[j]))

    links = {}

    def link(e1, e2):
        links.setdefault(e1, []).append(e2)
        links.setdefault(e2, []).append(e1)

    for j in range(ny - 1):
        for i in range(nx - 1):
            v0, v1, v2, v3 = val[j][i], val[j][i + 1], val[j + 1][i + 1], val[j + 1][i]
            code = (v0 > level) | ((v1 > level) << 1) | ((v2 > level) << 2) | ((v3 > level) << 3)
            if code in (0, 15):
                continue
            s = ('h', i, j)        # south edge
            e = ('v', i + 1, j)    # east edge
            n = ('h', i, j + 1)    # north edge
            w = ('v', i, j)        # west edge
            table = {1: [(w, s)], 2: [(s, e)], 3: [(w, e)], 4: [(e, n)], 6: [(s, n)], 7: [(w, n)],
                     8: [(n, w)], 9: [(n, s)], 11: [(n, e)], 12: [(e, w)], 13: [(e, s)], 14: [(s, w)]}
            if code in (5, 10):
                centre = (v0 + v1 + v2 + v3) / 4 > level
                if code == 5:
                    pairs = [(w, n), (s, e)] if centre else [(w, s), (e, n)]
                else:
                    pairs = [(s, w), (e, n)] if centre else [(s, e), (n, w)]
            else:
                pairs = table[code]
            for a, b in pairs:
                link(a, b)

    chains, seen = [], set()
    # Open chains start at edges with a single link (the map's border).
    starts = [e for e, l in links.items() if len(l) == 1] + list(links.keys())
    for start in starts:
        if start in seen:
            continue
        chain, prev, cur = [start], None, start
        seen.add(start)
        closed = False
        while True:
            nxt = [e for e in links[cur] if e != prev]
            if not nxt:
                break
            # A saddle cell may give an edge two links; keep walking unseen ones.
            cand = [e for e in nxt if e not in seen]
            if not cand:
                if start in nxt and len(chain) > 2:
                    closed = True
                break
            prev, cur = cur, cand[0]
            seen.add(cur)
            chain.append(cur)
        pts = [cross(e) for e in chain]
        if closed:
            pts.append(pts[0])
        chains.append((pts, closed))
    return chains


def dp_simplify(pts, tol):
    if len(pts) < 3:
        return pts
    keep = [False] * len(pts)
    keep[0] = keep[-1] = True
    stack = [(0, len(pts) - 1)]
    while stack:
        a, b = stack.pop()
        best, idx = -1.0, -1
        for k in range(a + 1, b):
            d, _ = seg_dist(pts[k][0], pts[k][1], pts[a][0], pts[a][1], pts[b][0], pts[b][1])
            if d > best:
                best, idx = d, k
        if idx >= 0 and best > tol:
            keep[idx] = True
            stack.append((a, idx))
            stack.append((idx, b))
    return [p for p, k in zip(pts, keep) if k]


def simplify_chain(pts, closed, tol):
    if not closed:
        return dp_simplify(pts, tol)
    # Split a ring at its farthest point so both halves keep their shape.
    ring = pts[:-1]
    far = max(range(len(ring)), key=lambda k: math.hypot(ring[k][0] - ring[0][0], ring[k][1] - ring[0][1]))
    a = dp_simplify(ring[:far + 1], tol)
    b = dp_simplify(ring[far:] + [ring[0]], tol)
    out = a + b[1:]
    return out if len(out) >= 4 else pts


def length(pts):
    return sum(math.hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]) for i in range(len(pts) - 1))


def segments_cross(a, b, c, d):
    def orient(p, q, s):
        return (q[0] - p[0]) * (s[1] - p[1]) - (q[1] - p[1]) * (s[0] - p[0])
    d1, d2, d3, d4 = orient(c, d, a), orient(c, d, b), orient(a, b, c), orient(a, b, d)
    return ((d1 > 0 > d2) or (d1 < 0 < d2)) and ((d3 > 0 > d4) or (d3 < 0 < d4))


def crossings(contours):
    segs = []
    for ci, c in enumerate(contours):
        p = c['points']
        for i in range(len(p) - 1):
            a, b = p[i], p[i + 1]
            segs.append((min(a[0], b[0]), max(a[0], b[0]), min(a[1], b[1]), max(a[1], b[1]), ci, a, b))
    segs.sort()
    found = set()
    for i, s in enumerate(segs):
        for t in segs[i + 1:]:
            if t[0] > s[1]:
                break
            if t[4] == s[4] or contours[t[4]]['elevation_m'] == contours[s[4]]['elevation_m']:
                continue
            if t[2] > s[3] or t[3] < s[2]:
                continue
            if segments_cross(s[5], s[6], t[5], t[6]):
                found.add((min(s[4], t[4]), max(s[4], t[4])))
    return found


def climb(field, x, y, width, height, radius):
    """Walk uphill from (x, y) to the local summit, staying within radius."""
    x0, y0 = x, y
    step = max(width, height) / 200.0
    while step > 0.5:
        best = (field(x, y), x, y)
        for k in range(16):
            a = 2 * math.pi * k / 16
            nx, ny = x + step * math.cos(a), y + step * math.sin(a)
            if 0 <= nx <= width and 0 <= ny <= height and math.hypot(nx - x0, ny - y0) <= radius:
                v = field(nx, ny)
                if v > best[0]:
                    best = (v, nx, ny)
        if best[1] == x and best[2] == y:
            step /= 2
        else:
            x, y = best[1], best[2]
    return x, y


def build(ground, scenario):
    m = scenario['map']
    width, height = m['extent_m']['width'], m['extent_m']['height']
    field = make_field(ground)
    interval = ground['interval']
    step = ground.get('step', max(width, height) / 140.0)
    tol = ground.get('simplify', step * 0.2)
    xs, ys, grid = sample(field, width, height, step)
    lo = min(min(r) for r in grid)
    hi = max(max(r) for r in grid)
    skip = set(ground.get('skip_levels', []))
    raw = []
    level = math.ceil(lo / interval) * interval
    while level < hi:
        if level not in skip:
            for pts, closed in trace_level(xs, ys, grid, level):
                if length(pts) >= ground.get('min_length', 3 * step):
                    raw.append((level, pts, closed))
        level += interval

    def shape(level, pts, closed, t):
        pts = simplify_chain(pts, closed, t) if t > 0 else pts
        out = [[round(min(max(p[0], 0), width)), round(min(max(p[1], 0), height))] for p in pts]
        # Rounding to whole metres can repeat a point.
        dedup = [out[0]]
        for p in out[1:]:
            if p != dedup[-1]:
                dedup.append(p)
        return {'elevation_m': level if level != int(level) else int(level), 'points': dedup,
                'index': round(level / interval) % 5 == 0}

    tols = [tol] * len(raw)
    contours = [shape(lv, p, c, t) for (lv, p, c), t in zip(raw, tols)]
    # Simplifying two steep, close contours can make them touch; where that
    # happens, redo just those two with a finer tolerance.
    for _ in range(4):
        bad = crossings(contours)
        if not bad:
            break
        for k in {k for pair in bad for k in pair}:
            tols[k] = tols[k] / 3 if tols[k] > tol / 20 else 0
            contours[k] = shape(raw[k][0], raw[k][1], raw[k][2], tols[k])
    contours = [c for c in contours if len(c['points']) >= 2]

    spots = []
    for s in ground.get('spots', []):
        x, y = s.get('at', s.get('near'))
        if 'near' in s:
            x, y = climb(field, x, y, width, height, s.get('radius', 400))
        h = round(field(x, y))
        if 'elevation' in s:
            # A published height (a terrain pack's named place) wins; say how far
            # the contours' ground is from it.
            if abs(field(x, y) - s['elevation']) > interval / 2:
                print('  spot %s: published %s m, ground here %.1f m' % (s['label'], s['elevation'], field(x, y)))
            h = round(s['elevation'])
        spots.append({'position': [round(x), round(y)], 'elevation_m': h,
                      'label': s['label'].replace('{h}', str(h))})
    return field, contours, spots, (lo, hi)


def water_report(field, scenario):
    """How much each river or stream climbs along its drawn course (and back)."""
    lines = []
    for f in scenario['map'].get('terrain', []):
        if f['kind'] not in ('river', 'stream') or f['geometry']['type'] != 'polyline':
            continue
        pts = f['geometry']['points']
        hs = []
        for i in range(len(pts) - 1):
            n = max(1, int(math.hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]) / 20))
            for k in range(n):
                t = k / n
                hs.append(field(pts[i][0] + t * (pts[i + 1][0] - pts[i][0]), pts[i][1] + t * (pts[i + 1][1] - pts[i][1])))
        hs.append(field(*pts[-1]))
        # Worst climb going downstream in either direction of drawing.
        def worst(seq):
            low, bad = seq[0], 0.0
            for v in seq:
                bad = max(bad, v - low)
                low = min(low, v)
            return bad
        down = min(worst(hs), worst(hs[::-1]))
        lines.append('  %-28s %6.1f -> %6.1f m, worst climb %.1f m' % (f.get('label') or f['kind'], hs[0], hs[-1], down))
    return lines


def dumps(v, ind=0):
    """Two-space indented JSON with number lists (points) kept on one line."""
    pad = '  ' * (ind + 1)
    if isinstance(v, dict):
        if not v:
            return '{}'
        items = ['%s%s: %s' % (pad, json.dumps(k, ensure_ascii=False), dumps(x, ind + 1)) for k, x in v.items()]
        return '{\n' + ',\n'.join(items) + '\n' + '  ' * ind + '}'
    if isinstance(v, list):
        if not v:
            return '[]'
        if all(isinstance(x, (int, float)) and not isinstance(x, bool) for x in v):
            return '[' + ', '.join(json.dumps(x) for x in v) + ']'
        if all(isinstance(x, list) and all(isinstance(y, (int, float)) for y in x) for x in v):
            return '[' + ', '.join(dumps(x) for x in v) + ']'
        return '[\n' + ',\n'.join(pad + dumps(x, ind + 1) for x in v) + '\n' + '  ' * ind + ']'
    return json.dumps(v, ensure_ascii=False)


def main(argv):
    if argv and argv[0] == '--probe':
        spec_path, points = argv[1], argv[2:]
        with open(spec_path, encoding='utf-8') as f:
            ground = json.load(f)
        field = make_field(ground)
        for p in points:
            x, y = (float(v) for v in p.split(','))
            print('%s: %.1f m' % (p, field(x, y)))
        return 0
    status = 0
    for spec_path in argv:
        with open(spec_path, encoding='utf-8') as f:
            ground = json.load(f)
        path = os.path.join(DATA_DIR, ground['scenario'] + '.json')
        with open(path, encoding='utf-8') as f:
            scenario = json.load(f)
        field, contours, spots, (lo, hi) = build(ground, scenario)
        elev = scenario['map'].get('elevation') or {}
        scenario['map']['elevation'] = {
            'contour_interval_m': ground['interval'],
            'contours': contours,
            'spot_heights': spots,
            'flat': elev.get('flat'),
        }
        with open(path, 'w', encoding='utf-8') as f:
            f.write(dumps(scenario) + '\n')
        npts = sum(len(c['points']) for c in contours)
        print('%s: %.0f-%.0f m, %d contours (%d points), spots %s' % (
            ground['scenario'], lo, hi, len(contours), npts,
            ', '.join('%s %d' % (s['label'], s['elevation_m']) for s in spots)))
        for line in water_report(field, scenario):
            print(line)
        bad = crossings(contours)
        if bad:
            status = 1
            print('  CROSSING contours: %s' % sorted(bad))
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
