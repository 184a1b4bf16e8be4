/*
 * Turns a tactical map and a player's sketch into the plain sentences the judge reads. Every
 * position is printed through grid_ref, and sketch positions go through anchored_ref so a labelled
 * feature within the default radius is named beside the reference. map_gazetteer builds one line
 * per non-empty section in a fixed order; overlay_to_prose writes one sentence per element by its
 * kind.
 */
#include "judge/overlay_prose.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace varnok::judge {

using records::OverlayElement;
using records::TacticalMap;

namespace {

constexpr const char* COMPASS_WORDS[8] = {"north", "north-east", "east", "south-east",
                                          "south", "south-west", "west", "north-west"};

std::string spaced(std::string s) {
  for (auto& c : s) {
    if (c == '_') c = ' ';
  }
  return s;
}

std::string quoted(const std::optional<std::string>& label) {
  // The leading space belongs to the result, so a missing or empty label yields "Position sketched
  // at" without a double space.
  if (!label || label->empty()) return "";
  return " \"" + *label + "\"";
}

const records::Unit* unit_position(const OverlayElement& e, const TacticalMap& map) {
  if (!e.label || e.label->empty()) return nullptr;
  for (const auto& u : map.units) {
    // The sketch label may name a unit by label or by id; the first match in map order wins, and
    // the pointer lives only as long as map.
    if (u.label == *e.label || u.id == *e.label) return &u;
  }
  return nullptr;
}

// The " via " parts for every point strictly between the first and the last.
std::string via_parts(const std::vector<Point>& pts, const TacticalMap& map) {
  std::string s;
  // Nothing for two or fewer points; four points give two anchored " via " parts.
  for (size_t i = 1; i + 1 < pts.size(); ++i) s += " via " + anchored_ref(pts[i], map);
  return s;
}

// Nearest whole number with an exact half going to the even neighbour.
double round_half_even(double v) {
  // std::nearbyint follows the current rounding mode, which by default rounds halves to even: 12.5
  // gives 12 and 13.5 gives 14.
  return std::nearbyint(v);
}

std::optional<Point> terrain_anchor(const records::TerrainFeature& t) {
  // A polygon falls back to its vertex average and a line to its middle vertex, index size/2, so
  // the third of four points; without points the gazetteer skips the entry.
  if (t.label_position) return *t.label_position;
  const auto& pts = t.geometry.points;
  if (pts.empty()) return std::nullopt;
  if (t.geometry.type == "polygon") return centroid(pts);
  return pts[pts.size() / 2];
}

std::string control_measure_entry(const records::ControlMeasure& c, const TacticalMap& map) {
  const auto& pts = c.geometry.points;
  const std::string head = c.label + " (" + spaced(c.kind) + ")";
  if (pts.empty()) return head;
  // A single point is written as a point whatever the geometry type; other multi-point shapes give
  // only their two ends.
  if (c.geometry.type == "point" || pts.size() == 1) return head + " at " + grid_ref(pts[0], map);
  if (c.geometry.type == "polygon") return head + " centered " + grid_ref(centroid(pts), map);
  return head + " from " + grid_ref(pts.front(), map) + " to " + grid_ref(pts.back(), map);
}

void add_line(std::vector<std::string>& lines, const char* title,
              const std::vector<std::string>& entries) {
  if (entries.empty()) return;
  std::string line = title;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) line += "; ";
    line += entries[i];
  }
  lines.push_back(line + ".");
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

}  // namespace

std::string anchored_ref(const Point& p, const TacticalMap& map) {
  std::string s = grid_ref(p, map);
  if (auto name = nearest_named_feature(p, map, DEFAULT_NAME_RADIUS_M)) s += " (" + *name + ")";
  return s;
}

std::optional<std::string> compass(const Point& a, const Point& b) {
  const double dx = b[0] - a[0];
  const double dy = b[1] - a[1];
  if (dx == 0.0 && dy == 0.0) return std::nullopt;
  // atan2 takes dx first so 0 degrees is +y (north) and angles grow clockwise toward +x (east).
  // dx=1, dy=1 gives 45, and (45+22.5)/45 floors to 1, north-east; 350 degrees floors to 8, which
  // the modulo wraps to north.
  double angle = std::atan2(dx, dy) * 180.0 / std::numbers::pi;
  angle = std::fmod(angle, 360.0);
  if (angle < 0) angle += 360.0;
  const auto idx = static_cast<int64_t>(std::floor((angle + 22.5) / 45.0)) % 8;
  return COMPASS_WORDS[idx];
}

Point centroid(const std::vector<Point>& pts) {
  // Plain vertex average, not an area centroid; the callers here pass only non-empty lists.
  double x = 0, y = 0;
  for (const auto& p : pts) {
    x += p[0];
    y += p[1];
  }
  const auto n = static_cast<double>(pts.size());
  return Point{x / n, y / n};
}

