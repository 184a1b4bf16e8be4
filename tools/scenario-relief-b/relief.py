#!/usr/bin/env python3
"""Relief writer for hand-authored scenario maps.

A relief ground (specs/<scenario-id>.json) describes the ground as a sum of simple
landforms: a base height, a tilted plane, gaussian hills, ridges and channels along
polylines, and gentle ripples. This script samples that surface on a grid, traces
contours by marching squares, simplifies them, checks that no two contours cross,
and writes the result into the scenario file's map.elevation, keeping the rest of
the file as authored. Spot heights are read off the same surface, so every height
printed on the map agrees with the contours around it.

Usage: relief.py <scenario-id> [--dry] [--sample x,y ...]
       relief.py --format <scenario-id>   (rewrite the file in the house layout only)
"""
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "backend", "scenario_data")


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    if l2 == 0:
        return math.hypot(px - ax, py - ay)
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / l2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def line_dist(px, py, pts):
    return min(seg_dist(px, py, *pts[i], *pts[i + 1]) for i in range(len(pts) - 1))


def make_surface(ground):
    base = ground.get("base", 0.0)
    gx, gy = ground.get("plane", [0.0, 0.0])
    terms = ground.get("terms", [])

    def z(x, y):
        v = base + gx * x + gy * y
        for t in terms:
            k = t["type"]
            if k == "hill":
                rot = math.radians(t.get("rot", 0.0))
                dx, dy = x - t["x"], y - t["y"]
                u = dx * math.cos(rot) + dy * math.sin(rot)
                w = -dx * math.sin(rot) + dy * math.cos(rot)
                rx, ry = t["rx"], t.get("ry", t["rx"])
                v += t["h"] * math.exp(-0.5 * ((u / rx) ** 2 + (w / ry) ** 2))
            elif k in ("ridge", "channel"):
                d = line_dist(x, y, t["points"])
                amp = t["h"] if k == "ridge" else -t["depth"]
                v += amp * math.exp(-0.5 * (d / t["w"]) ** 2)
            elif k == "ripple":
                s = t["scale"]
                ph = t.get("seed", 1) * 1.7
                v += t["amp"] * (math.sin(x / s + ph) * math.cos(y / (1.3 * s) - ph)
                                 + 0.5 * math.sin((x + y) / (0.7 * s) + 2 * ph))
            elif k == "floor":
                # a flat-bottomed valley or plain: never lower the ground below its level
                v = max(v, t["level"])
            else:
                raise ValueError("unknown term " + k)
        if "clamp_min" in ground:
            v = max(v, ground["clamp_min"])
        return v

    return z


def sample_grid(z, W, H, cells):
    step = max(W, H) / cells
    nx = max(2, round(W / step))
    ny = max(2, round(H / step))
    xs = [W * i / nx for i in range(nx + 1)]
    ys = [H * j / ny for j in range(ny + 1)]
    g = [[z(x, y) for x in xs] for y in ys]  # g[j][i]
    return xs, ys, g


def march(xs, ys, g, level):
    """Segments of one level; endpoints keyed by the cell edge they lie on."""
    nx, ny = len(xs) - 1, len(ys) - 1
    segs = []

    def interp(a, b, va, vb):
        t = (level - va) / (vb - va)
        return a + t * (b - a)

    for j in range(ny):
        for i in range(nx):
            v0 = g[j][i]; v1 = g[j][i + 1]; v2 = g[j + 1][i + 1]; v3 = g[j + 1][i]
            code = (v0 > level) | ((v1 > level) << 1) | ((v2 > level) << 2) | ((v3 > level) << 3)
            if code in (0, 15):
                continue
            x0, x1, y0, y1 = xs[i], xs[i + 1], ys[j], ys[j + 1]
            # edges: S (bottom), E, N (top), W
            pts = {}
            if (v0 > level) != (v1 > level):
                pts["S"] = (("h", i, j), (interp(x0, x1, v0, v1), y0))
            if (v1 > level) != (v2 > level):
                pts["E"] = (("v", i + 1, j), (x1, interp(y0, y1, v1, v2)))
            if (v3 > level) != (v2 > level):
                pts["N"] = (("h", i, j + 1), (interp(x0, x1, v3, v2), y1))
            if (v0 > level) != (v3 > level):
                pts["W"] = (("v", i, j), (x0, interp(y0, y1, v0, v3)))
            keys = list(pts)
            if len(keys) == 2:
                segs.append((pts[keys[0]], pts[keys[1]]))
            elif len(keys) == 4:
                centre = (v0 + v1 + v2 + v3) / 4 > level
                if (code == 5) == centre:
                    # the corners SE and NW are cut off from the rest of the cell
                    segs.append((pts["S"], pts["E"]))
                    segs.append((pts["N"], pts["W"]))
                else:
                    segs.append((pts["S"], pts["W"]))
                    segs.append((pts["N"], pts["E"]))
    return segs


