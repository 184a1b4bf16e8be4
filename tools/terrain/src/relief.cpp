#include "relief.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace terrain {

namespace {

constexpr double kAnchorRadiusM = 160;

double smax(double a, double b, double k) {
  const double h = std::max(k - std::fabs(a - b), 0.0) / k;
  return std::max(a, b) + h * h * k * 0.25;
}

double smin(double a, double b, double k) {
  const double h = std::max(k - std::fabs(a - b), 0.0) / k;
  return std::min(a, b) - h * h * k * 0.25;
}

double rounded(double d, double r) { return std::sqrt(d * d + r * r) - r; }

double base_height(const Site& s, double x, double y) {
  const double two_sigma2 = 2 * s.base_smooth_m * s.base_smooth_m;
  double num = 0, den = 0, nearest = 1e300, nearest_z = 0;
  for (const auto& b : s.base_points) {
    const double d2 = (x - b.x) * (x - b.x) + (y - b.y) * (y - b.y);
    const double w = std::exp(-d2 / two_sigma2);
    num += w * b.z;
    den += w;
    if (d2 < nearest) nearest = d2, nearest_z = b.z;
  }
  return den > 1e-12 ? num / den : nearest_z;
}

// Profile of a ridge: the highest of its segments' crest-minus-flank heights.
double ridge_profile(const Place& p, const ReliefOp& op, Vec2 q) {
  double best = -1e300;
  for (std::size_t i = 0; i + 1 < p.line.size(); ++i) {
    const LineHit hit = nearest_on_line({p.line[i], p.line[i + 1]}, q);
    const double crest = lerp(p.crest_m[i], p.crest_m[i + 1], hit.t);
    best = std::max(best, crest - op.slope * rounded(hit.distance, op.round_m));
  }
  return best;
}

// Valley floor and sides, with the weight of the carving (1 on the line, fading to 0 at reach_m)
// so that a valley shapes its own flanks without cutting through the crests beyond them.
std::pair<double, double> valley_profile(const Place& p, const ReliefOp& op, Vec2 q) {
  double best = 1e300, nearest = 1e300;
  for (std::size_t i = 0; i + 1 < p.line.size(); ++i) {
    const LineHit hit = nearest_on_line({p.line[i], p.line[i + 1]}, q);
    const double floor = lerp(p.floor_m[i], p.floor_m[i + 1], hit.t);
    const double half = 0.5 * lerp(p.width_at(i, 0), p.width_at(i + 1, 0), hit.t);
    const double e = std::max(0.0, hit.distance - half);
    best = std::min(best, floor + op.slope * rounded(e, op.round_m));
    nearest = std::min(nearest, e);
  }
  return {best, 1 - smoothstep(0.5 * op.reach_m, op.reach_m, nearest)};
}

// A river is level between weirs: the water takes the level of the nearer end of its segment, so
// a change of level between two points is a step at the segment's middle.
void apply_river(HeightGrid& g, const Place& p, const ReliefOp& op) {
  for (int r = 0; r < g.h; ++r)
    for (int c = 0; c < g.w; ++c) {
      const Vec2 q{g.x_of(c), g.y_of(r)};
      const LineHit hit = nearest_on_line(p.line, q);
      const std::size_t i = hit.segment;
      const double level = hit.t < 0.5 ? p.level_m[i] : p.level_m[i + 1];
      const double half = 0.5 * lerp(p.width_at(i, 50), p.width_at(i + 1, 50), hit.t);
      const double e = hit.distance - half;
      double& z = g.at(c, r);
      if (e <= 0)
        z = level;
      else
        z = smin(z, level + op.bank_slope * rounded(e, op.bank_round_m), 4);
    }
}

void apply_flat(HeightGrid& g, const Place& p, const ReliefOp& op) {
  for (int r = 0; r < g.h; ++r)
    for (int c = 0; c < g.w; ++c) {
      const Vec2 q{g.x_of(c), g.y_of(r)};
      if (!inside_polygon(p.polygon, q)) continue;
      const double w = op.weight * smoothstep(0, op.blend_m, distance_to_outline(p.polygon, q));
      g.at(c, r) = lerp(g.at(c, r), op.elevation_m, w);
    }
}

// A road benches into the slope: across its line the ground takes the road's own smoothed
// longitudinal profile, fading back to the natural ground beyond the cut.
void apply_bench(HeightGrid& g, const Place& p, const ReliefOp& op) {
  const double length = line_length(p.line);
  const double step = 10;
  const int n = std::max(2, int(length / step) + 1);
  std::vector<double> profile(n);
  {
    std::size_t seg = 0;
    double seg_start = 0;
    for (int k = 0; k < n; ++k) {
      const double s = std::min(length, k * step);
      while (seg + 2 < p.line.size() &&
             seg_start + std::hypot(p.line[seg + 1].x - p.line[seg].x, p.line[seg + 1].y - p.line[seg].y) < s) {
        seg_start += std::hypot(p.line[seg + 1].x - p.line[seg].x, p.line[seg + 1].y - p.line[seg].y);
        ++seg;
      }
      const Vec2 a = p.line[seg], b = p.line[seg + 1];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      const double t = len > 0 ? std::clamp((s - seg_start) / len, 0.0, 1.0) : 0;
      profile[k] = g.sample(lerp(a.x, b.x, t), lerp(a.y, b.y, t));
    }
  }
  const int half_window = std::max(1, int(op.smooth_m / step / 2));
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<double> out(n);
    for (int k = 0; k < n; ++k) {
      double sum = 0;
      int cnt = 0;
      for (int j = std::max(0, k - half_window); j <= std::min(n - 1, k + half_window); ++j) sum += profile[j], ++cnt;
      out[k] = sum / cnt;
    }
    profile = std::move(out);
  }
  for (int r = 0; r < g.h; ++r)
    for (int c = 0; c < g.w; ++c) {
      const Vec2 q{g.x_of(c), g.y_of(r)};
      const LineHit hit = nearest_on_line(p.line, q);
      if (hit.distance >= 2 * op.half_width_m) continue;
      const double fk = std::clamp(hit.along_m / step, 0.0, double(n - 1));
      const int k0 = std::min(int(fk), n - 2);
      const double target = lerp(profile[k0], profile[k0 + 1], fk - k0);
      const double w = 1 - smoothstep(op.half_width_m, 2 * op.half_width_m, hit.distance);
      g.at(c, r) = lerp(g.at(c, r), target, w);
    }
}

