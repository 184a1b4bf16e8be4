/*
 * Converts map coordinates into grid-reference text and measures distances from a point to point
 * features, segments, polylines and polygons. grid_ref splits each axis into a cell number offset
 * by the map's first label and a tenth within that cell. nearest_named_feature combines the
 * distance helpers to pick the closest label within a radius.
 */
#include "judge/mapgrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace varnok::judge {

namespace {

// Cell number and tenth of one coordinate; the remainder takes the divisor's sign, so a negative
// coordinate falls into the cell below the first label.
std::pair<int64_t, int64_t> cell_and_tenth(double v, double interval, int64_t start) {
  // With interval 1000 and start 10, v = 2350 gives 2 cells and remainder 350, so cell 12 and
  // tenth 3; v = -250 gives -1 cells and remainder 750, so cell 9 and tenth 7.
  const double cells = std::floor(v / interval);
  double rem = std::fmod(v, interval);
  if (rem < 0) rem += interval;
  auto tenth = static_cast<int64_t>(std::floor(rem / interval * 10.0));
  // fmod can leave a remainder a hair below the interval whose tenth rounds up to 10.
  if (tenth > 9) tenth = 9;
  return {start + static_cast<int64_t>(cells), tenth};
}

std::string two_digits(int64_t n) {
  char buf[32];
  // Pads to two digits but never truncates: 5 becomes "05", 123 stays "123".
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(n));
  return buf;
}

bool has_label(const std::optional<std::string>& label) {
  return label && !label->empty();
}

}  // namespace

std::string grid_ref(const Point& p, const records::TacticalMap& map) {
  const double interval = map.grid_interval_m;
  const auto [e, et] = cell_and_tenth(p[0], interval, map.grid_labels.easting_start);
  const auto [n, nt] = cell_and_tenth(p[1], interval, map.grid_labels.northing_start);
  // With interval 1000, easting start 10 and northing start 40, the point (2350, 780) reads "GRID
  // 123 407".
  return "GRID " + two_digits(e) + std::to_string(et) + " " + two_digits(n) + std::to_string(nt);
}

double euclidean(const Point& a, const Point& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1]);
}

double point_segment_distance(const Point& p, const Point& a, const Point& b) {
  const double dx = b[0] - a[0];
  const double dy = b[1] - a[1];
  const double len2 = dx * dx + dy * dy;
  if (len2 == 0.0) return euclidean(p, a);
  // t is where the perpendicular from p meets the line through a and b, as a fraction of the
  // segment; clamping keeps the nearest point on the segment. For a=(0,0), b=(10,0), p=(15,5),
  // t=1.5 clamps to 1 and the distance is about 7.07.
  double t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / len2;
  t = std::clamp(t, 0.0, 1.0);
  return euclidean(p, Point{a[0] + t * dx, a[1] + t * dy});
}

bool point_in_polygon(const Point& p, const std::vector<Point>& poly) {
  const size_t n = poly.size();
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = poly[i][0], yi = poly[i][1];
    const double xj = poly[j][0], yj = poly[j][1];
    // A ray from p toward +x flips the state at each crossed edge; the first test passes only when
    // yi and yj differ, so the division never sees zero.
    if ((yi > p[1]) != (yj > p[1]) && p[0] < (xj - xi) * (p[1] - yi) / (yj - yi) + xi) {
      inside = !inside;
    }
  }
  return inside;
}

double terrain_distance(const Point& p, const records::TerrainFeature& f) {
  const auto& pts = f.geometry.points;
  if (pts.empty()) return std::numeric_limits<double>::infinity();
  if (pts.size() == 1) return euclidean(p, pts[0]);
  double best = std::numeric_limits<double>::infinity();
  // Only "polygon" closes the ring, through j starting at the last vertex; every other geometry
  // type is measured as an open polyline.
  if (f.geometry.type == "polygon") {
    if (point_in_polygon(p, pts)) return 0.0;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      best = std::min(best, point_segment_distance(p, pts[j], pts[i]));
    }
    return best;
  }
  for (size_t i = 1; i < pts.size(); ++i) {
    best = std::min(best, point_segment_distance(p, pts[i - 1], pts[i]));
  }
  return best;
}

std::optional<std::string> nearest_named_feature(const Point& p, const records::TacticalMap& map,
                                                 double radius_m) {
  std::optional<std::string> label;
  double best = radius_m;
  for (const auto& f : map.features) {
    if (!has_label(f.label)) continue;
    const double d = euclidean(p, f.position);
    if (d <= best) {
      best = d;
      label = f.label;
    }
  }
  // Terrain is scanned after point features, so terrain at the same distance as a chosen point
  // feature does not replace it; a pointless feature's infinite distance never wins.
  for (const auto& t : map.terrain) {
    if (!has_label(t.label)) continue;
    const double d = terrain_distance(p, t);
    if (d < best) {
      best = d;
      label = t.label;
    }
  }
  return label;
}

}  // namespace varnok::judge
