#!/usr/bin/env python3
"""Rough proof print of a scenario map (SVG, optionally PNG through ImageMagick) for eyeballing
terrain, relief, units and control measures while authoring. Not the product's renderer."""
import json, os, subprocess, sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "backend", "scenario_data"))
FILL = {"woods": "#a8bf8f", "orchard": "#b7c9a1", "marsh": "#c6d4dc", "urban": "#c9c2b2", "rubble": "#d5d0c4",
        "water": "#7aaacb", "crops": "#e4dcae", "sand": "#e8dcb4", "scree": "#cfc7b5", "building": "#b9b2a2"}
LINE = {"river": ("#7aaacb", 25), "stream": ("#7aaacb", 5), "trail": ("#b3a276", 4), "road": ("#a3946c", 10),
        "railway": ("#3a3a34", 3), "hedgerow": ("#6f8f57", 8), "wall": ("#57544a", 3)}
RANK = {"crops": 0, "sand": 0, "scree": 0, "woods": 1, "orchard": 1, "marsh": 1, "urban": 1, "rubble": 1, "water": 2,
        "river": 3, "stream": 3, "trail": 4, "road": 5, "railway": 6, "hedgerow": 7, "wall": 8, "building": 9}


def main(sid, out_dir):
    m = json.load(open(os.path.join(DATA, sid + ".json"), encoding="utf-8"))["map"]
    W, H = m["extent_m"]["width"], m["extent_m"]["height"]
    u = max(W, H) / 1000
    P = lambda p: f"{p[0]:.1f},{H - p[1]:.1f}"
    o = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{-30*u} {-30*u} {W+60*u} {H+60*u}" width="1100" height="{1100*(H+60*u)/(W+60*u):.0f}">',
         f'<rect x="{-30*u}" y="{-30*u}" width="{W+60*u}" height="{H+60*u}" fill="#f4f1e8"/>']
    labels = []
    for t in sorted(m.get("terrain", []), key=lambda t: RANK[t["kind"]]):
        pts = " ".join(P(p) for p in t["geometry"]["points"])
        if t["geometry"]["type"] == "polygon":
            o.append(f'<polygon points="{pts}" fill="{FILL.get(t["kind"], "#ccc")}" stroke="#777" stroke-width="{0.8*u}"/>')
        else:
            c, w = LINE.get(t["kind"], ("#999", 6))
            dash = f' stroke-dasharray="{10*u},{7*u}"' if t["kind"] == "trail" else ""
            o.append(f'<polyline points="{pts}" fill="none" stroke="{c}" stroke-width="{t.get("width_m") or w}"{dash}/>')
        if t.get("label"):
            lp = t.get("label_position") or t["geometry"]["points"][len(t["geometry"]["points"]) // 2]
            labels.append((lp, t["label"], "#5c5a44", 11))
    e = m.get("elevation") or {}
    for c in e.get("contours", []):
        o.append(f'<polyline points="{" ".join(P(p) for p in c["points"])}" fill="none" stroke="#b09468" stroke-width="{(2 if c.get("index") else 0.9)*u}"/>')
        if c.get("index"):
            labels.append((c["points"][len(c["points"]) // 2], str(c["elevation_m"]), "#b09468", 8))
    for s in e.get("spot_heights", []):
        o.append(f'<circle cx="{s["position"][0]}" cy="{H-s["position"][1]}" r="{4*u}" fill="#b09468"/>')
        labels.append(([s["position"][0], s["position"][1] - 14 * u], f'{s["label"]} ({s["elevation_m"]})', "#8a7350", 10))
    g = m["grid_interval_m"]
    k = 0
    while k * g <= W + 1e-6:
        o.append(f'<line x1="{k*g}" y1="0" x2="{k*g}" y2="{H}" stroke="#7d8272" stroke-width="{0.7*u}" opacity="0.45"/>')
        o.append(f'<text x="{k*g}" y="{-8*u}" font-size="{10*u}" text-anchor="middle">{m["grid_labels"]["easting_start"]+k:02d}</text>'); k += 1
    k = 0
    while k * g <= H + 1e-6:
        o.append(f'<line x1="0" y1="{H-k*g}" x2="{W}" y2="{H-k*g}" stroke="#7d8272" stroke-width="{0.7*u}" opacity="0.45"/>')
        o.append(f'<text x="{-16*u}" y="{H-k*g}" font-size="{10*u}">{m["grid_labels"]["northing_start"]+k:02d}</text>'); k += 1
    for f in m.get("features", []):
        o.append(f'<rect x="{f["position"][0]-5*u}" y="{H-f["position"][1]-5*u}" width="{10*u}" height="{10*u}" fill="none" stroke="#000" stroke-width="{1.5*u}"/>')
        labels.append(([f["position"][0], f["position"][1] - 16 * u], f'{f["kind"]}: {f.get("label") or ""}', "#3f4238", 9))
    for cm in m.get("control_measures", []):
        pts = cm["geometry"]["points"]
        if len(pts) == 1:
            o.append(f'<circle cx="{pts[0][0]}" cy="{H-pts[0][1]}" r="{7*u}" fill="none" stroke="#222" stroke-width="{2*u}"/>')
        else:
            tag = "polygon" if cm["geometry"]["type"] == "polygon" or cm["kind"] in ("objective", "engagement_area") else "polyline"
            dash = f' stroke-dasharray="{9*u},{6*u}"' if cm["kind"] in ("route", "axis_of_advance") else ""
            o.append(f'<{tag} points="{" ".join(P(p) for p in pts)}" fill="none" stroke="#222" stroke-width="{2*u}"{dash}/>')
        c = [sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts)]
        labels.append((c, f'[{cm["kind"]}] {cm["label"]}', "#000", 10))
    for un in m.get("units", []):
        col = {"friendly": "#2a6fdb", "hostile": "#d23c3c", "neutral": "#3a9a3a", "unknown": "#d9b82a"}[un["affiliation"]]
        op = "0.5" if un["status"] != "present" else "1"
        o.append(f'<rect x="{un["position"][0]-12*u}" y="{H-un["position"][1]-8*u}" width="{24*u}" height="{16*u}" fill="{col}" opacity="{op}" stroke="#000" stroke-width="{u}"/>')
        labels.append(([un["position"][0], un["position"][1] - 20 * u], f'{un["label"]} ({un["status"]})', "#3c3f33", 10))
    for a in m.get("annotations", []):
        labels.append((a["position"], a["text"][:60], "#6b5138", 9))
    for p, t, c, s in labels:
        o.append(f'<text x="{p[0]:.1f}" y="{H-p[1]:.1f}" font-size="{s*u}" fill="{c}" text-anchor="middle" stroke="#f4f1e8" stroke-width="{0.2*s*u}" paint-order="stroke">{escape(t)}</text>')
    o.append(f'<rect x="0" y="0" width="{W}" height="{H}" fill="none" stroke="#3f4238" stroke-width="{1.6*u}"/></svg>')
    svg = os.path.join(out_dir, sid + ".svg")
    open(svg, "w").write("\n".join(o))
    subprocess.run(["convert", svg, os.path.join(out_dir, sid + ".png")], check=False)
    print(os.path.join(out_dir, sid + ".png"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "/tmp")