// Fit the grid to the site's range by moving only its top and bottom bands: the highest sample
// becomes max_m and the lowest min_m, while the ground between the bands (where the roads, posts
// and most named points lie) keeps its designed heights.
void rescale(HeightGrid& g, double min_m, double max_m) {
  const auto [lo, hi] = std::minmax_element(g.z.begin(), g.z.end());
  const double gmin = *lo, gmax = *hi;
  if (gmax <= gmin) throw std::runtime_error("flat height grid");
  const double band = 0.25 * (max_m - min_m);
  const double top = max_m - band, bottom = min_m + 0.3 * band;
  if (gmax <= top + 1 || gmin >= bottom - 1 || top <= bottom) {
    const double s = (max_m - min_m) / (gmax - gmin);
    for (double& z : g.z) z = min_m + (z - gmin) * s;
    return;
  }
  for (double& z : g.z) {
    if (z > top) z = top + (z - top) * (max_m - top) / (gmax - top);
    else if (z < bottom) z = bottom - (bottom - z) * (bottom - min_m) / (bottom - gmin);
  }
}

double bump(double d) { return d >= kAnchorRadiusM ? 0.0 : 0.5 * (1 + std::cos(3.141592653589793 * d / kAnchorRadiusM)); }

// Value at map point q of the bump centred on c, as bilinear reading of the grid would see it.
double bump_seen(const HeightGrid& g, Vec2 c, Vec2 q) {
  const double fc = std::clamp(q.x / g.width_m, 0.0, 1.0) * (g.w - 1);
  const double fr = std::clamp((g.height_m - q.y) / g.height_m, 0.0, 1.0) * (g.h - 1);
  const int c0 = std::min(int(fc), g.w - 2), r0 = std::min(int(fr), g.h - 2);
  const double tc = fc - c0, tr = fr - r0;
  auto b = [&](int cc, int rr) { return bump(std::hypot(g.x_of(cc) - c.x, g.y_of(rr) - c.y)); };
  return lerp(lerp(b(c0, r0), b(c0 + 1, r0), tc), lerp(b(c0, r0 + 1), b(c0 + 1, r0 + 1), tc), tr);
}

std::vector<double> solve(std::vector<std::vector<double>> a, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t piv = col;
    for (std::size_t r = col + 1; r < n; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[piv][col])) piv = r;
    if (std::fabs(a[piv][col]) < 1e-9) throw std::runtime_error("named heights too close together to pin");
    std::swap(a[piv], a[col]);
    std::swap(b[piv], b[col]);
    for (std::size_t r = 0; r < n; ++r) {
      if (r == col) continue;
      const double f = a[r][col] / a[col][col];
      for (std::size_t k = col; k < n; ++k) a[r][k] -= f * a[col][k];
      b[r] -= f * b[col];
    }
  }
  for (std::size_t i = 0; i < n; ++i) b[i] /= a[i][i];
  return b;
}

