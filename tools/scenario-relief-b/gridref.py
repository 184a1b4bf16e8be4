#!/usr/bin/env python3
"""Print six-figure grid references for points of a scenario map: gridref.py <id> x,y [x,y ...]
With no points, lists every unit, point feature, control measure and spot height."""
import json, math, os, sys

DATA = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "backend", "scenario_data"))


def ref(x, y, m):
    g = m["grid_interval_m"]; gl = m["grid_labels"]
    def part(v, start):
        return f"{start + math.floor(v / g):02d}{math.floor((v % g) / g * 10)}"
    return f"GRID {part(x, gl['easting_start'])} {part(y, gl['northing_start'])}"


m = json.load(open(os.path.join(DATA, sys.argv[1] + ".json"), encoding="utf-8"))["map"]
if len(sys.argv) > 2:
    for a in sys.argv[2:]:
        x, y = map(float, a.split(","))
        print(a, ref(x, y, m))
else:
    for u in m.get("units", []):
        print("unit", u["label"], ref(*u["position"], m))
    for f in m.get("features", []):
        print("feature", f.get("label"), ref(*f["position"], m))
    for c in m.get("control_measures", []):
        p = c["geometry"]["points"]
        cx = sum(q[0] for q in p) / len(p); cy = sum(q[1] for q in p) / len(p)
        print("cm", c["label"], ref(p[0][0], p[0][1], m), "centre", ref(cx, cy, m))
    for s in (m.get("elevation") or {}).get("spot_heights", []):
        print("spot", s["label"], s["elevation_m"], ref(*s["position"], m))
