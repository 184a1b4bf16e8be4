// Small geometry, grid and noise helpers shared by the relief, texture and sight-line code.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "site.hpp"

namespace terrain {

inline double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double smoothstep(double e0, double e1, double x) {
  const double t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Nearest point of a polyline to p.
struct LineHit {
  double distance = std::numeric_limits<double>::infinity();
  std::size_t segment = 0;  // index of the segment's first point
  double t = 0;             // position along that segment, 0..1
  double along_m = 0;       // distance along the whole line to the nearest point
};

inline LineHit nearest_on_line(const std::vector<Vec2>& line, Vec2 p) {
  LineHit best;
  double run = 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Vec2 a = line[i], b = line[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double len = std::sqrt(len2);
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = clamp01(t);
    const double qx = a.x + dx * t - p.x, qy = a.y + dy * t - p.y;
    const double d = std::sqrt(qx * qx + qy * qy);
    if (d < best.distance) best = {d, i, t, run + len * t};
    run += len;
  }
  return best;
}

inline double line_length(const std::vector<Vec2>& line) {
  double run = 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) run += std::hypot(line[i + 1].x - line[i].x, line[i + 1].y - line[i].y);
  return run;
}

inline bool inside_polygon(const std::vector<Vec2>& poly, Vec2 p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

inline double distance_to_outline(const std::vector<Vec2>& poly, Vec2 p) {
  std::vector<Vec2> ring = poly;
  ring.push_back(poly.front());
  return nearest_on_line(ring, p).distance;
}

// A height grid as the packs store it: row 0 is the north edge, column 0 the west edge, and the
// samples sit on the edges of the extent.
struct HeightGrid {
  int w = 0;
  int h = 0;
  double width_m = 0;
  double height_m = 0;
  std::vector<double> z;

  HeightGrid() = default;
  HeightGrid(int cols, int rows, double wm, double hm) : w(cols), h(rows), width_m(wm), height_m(hm), z(std::size_t(cols) * rows, 0.0) {}

  double& at(int c, int r) { return z[std::size_t(r) * w + c]; }
  double at(int c, int r) const { return z[std::size_t(r) * w + c]; }
  double x_of(int c) const { return c * width_m / (w - 1); }
  double y_of(int r) const { return height_m - r * height_m / (h - 1); }
  int nearest_col(double x) const { return std::clamp(int(std::lround(x / width_m * (w - 1))), 0, w - 1); }
  int nearest_row(double y) const { return std::clamp(int(std::lround((height_m - y) / height_m * (h - 1))), 0, h - 1); }

  // Bilinear height at a map point, clamped to the extent.
  double sample(double x, double y) const {
    const double fc = std::clamp(x / width_m, 0.0, 1.0) * (w - 1);
    const double fr = std::clamp((height_m - y) / height_m, 0.0, 1.0) * (h - 1);
    const int c0 = std::min(int(fc), w - 2), r0 = std::min(int(fr), h - 2);
    const double tc = fc - c0, tr = fr - r0;
    const double top = lerp(at(c0, r0), at(c0 + 1, r0), tc);
    const double bottom = lerp(at(c0, r0 + 1), at(c0 + 1, r0 + 1), tc);
    return lerp(top, bottom, tr);
  }
};

// Deterministic hashing noise: integer mixing only, so the same seed gives the same field on any
// machine, independent of the standard library's random engines and distributions.
inline std::uint32_t hash3(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= std::uint32_t(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= std::uint32_t(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

inline double hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) { return hash3(x, y, seed) / 4294967296.0; }

// Gradient noise in about -1..1.
inline double gradient_noise(double x, double y, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = std::int32_t(fx), iy = std::int32_t(fy);
  const double tx = x - fx, ty = y - fy;
  auto corner = [&](std::int32_t cx, std::int32_t cy, double dx, double dy) {
    const double a = hash01(cx, cy, seed) * 6.283185307179586;
    return std::cos(a) * dx + std::sin(a) * dy;
  };
  auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
  const double u = fade(tx), v = fade(ty);
  const double n00 = corner(ix, iy, tx, ty), n10 = corner(ix + 1, iy, tx - 1, ty);
  const double n01 = corner(ix, iy + 1, tx, ty - 1), n11 = corner(ix + 1, iy + 1, tx - 1, ty - 1);
  return 1.41421356 * lerp(lerp(n00, n10, u), lerp(n01, n11, u), v);
}

inline double fbm(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0, amp = 1, norm = 0, f = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * gradient_noise(x * f + 17.31 * o, y * f - 9.73 * o, seed + 101u * std::uint32_t(o));
    norm += amp;
    amp *= 0.5;
    f *= 2.03;
  }
  return sum / norm;
}

// Ridged variant: sharp crests and rounded hollows, like eroded mountain flanks.
inline double ridged(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0, amp = 1, norm = 0, f = 1;
  for (int o = 0; o < octaves; ++o) {
    const double n = 1 - std::fabs(gradient_noise(x * f + 5.1 * o, y * f + 3.7 * o, seed + 977u * std::uint32_t(o)));
    sum += amp * (n * n - 0.5);
    norm += amp;
    amp *= 0.5;
    f *= 2.07;
  }
  return 2 * sum / norm;
}

}  // namespace terrain