def chain(segs):
    by_key = {}
    for n, (a, b) in enumerate(segs):
        by_key.setdefault(a[0], []).append(n)
        by_key.setdefault(b[0], []).append(n)
    used = [False] * len(segs)
    lines = []

    def walk(start_seg, from_key):
        out = []
        n, key = start_seg, from_key
        while True:
            used[n] = True
            a, b = segs[n]
            nxt = b if a[0] == key else a
            out.append(nxt[1])
            key = nxt[0]
            cand = [m for m in by_key[key] if not used[m]]
            if not cand:
                return out, key
            n = cand[0]

    # open lines first: start at keys with a single segment (map edge)
    for key, lst in by_key.items():
        if len(lst) == 1 and not used[lst[0]]:
            a, b = segs[lst[0]]
            start = a if a[0] == key else b
            pts, _ = walk(lst[0], key)
            lines.append(([start[1]] + pts, False))
    for n in range(len(segs)):
        if not used[n]:
            a, _ = segs[n]
            pts, end = walk(n, a[0])
            lines.append(([a[1]] + pts, end == a[0]))
    return lines


def dp(points, tol):
    if len(points) < 3:
        return points
    ax, ay = points[0]; bx, by = points[-1]
    best, idx = -1.0, 0
    for k in range(1, len(points) - 1):
        d = seg_dist(points[k][0], points[k][1], ax, ay, bx, by)
        if d > best:
            best, idx = d, k
    if best <= tol:
        return [points[0], points[-1]]
    return dp(points[: idx + 1], tol)[:-1] + dp(points[idx:], tol)


def simplify(points, closed, tol):
    if closed:
        pts = points[:-1] if points[0] == points[-1] else points
        if len(pts) < 4:
            return None
        far = max(range(len(pts)), key=lambda k: math.hypot(pts[k][0] - pts[0][0], pts[k][1] - pts[0][1]))
        a = dp(pts[: far + 1], tol)
        b = dp(pts[far:] + [pts[0]], tol)
        out = a[:-1] + b[:-1]
        return out + [out[0]] if len(out) >= 3 else None
    return dp(points, tol)


def length(pts):
    return sum(math.hypot(pts[k + 1][0] - pts[k][0], pts[k + 1][1] - pts[k][1]) for k in range(len(pts) - 1))