void pin_named_heights(HeightGrid& g, const std::vector<const Place*>& anchors) {
  const std::size_t n = anchors.size();
  if (n == 0) return;
  std::vector<std::vector<double>> a(n, std::vector<double>(n));
  std::vector<double> delta(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 pi = *anchors[i]->position;
    delta[i] = *anchors[i]->elevation_m - g.sample(pi.x, pi.y);
    for (std::size_t j = 0; j < n; ++j) a[i][j] = bump_seen(g, *anchors[j]->position, pi);
  }
  const std::vector<double> amp = solve(a, delta);
  for (int r = 0; r < g.h; ++r)
    for (int c = 0; c < g.w; ++c) {
      double add = 0;
      for (std::size_t j = 0; j < n; ++j) add += amp[j] * bump(std::hypot(g.x_of(c) - anchors[j]->position->x, g.y_of(r) - anchors[j]->position->y));
      g.at(c, r) += add;
    }
}

Vec2 warped(const Site& s, Vec2 q) {
  if (s.warp_m <= 0) return q;
  const double u = q.x / s.warp_scale_m, v = q.y / s.warp_scale_m;
  return {q.x + s.warp_m * fbm(u, v, 3, s.seed + 31), q.y + s.warp_m * fbm(u + 7.7, v - 3.3, 3, s.seed + 32)};
}

// Water droplets run downhill over the grid, picking up ground where they speed up and dropping
// it where they slow down. A modest number of them turns smooth synthetic slopes into slopes cut
// by branching gullies, as running water shapes real hills.
void erode(HeightGrid& g, const Site& s) {
  const double cell = g.width_m / (g.w - 1);
  std::vector<double> z(g.z.size());
  for (std::size_t i = 0; i < z.size(); ++i) z[i] = g.z[i] / cell;  // work in cell units
  const long drops = long(s.erosion_droplets_per_sample * double(z.size()));
  const double inertia = 0.08, capacity_factor = 5, min_capacity = 0.01, deposit_rate = 0.3, evaporation = 0.02, gravity = 4;
  const double erode_rate = s.erosion_strength;
  auto idx = [&](int c, int r) { return std::size_t(r) * g.w + c; };
  auto height_grad = [&](double px, double py, double& gx, double& gy) {
    const int c = int(px), r = int(py);
    const double u = px - c, v = py - r;
    const double h00 = z[idx(c, r)], h10 = z[idx(c + 1, r)], h01 = z[idx(c, r + 1)], h11 = z[idx(c + 1, r + 1)];
    gx = (h10 - h00) * (1 - v) + (h11 - h01) * v;
    gy = (h01 - h00) * (1 - u) + (h11 - h10) * u;
    return h00 * (1 - u) * (1 - v) + h10 * u * (1 - v) + h01 * (1 - u) * v + h11 * u * v;
  };
  for (long d = 0; d < drops; ++d) {
    double px = 1 + hash01(std::int32_t(d), 1, s.seed + 71) * (g.w - 3), py = 1 + hash01(std::int32_t(d), 2, s.seed + 71) * (g.h - 3);
    double dx = 0, dy = 0, speed = 1, water = 1, sediment = 0;
    for (int life = 0; life < 60; ++life) {
      const int c = int(px), r = int(py);
      const double u = px - c, v = py - r;
      double gx, gy;
      const double h = height_grad(px, py, gx, gy);
      dx = dx * inertia - gx * (1 - inertia);
      dy = dy * inertia - gy * (1 - inertia);
      const double len = std::hypot(dx, dy);
      if (len < 1e-12) break;
      dx /= len, dy /= len;
      const double nx = px + dx, ny = py + dy;
      if (nx < 1 || ny < 1 || nx >= g.w - 2 || ny >= g.h - 2) break;
      double tgx, tgy;
      const double dh = height_grad(nx, ny, tgx, tgy) - h;
      const double capacity = std::max(-dh * speed * water * capacity_factor, min_capacity);
      const double wts[4] = {(1 - u) * (1 - v), u * (1 - v), (1 - u) * v, u * v};
      const std::size_t cells[4] = {idx(c, r), idx(c + 1, r), idx(c, r + 1), idx(c + 1, r + 1)};
      if (sediment > capacity || dh > 0) {
        const double drop = dh > 0 ? std::min(dh, sediment) : (sediment - capacity) * deposit_rate;
        sediment -= drop;
        for (int k = 0; k < 4; ++k) z[cells[k]] += drop * wts[k];
      } else {
        const double take = std::min((capacity - sediment) * erode_rate, -dh);
        // Spread the cut over the 3 x 3 cells around the droplet so channels stay smooth.
        double wsum = 0;
        double bw[9];
        for (int k = 0; k < 9; ++k) {
          const int cc = c + k % 3 - 1 + (u > 0.5), rr = r + k / 3 - 1 + (v > 0.5);
          bw[k] = std::max(0.0, 1.6 - std::hypot(cc - px, rr - py));
          wsum += bw[k];
        }
        for (int k = 0; k < 9; ++k) {
          const int cc = c + k % 3 - 1 + (u > 0.5), rr = r + k / 3 - 1 + (v > 0.5);
          // The border ring is never cut: droplets leaving the grid would carry it away unrefilled.
          if (wsum > 0 && cc > 0 && rr > 0 && cc < g.w - 1 && rr < g.h - 1) z[idx(cc, rr)] -= take * bw[k] / wsum;
        }
        sediment += take;
      }
      speed = std::sqrt(std::max(0.0, speed * speed - dh * gravity));
      water *= 1 - evaporation;
      px = nx, py = ny;
    }
  }
  // Single droplets leave pits and crumbs a cell wide; settle them as soil creep would.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<double> settled = z;
    for (int r = 1; r + 1 < g.h; ++r)
      for (int c = 1; c + 1 < g.w; ++c) {
        double sum = 0;
        for (int dr = -1; dr <= 1; ++dr)
          for (int dc = -1; dc <= 1; ++dc) sum += z[idx(c + dc, r + dr)];
        settled[idx(c, r)] = 0.5 * z[idx(c, r)] + 0.5 * sum / 9;
      }
    z = std::move(settled);
  }
  // Runoff shapes the ground, it does not remake it: cuts and fills stay within a few tens of metres.
  for (std::size_t i = 0; i < z.size(); ++i) g.z[i] = std::clamp(z[i] * cell, g.z[i] - 45.0, g.z[i] + 25.0);
}

