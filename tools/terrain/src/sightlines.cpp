/*
 * Tests sight lines by stepping from eye to target over the height grid and comparing ground plus
 * earth curvature with the sight line; the viewshed runs that test to every grid sample.
 */
#include "sightlines.hpp"

#include <cmath>

namespace terrain {

bool intervisible(const HeightGrid& g, Vec2 a, Vec2 b, double eye_m, double target_m) {
  const double za = g.sample(a.x, a.y) + eye_m, zb = g.sample(b.x, b.y) + target_m;
  const double dist = std::hypot(b.x - a.x, b.y - a.y);
  const double cell = std::min(g.width_m / (g.w - 1), g.height_m / (g.h - 1));
  // Each step is a third of the finer cell spacing, so 30 m cells over 1000 m give 100 steps;
  // coincident points give no steps and count as seen.
  const int steps = int(std::ceil(dist / (cell / 3)));
  for (int k = 1; k < steps; ++k) {
    const double t = double(k) / steps;
    const double ground = g.sample(lerp(a.x, b.x, t), lerp(a.y, b.y, t));
    const double bulge = (t * dist) * ((1 - t) * dist) / (2 * kEffectiveEarthRadiusM);
    if (ground + bulge >= lerp(za, zb, t)) return false;
  }
  return true;
}

std::vector<std::uint8_t> viewshed(const HeightGrid& g, Vec2 a, double eye_m, double target_m) {
  std::vector<std::uint8_t> out(std::size_t(g.w) * g.h, 0);
  for (int r = 0; r < g.h; ++r)
    for (int c = 0; c < g.w; ++c)
      out[std::size_t(r) * g.w + c] = intervisible(g, a, {g.x_of(c), g.y_of(r)}, eye_m, target_m) ? 255 : 0;
  return out;
}

}  // namespace terrain
