/*
 * Traces contour lines of a height grid at one level by marching squares and thins polylines by
 * Douglas–Peucker. trace_contours first links crossing points cell by cell into an adjacency map
 * keyed by edge number, then walks that map: lines are started from edges with one neighbour,
 * where a line ends at the border, and edges left over afterwards are walked as rings. simplify
 * keeps both endpoints, splits a closed ring at the point farthest from its start, and lets dp
 * mark the points that must stay.
 */
#include "contours.hpp"

#include <array>
#include <map>

namespace terrain {

namespace {

// Crossing points live on grid edges: edge 2k is the edge east of sample k, edge 2k+1 the edge
// south of it (toward the next row).
struct Tracer {
  const HeightGrid& g;
  double level;

  // Samples equal to the level count as above, so every cell sharing that sample classifies it the
  // same way.
  bool above(int c, int r) const { return g.at(c, r) >= level; }
  // Sample k = r*w + c owns edges 2k (east) and 2k+1 (south); long keeps the product from
  // overflowing int on large grids.
  long east(int c, int r) const { return 2L * (long(r) * g.w + c); }
  long south(int c, int r) const { return 2L * (long(r) * g.w + c) + 1; }

  // Example with w = 4: edge 11 gives k = 5, so c = 1, r = 1, and being odd it runs south to
  // (1,2); heights 10 and 20 at level 15 give t = 0.5, the midpoint.
  Vec2 point(long edge) const {
    const long k = edge / 2;
    const int c = int(k % g.w), r = int(k / g.w);
    const int c2 = edge % 2 == 0 ? c + 1 : c, r2 = edge % 2 == 0 ? r : r + 1;
    const double v0 = g.at(c, r), v1 = g.at(c2, r2);
    const double t = v1 != v0 ? (level - v0) / (v1 - v0) : 0.5;
    return {lerp(g.x_of(c), g.x_of(c2), t), lerp(g.y_of(r), g.y_of(r2), t)};
  }
};

// Recursive over the span a–b: the inner point farthest from segment a–b is kept when it lies
// beyond tol, then each half is treated the same way; adjacent indices have no inner points.
void dp(const std::vector<Vec2>& p, std::size_t a, std::size_t b, double tol, std::vector<bool>& keep) {
  if (b <= a + 1) return;
  double worst = -1;
  std::size_t at = a;
  for (std::size_t i = a + 1; i < b; ++i) {
    const double d = nearest_on_line({p[a], p[b]}, p[i]).distance;
    if (d > worst) worst = d, at = i;
  }
  if (worst > tol) {
    keep[at] = true;
    dp(p, a, at, tol, keep);
    dp(p, at, b, tol, keep);
  }
}

}  // namespace

std::vector<ContourLine> trace_contours(const HeightGrid& g, double level) {
  const Tracer t{g, level};
  std::map<long, std::vector<long>> links;
  auto link = [&](long a, long b) {
    links[a].push_back(b);
    links[b].push_back(a);
  };
  // A cell spans samples (c,r) to (c+1,r+1), so the last row and column start no cell.
  for (int r = 0; r + 1 < g.h; ++r)
    for (int c = 0; c + 1 < g.w; ++c) {
      // Corners: 0 north-west, 1 north-east, 2 south-east, 3 south-west.
      const int code = (t.above(c, r) ? 1 : 0) | (t.above(c + 1, r) ? 2 : 0) | (t.above(c + 1, r + 1) ? 4 : 0) | (t.above(c, r + 1) ? 8 : 0);
      // n and s are the cell's top and bottom edges, w and e its left and right; a neighbouring
      // cell computes the same number for a shared edge, which is what joins segments from
      // different cells into one line.
      const long n = t.east(c, r), s = t.east(c, r + 1), w = t.south(c, r), e = t.south(c + 1, r);
      const double centre = 0.25 * (g.at(c, r) + g.at(c + 1, r) + g.at(c + 1, r + 1) + g.at(c, r + 1));
      // Complementary codes cross the same edges. Example: code 1, only the north-west corner
      // above, crosses the west and north edges.
      switch (code) {
        case 0: case 15: break;
        case 1: case 14: link(w, n); break;
        case 2: case 13: link(n, e); break;
        case 3: case 12: link(w, e); break;
        case 4: case 11: link(e, s); break;
        case 6: case 9: link(n, s); break;
        case 7: case 8: link(w, s); break;
        // Saddle: when the corner average is at or above the level, the two above corners are
        // joined through the centre, so the segments cut off the two below corners instead.
        case 5:  // north-west and south-east above
          if (centre >= level) link(w, s), link(n, e);
          else link(w, n), link(e, s);
          break;
        case 10:  // north-east and south-west above
          if (centre >= level) link(w, n), link(e, s);
          else link(n, e), link(w, s);
          break;
        default: break;
      }
    }

  std::vector<ContourLine> out;
  std::map<long, bool> used;
  auto walk = [&](long start) {
    ContourLine line;
    line.elevation_m = level;
    long prev = -1, cur = start;
    while (true) {
      used[cur] = true;
      line.points.push_back(t.point(cur));
      long next = -1;
      // Takes the first neighbour that is neither the edge just left nor already walked.
      for (long cand : links[cur])
        if (cand != prev && !used[cand]) {
          next = cand;
          break;
        }
      // With nowhere left to go, a link back to the start after more than two points marks a ring.
      if (next < 0) {
        // Back at the start of a ring?
        for (long cand : links[cur])
          if (cand == start && cand != prev && line.points.size() > 2) line.closed = true;
        break;
      }
      prev = cur;
      cur = next;
    }
    // Repeating the first point at the end is what lets simplify recognise the ring.
    if (line.closed) line.points.push_back(line.points.front());
    if (line.points.size() >= 2) out.push_back(std::move(line));
  };
  // Open lines are walked from their ends first; a walk started in the middle would split one line
  // into two.
  for (const auto& [edge, nb] : links)
    if (nb.size() == 1 && !used[edge]) walk(edge);  // open lines end on the border
  for (const auto& [edge, nb] : links)
    if (!used[edge]) walk(edge);
  return out;
}

std::vector<Vec2> simplify(const std::vector<Vec2>& pts, double tolerance_m) {
  // With two points or fewer there is nothing between the endpoints to drop.
  if (pts.size() < 3) return pts;
  std::vector<bool> keep(pts.size(), false);
  keep.front() = keep.back() = true;
  std::size_t split = pts.size() - 1;
  // A closed ring starts and ends on the same point: split it at its farthest point first.
  if (std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y) < 1e-9) {
    double far = -1;
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
      const double d = std::hypot(pts[i].x - pts[0].x, pts[i].y - pts[0].y);
      if (d > far) far = d, split = i;
    }
    keep[split] = true;
    dp(pts, 0, split, tolerance_m, keep);
    dp(pts, split, pts.size() - 1, tolerance_m, keep);
  } else {
    dp(pts, 0, pts.size() - 1, tolerance_m, keep);
  }
  std::vector<Vec2> out;
  for (std::size_t i = 0; i < pts.size(); ++i)
    if (keep[i]) out.push_back(pts[i]);
  return out;
}

}  // namespace terrain