// A named height is the top of its ground: nothing within about 150 m may stand above a rounded
// cone falling from its stated height, or its observer would look into a rise.
void keep_summits_on_top(HeightGrid& g, const std::vector<const Place*>& anchors) {
  constexpr double radius = 180, cone = 0.3, cap = 20;
  for (const Place* p : anchors) {
    if (!p->relief || p->relief->op != "peak") continue;
    const Vec2 c = *p->position;
    for (int r = 0; r < g.h; ++r)
      for (int col = 0; col < g.w; ++col) {
        const double d = std::hypot(g.x_of(col) - c.x, g.y_of(r) - c.y);
        if (d >= radius) continue;
        const double limit = *p->elevation_m + 0.05 - cone * rounded(d, cap);
        // Full strength out to two thirds of the radius, fading to nothing at its edge.
        const double w = 1 - smoothstep(radius * 2 / 3, radius, d);
        g.at(col, r) = lerp(g.at(col, r), std::min(g.at(col, r), limit), w);
      }
  }
}

}  // namespace

HeightGrid design_surface(const Site& site, Size size) {
  HeightGrid g(size.w, size.h, site.width_m, site.height_m);
  const std::uint32_t seed = site.seed;
  for (int r = 0; r < g.h; ++r)
    for (int c = 0; c < g.w; ++c) {
      const double x = g.x_of(c), y = g.y_of(r);
      double z = base_height(site, x, y);
      if (site.noise.amplitude_m > 0)
        z += site.noise.amplitude_m * fbm(x / site.noise.scale_m, y / site.noise.scale_m, site.noise.octaves, seed);
      g.at(c, r) = z;
    }

  auto each_op = [&](auto&& wanted, auto&& apply) {
    for (const auto& p : site.places)
      if (p.relief && wanted(p.relief->op)) apply(p, *p.relief);
  };
  auto per_sample = [&](auto&& fn) {
    for (int r = 0; r < g.h; ++r)
      for (int c = 0; c < g.w; ++c) fn(g.at(c, r), Vec2{g.x_of(c), g.y_of(r)});
  };

  each_op([](const std::string& op) { return op == "peak" || op == "ridge"; },
          [&](const Place& p, const ReliefOp& op) {
            per_sample([&](double& z, Vec2 q0) {
              // Crest lines wander; summits stay where the site puts them.
              const Vec2 q = op.op == "ridge" ? warped(site, q0) : q0;
              const double prof = op.op == "peak"
                                      ? *p.elevation_m - op.slope * rounded(std::hypot(q.x - p.position->x, q.y - p.position->y), op.round_m)
                                      : ridge_profile(p, op, q);
              z = smax(z, prof, 30);
            });
          });

  // Dissect the raised ground with spurs and gullies, more the higher it stands above the base.
  // Crests and summits stay clean so that named heights remain the high points around them.
  auto crest_distance = [&](Vec2 q) {
    double best = 1e300;
    for (const auto& p : site.places) {
      if (!p.relief) continue;
      if (p.relief->op == "peak") best = std::min(best, std::hypot(q.x - p.position->x, q.y - p.position->y));
      if (p.relief->op == "ridge") best = std::min(best, nearest_on_line(p.line, q).distance);
    }
    return best;
  };
  if (site.detail.amplitude_m > 0)
    per_sample([&](double& z, Vec2 q) {
      const double above = z - base_height(site, q.x, q.y);
      const double crest = 0.2 + 0.8 * smoothstep(40, 320, crest_distance(q));
      const double mask = crest * (site.detail_floor + (1 - site.detail_floor) * smoothstep(5, 150, above));
      z += mask * site.detail.amplitude_m * ridged(q.x / site.detail.scale_m, q.y / site.detail.scale_m, site.detail.octaves, seed ^ 0x5bd1e995u);
    });

  each_op([](const std::string& op) { return op == "valley"; },
          [&](const Place& p, const ReliefOp& op) {
            per_sample([&](double& z, Vec2 q) {
              const auto [prof, w] = valley_profile(p, op, q);
              if (w > 0) z = lerp(z, smin(z, prof, 12), w);
            });
          });
  if (site.erosion_droplets_per_sample > 0) erode(g, site);
  // Near a named summit its own shape takes over from the dissection, so the summit stays the
  // top of its ground without being cut to shape afterwards.
  each_op([](const std::string& op) { return op == "peak"; },
          [&](const Place& p, const ReliefOp& op) {
            constexpr double reach = 320;
            per_sample([&](double& z, Vec2 q) {
              const double d = std::hypot(q.x - p.position->x, q.y - p.position->y);
              if (d >= reach) return;
              const double prof = *p.elevation_m - op.slope * rounded(d, op.round_m);
              z = lerp(z, prof, 0.6 * (1 - smoothstep(0.1 * reach, reach, d)));
            });
          });
  each_op([](const std::string& op) { return op == "river"; }, [&](const Place& p, const ReliefOp& op) { apply_river(g, p, op); });
  each_op([](const std::string& op) { return op == "flat"; }, [&](const Place& p, const ReliefOp& op) { apply_flat(g, p, op); });
  each_op([](const std::string& op) { return op == "bench"; }, [&](const Place& p, const ReliefOp& op) { apply_bench(g, p, op); });
  return g;
}