std::string format_elevation(double v) {
  char buf[64];
  // %.6g switches to exponent form for large values: 1234567 becomes "1.23457e+06".
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

std::string element_sentence(const OverlayElement& e, const TacticalMap& map) {
  const auto& pts = e.points;
  // points must be non-empty, since front and back are read unchecked; overlay_to_prose skips
  // empty elements before calling.
  const Point& p1 = pts.front();
  const Point& pn = pts.back();
  const std::string label = quoted(e.label);
  const std::string r1 = anchored_ref(p1, map);

  if (e.kind == "unit_move") {
    // A move whose label matches a unit runs from that unit's position to the element's first
    // point; otherwise only the destination is given.
    if (const auto* unit = unit_position(e, map)) {
      return "Planned movement: " + *e.label + " from " + anchored_ref(unit->position, map) +
             " to " + r1 + ".";
    }
    return "Planned movement" + label + " to " + r1 + ".";
  }
  if (e.kind == "unit_marker") return "Friendly unit marker" + label + " placed at " + r1 + ".";
  if (e.kind == "axis" || e.kind == "phase_line") {
    const std::string name = e.kind == "axis" ? "Axis" : "Phase line";
    if (pts.size() == 1) return name + label + " marked at " + r1 + ".";
    // The compass word from first to last point follows the start for an axis but comes last as
    // "(trending ...)" for a phase line.
    const auto word = compass(p1, pn);
    const std::string tail = via_parts(pts, map) + " to " + anchored_ref(pn, map);
    if (e.kind == "axis") {
      return name + label + " from " + r1 + (word ? " " + *word : "") + tail + ".";
    }
    return name + label + " from " + r1 + tail + (word ? " (trending " + *word + ")" : "") + ".";
  }
  if (e.kind == "position") {
    std::string size;
    if (pts.size() >= 2) {
      // The first-to-second point distance is the size, reported from 50 m upward and rounded to
      // tens: 125 m becomes 120, 135 m becomes 140.
      const double r = euclidean(p1, pts[1]);
      if (r >= 50.0) {
        size = ", roughly " +
               std::to_string(static_cast<int64_t>(round_half_even(r / 10.0) * 10.0)) + " m across";
      }
    }
    return "Position" + label + " sketched at " + r1 + size + ".";
  }
  if (e.kind == "target_ref") return "Target reference" + label + " at " + r1 + ".";
  // Any unrecognised kind falls back to a note.
  return "Note" + label + " written at " + r1 + ".";
}

std::string overlay_to_prose(const records::PlayerOverlay& overlay, const TacticalMap& map) {
  std::vector<std::string> lines;
  for (const auto& e : overlay.elements) {
    if (e.points.empty()) continue;
    lines.push_back("- " + element_sentence(e, map));
  }
  return join_lines(lines);
}

std::string map_gazetteer(const TacticalMap& map) {
  std::vector<std::string> lines;

  std::vector<std::string> features;
  // Unlabelled features and terrain are left out, but heights, control measures and units are
  // listed whatever their labels.
  for (const auto& f : map.features) {
    if (!f.label || f.label->empty()) continue;
    features.push_back(*f.label + " (" + f.kind + ") at " + grid_ref(f.position, map));
  }
  add_line(lines, "Named features: ", features);

  std::vector<std::string> terrain;
  for (const auto& t : map.terrain) {
    if (!t.label || t.label->empty()) continue;
    const auto anchor = terrain_anchor(t);
    if (!anchor) continue;
    terrain.push_back(*t.label + " (" + t.kind + ") " +
                      (t.geometry.type == "polygon" ? "around" : "along") + " " +
                      grid_ref(*anchor, map));
  }
  add_line(lines, "Named terrain: ", terrain);

  std::vector<std::string> heights;
  if (map.elevation) {
    for (const auto& h : map.elevation->spot_heights) {
      heights.push_back(h.label + " (" + format_elevation(h.elevation_m) + " m) at " +
                        grid_ref(h.position, map));
    }
  }
  add_line(lines, "Heights: ", heights);

  std::vector<std::string> measures;
  for (const auto& c : map.control_measures) measures.push_back(control_measure_entry(c, map));
  add_line(lines, "Control measures: ", measures);

  std::vector<std::string> units;
  for (const auto& u : map.units) {
    units.push_back(u.label + " (" + u.affiliation + " " + spaced(u.role) + " " + u.echelon + ", " +
                    spaced(u.status) + ") at " + grid_ref(u.position, map));
  }
  add_line(lines, "Units on the map: ", units);

  return join_lines(lines);
}

}  // namespace varnok::judge