def cross(p1, p2, p3, p4):
    def orient(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    d1, d2 = orient(p3, p4, p1), orient(p3, p4, p2)
    d3, d4 = orient(p1, p2, p3), orient(p1, p2, p4)
    return d1 * d2 < 0 and d3 * d4 < 0


def crossings(contours):
    segs = []
    for ci, c in enumerate(contours):
        p = c["points"]
        for k in range(len(p) - 1):
            a, b = p[k], p[k + 1]
            segs.append((ci, a, b, min(a[0], b[0]), max(a[0], b[0]), min(a[1], b[1]), max(a[1], b[1])))
    segs.sort(key=lambda s: s[3])
    bad = 0
    for n, s in enumerate(segs):
        for t in segs[n + 1:]:
            if t[3] > s[4]:
                break
            if t[0] == s[0] or t[6] < s[5] or t[5] > s[6]:
                continue
            if cross(s[1], s[2], t[1], t[2]):
                bad += 1
    return bad


def peaks(xs, ys, g):
    out = []
    for j in range(1, len(ys) - 1):
        for i in range(1, len(xs) - 1):
            v = g[j][i]
            if all(v > g[j + dj][i + di] for dj in (-1, 0, 1) for di in (-1, 0, 1) if dj or di):
                out.append((round(v), round(xs[i]), round(ys[j])))
    return sorted(out, reverse=True)


def snap_peak(z, x, y, radius, W, H):
    best = (z(x, y), x, y)
    step = radius / 10
    for _ in range(200):
        v, bx, by = best
        moved = False
        for dx, dy in ((step, 0), (-step, 0), (0, step), (0, -step)):
            nx_, ny_ = bx + dx, by + dy
            if 0 <= nx_ <= W and 0 <= ny_ <= H and math.hypot(nx_ - x, ny_ - y) <= radius:
                nv = z(nx_, ny_)
                if nv > best[0]:
                    best = (nv, nx_, ny_); moved = True
        if not moved:
            step /= 2
            if step < 1:
                break
    return best


def build(ground, W, H):
    z = make_surface(ground)
    xs, ys, g = sample_grid(z, W, H, ground.get("grid", 110))
    interval = ground["interval"]
    lo = min(min(r) for r in g); hi = max(max(r) for r in g)
    tol = ground.get("simplify", max(W, H) / 400)
    min_len = ground.get("min_length", max(W, H) / 40)
    while True:
        contours = []
        level = math.ceil(lo / interval) * interval
        while level <= hi:
            for pts, closed in chain(march(xs, ys, g, level + 1e-7)):
                s = simplify(pts, closed, tol)
                if not s or len(s) < 2 or length(s) < min_len:
                    continue
                s = [[round(min(max(p[0], 0), W), 1), round(min(max(p[1], 0), H), 1)] for p in s]
                c = {"elevation_m": level, "points": s}
                if round(level / interval) % 5 == 0:
                    c["index"] = True
                contours.append(c)
            level += interval
        bad = crossings(contours)
        if bad == 0 or tol < 0.5:
            break
        tol *= 0.6
    spots = []
    for sp in ground.get("spots", []):
        x, y = sp["at"]
        if sp.get("snap", True):
            v, x, y = snap_peak(z, x, y, sp.get("radius", max(W, H) / 20), W, H)
        else:
            v = z(x, y)
        spots.append({"position": [round(x), round(y)], "elevation_m": round(v), "label": sp["label"].replace("{h}", str(round(v)))})
    if ground.get("no_contours"):
        # truly flat ground: the remark and the spot heights say it all
        contours, interval = [], None
    elev = {"contour_interval_m": interval, "contours": contours, "spot_heights": spots}
    if ground.get("flat"):
        elev["flat"] = ground["flat"]
    return z, xs, ys, g, elev, bad, tol, (lo, hi)


PAIR = re.compile(r"\[\s*(-?[0-9.]+),\s*(-?[0-9.]+)\s*\]")


def dumps(obj):
    """2-space JSON with each [x, y] point kept on one line."""
    return PAIR.sub(lambda m: f"[{m.group(1)}, {m.group(2)}]", json.dumps(obj, indent=2, ensure_ascii=False)) + "\n"


def main(argv):
    if argv[1] == "--format":
        path = os.path.join(DATA, argv[2] + ".json")
        with open(path, encoding="utf-8") as f:
            scen = json.load(f)
        with open(path, "w", encoding="utf-8") as f:
            f.write(dumps(scen))
        return 0
    sid = argv[1]
    with open(os.path.join(HERE, "specs", sid + ".json"), encoding="utf-8") as f:
        ground = json.load(f)
    path = os.path.join(DATA, sid + ".json")
    with open(path, encoding="utf-8") as f:
        scen = json.load(f)
    W, H = scen["map"]["extent_m"]["width"], scen["map"]["extent_m"]["height"]
    z, xs, ys, g, elev, bad, tol, (lo, hi) = build(ground, W, H)
    npts = sum(len(c["points"]) for c in elev["contours"])
    print(f"{sid}: relief {lo:.0f}-{hi:.0f} m, {len(elev['contours'])} contours, {npts} points, crossings {bad}, tol {tol:.1f}")
    print("  peaks:", peaks(xs, ys, g)[:8])
    for s in elev["spot_heights"]:
        print("  spot", s["label"], s["elevation_m"], s["position"])
    if "--sample" in argv:
        for a in argv[argv.index("--sample") + 1:]:
            x, y = map(float, a.split(","))
            print(f"  z({x:.0f},{y:.0f}) = {z(x, y):.1f}")
    if "--dry" in argv:
        return 0
    scen["map"]["elevation"] = elev
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(scen))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))


def signed_area(pts):
    return sum(pts[k][0] * pts[(k + 1) % len(pts)][1] - pts[(k + 1) % len(pts)][0] * pts[k][1] for k in range(len(pts))) / 2


def carve(outer, holes):
    """One polygon ring with holes cut in through hairline slits, so that a woods area can
    surround clearings that are drawn beneath it (both fill rules leave the holes empty)."""
    ring = list(outer) if signed_area(outer) > 0 else list(reversed(outer))
    for hole in holes:
        h = list(hole) if signed_area(hole) < 0 else list(reversed(hole))
        best = None
        for i, p in enumerate(ring):
            for j, q in enumerate(h):
                d = math.hypot(p[0] - q[0], p[1] - q[1])
                if best is None or d < best[0]:
                    best = (d, i, j)
        _, i, j = best
        loop = h[j:] + h[:j] + [h[j]]
        ring = ring[: i + 1] + loop + ring[i:]
    return ring