Relief build_relief(const Site& site, Size size) {
  HeightGrid g = design_surface(site, size);
  std::vector<const Place*> anchors;
  // The highest and lowest ground are fixed by fitting the range, not pinned: a pinned point
  // between samples cannot also be the extreme sample, and pin and fit would chase each other.
  for (const auto& p : site.places)
    if (p.position && p.elevation_m && *p.elevation_m != site.min_m && *p.elevation_m != site.max_m) anchors.push_back(&p);

  Relief out;
  rescale(g, site.min_m, site.max_m);
  for (const auto& p : site.places)
    if (p.position && p.elevation_m) out.anchors.push_back({p.id, *p.elevation_m, g.sample(p.position->x, p.position->y), 0});
  // Pinning moves the extremes a little when a named height is the highest or lowest ground, and
  // refitting the range moves the named heights; a few rounds settle both.
  for (int round = 0; round < 40; ++round) {
    keep_summits_on_top(g, anchors);
    pin_named_heights(g, anchors);
    rescale(g, site.min_m, site.max_m);
    double worst = 0;
    for (const Place* p : anchors) worst = std::max(worst, std::fabs(g.sample(p->position->x, p->position->y) - *p->elevation_m));
    if (worst < 0.005) break;
  }

  out.samples.resize(g.z.size());
  const double span = site.max_m - site.min_m;
  for (std::size_t i = 0; i < g.z.size(); ++i) {
    const double v = std::round((g.z[i] - site.min_m) / span * 65535.0);
    out.samples[i] = std::uint16_t(std::clamp(v, 0.0, 65535.0));
  }
  out.grid = HeightGrid(size.w, size.h, site.width_m, site.height_m);
  for (std::size_t i = 0; i < g.z.size(); ++i) out.grid.z[i] = decode_sample(out.samples[i], site.min_m, site.max_m);
  for (auto& a : out.anchors) {
    const Place& p = site.at(a.place);
    a.achieved_m = out.grid.sample(p.position->x, p.position->y);
  }
  return out;
}

}  // namespace terrain
