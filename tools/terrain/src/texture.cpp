/*
 * Paints a site's ground texture in one of three styles (shaded relief, temperate aerial or desert
 * aerial) and also builds a grey hillshade of the height grid. Each style follows the same path.
 * pixel_heights first resamples the grid bicubically at pixel centres and smooths it. stroke and
 * fill then rasterise place lines and polygons into float masks. A per-pixel loop blends land
 * cover, scales it by relief_shade from the local slope, and lays linear features on top. to_image
 * finally rounds the colours to 8-bit RGB. Frame ties map metres to pixel centres, with row 0 at
 * the north edge.
 */
#include "texture.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace terrain {

namespace {

// Channels are on a 0 to 255 scale held as doubles; they may leave that range during mixing and
// are clamped only in to_image.
struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb mix(Rgb a, Rgb b, double t) { return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)}; }
Rgb scale(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
// Unpacks 0xRRGGBB into its three channels.
Rgb hex(std::uint32_t v) { return {double((v >> 16) & 0xff), double((v >> 8) & 0xff), double(v & 0xff)}; }

// One float per pixel, row 0 north.
struct Raster {
  int w = 0, h = 0;
  std::vector<float> v;
  Raster(int cols, int rows) : w(cols), h(rows), v(std::size_t(cols) * rows, 0.f) {}
  // Row-major storage: element (i, j) is at j * w + i.
  float& at(int i, int j) { return v[std::size_t(j) * w + i]; }
  float at(int i, int j) const { return v[std::size_t(j) * w + i]; }
  // Replicates edge pixels, so neighbour lookups past the border read the nearest edge value.
  float clamped(int i, int j) const { return at(std::clamp(i, 0, w - 1), std::clamp(j, 0, h - 1)); }
};

// Pixel frame: pixel centres over the map extent, north up.
struct Frame {
  int w, h;
  double width_m, height_m;
  double px_per_m() const { return w / width_m; }
  double m_per_px() const { return width_m / w; }
  // Inverse of map_x, so px_x(map_x(i)) == i. With a 3000 m extent over 1000 pixels, x = 1.5 m
  // gives 0.5 - 0.5 = 0, the centre of pixel 0.
  double px_x(double x) const { return x / width_m * w - 0.5; }
  // y runs north and rows run south, so the axis is flipped: y = height_m maps to the top edge of
  // row 0.
  double px_y(double y) const { return (height_m - y) / height_m * h - 0.5; }
  double map_x(int i) const { return (i + 0.5) * width_m / w; }
  double map_y(int j) const { return height_m - (j + 0.5) * height_m / h; }
};

// Catmull-Rom segment that gives p1 at t = 0 and p2 at t = 1, with slopes taken from the outer
// points.
double catmull(double p0, double p1, double p2, double p3, double t) {
  return p1 + 0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}

// Converts map metres to a fractional column and row, clamped to the grid extent. c and r are
// capped at w - 2 and h - 2 so the far edge falls at t = 1 of the last cell; for example, w = 5
// with x at the east edge gives fc = 4, c = 3 and tc = 1. Neighbours outside the grid are clamped
// to the edge.
double bicubic(const HeightGrid& g, double x, double y) {
  const double fc = std::clamp(x / g.width_m, 0.0, 1.0) * (g.w - 1);
  const double fr = std::clamp((g.height_m - y) / g.height_m, 0.0, 1.0) * (g.h - 1);
  const int c = std::min(int(fc), g.w - 2), r = std::min(int(fr), g.h - 2);
  const double tc = fc - c, tr = fr - r;
  auto at = [&](int cc, int rr) { return g.at(std::clamp(cc, 0, g.w - 1), std::clamp(rr, 0, g.h - 1)); };
  double rows[4];
  for (int k = 0; k < 4; ++k) rows[k] = catmull(at(c - 1, r - 1 + k), at(c, r - 1 + k), at(c + 1, r - 1 + k), at(c + 2, r - 1 + k), tc);
  return catmull(rows[0], rows[1], rows[2], rows[3], tr);
}

// Mask of a polyline of varying width (metres), anti-aliased over one pixel.
void stroke(Raster& m, const Frame& f, const std::vector<Vec2>& line, const std::function<double(std::size_t)>& width_at) {
  // Each segment scans only its bounding box, padded by the larger half-width plus 2 pixels.
  // Coverage is half-width + 0.5 minus the distance to the segment, giving a one-pixel ramp. A 6 m
  // road at 1 px/m has a half-width of 3, so a pixel at distance 3 gets 0.5. Half-widths below 0.5
  // px are raised to 0.5 so thin lines still show.
  const double ppm = f.px_per_m();
  for (std::size_t s = 0; s + 1 < line.size(); ++s) {
    const double ax = f.px_x(line[s].x), ay = f.px_y(line[s].y);
    const double bx = f.px_x(line[s + 1].x), by = f.px_y(line[s + 1].y);
    // width_at is indexed by line point, and the half-width is interpolated along the segment
    // between its two ends.
    const double h0 = std::max(0.5, width_at(s) * ppm * 0.5), h1 = std::max(0.5, width_at(s + 1) * ppm * 0.5);
    const double pad = std::max(h0, h1) + 2;
    const int i0 = std::max(0, int(std::floor(std::min(ax, bx) - pad))), i1 = std::min(m.w - 1, int(std::ceil(std::max(ax, bx) + pad)));
    const int j0 = std::max(0, int(std::floor(std::min(ay, by) - pad))), j1 = std::min(m.h - 1, int(std::ceil(std::max(ay, by) + pad)));
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        double t = len2 > 0 ? ((i - ax) * dx + (j - ay) * dy) / len2 : 0;
        t = clamp01(t);
        const double d = std::hypot(ax + dx * t - i, ay + dy * t - j);
        const double cov = clamp01(lerp(h0, h1, t) + 0.5 - d);
        float& v = m.at(i, j);
        // Takes the max rather than a sum, so segments that overlap at joints do not brighten.
        v = std::max(v, float(cov));
      }
  }
}

// Same stroke with one width for every point.
void stroke(Raster& m, const Frame& f, const std::vector<Vec2>& line, double width_m) {
  stroke(m, f, line, [width_m](std::size_t) { return width_m; });
}

// Polygon coverage with four sub-rows per pixel row and fractional span ends.
void fill(Raster& m, const Frame& f, const std::vector<Vec2>& poly) {
  std::vector<Vec2> px;
  // The +0.5 shifts to coordinates where pixel i spans [i, i + 1), which the span arithmetic below
  // relies on.
  for (const auto& p : poly) px.push_back({f.px_x(p.x) + 0.5, f.px_y(p.y) + 0.5});
  double ymin = 1e300, ymax = -1e300;
  for (const auto& p : px) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  const int j0 = std::max(0, int(std::floor(ymin))), j1 = std::min(m.h - 1, int(std::ceil(ymax)));
  std::vector<double> xs;
  std::vector<float> row(m.w);
  for (int j = j0; j <= j1; ++j) {
    std::fill(row.begin(), row.end(), 0.f);
    for (int sub = 0; sub < 4; ++sub) {
      // Each sub-row samples at its own centre, and each contributes at most a quarter of a
      // pixel's coverage.
      const double sy = j + (sub + 0.5) / 4;
      xs.clear();
      // Edges run from the previous vertex b to vertex a, which closes the polygon implicitly. The
      // half-open crossing test counts a vertex on the scan line once and never divides by a zero
      // y difference.
      for (std::size_t a = 0, b = px.size() - 1; a < px.size(); b = a++)
        if ((px[a].y > sy) != (px[b].y > sy)) xs.push_back(px[a].x + (sy - px[a].y) * (px[b].x - px[a].x) / (px[b].y - px[a].y));
      std::sort(xs.begin(), xs.end());
      // Sorted crossings pair up into inside spans (even-odd rule).
      for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
        const double xa = std::clamp(xs[k], 0.0, double(m.w)), xb = std::clamp(xs[k + 1], 0.0, double(m.w));
        if (xb <= xa) continue;
        const int ia = int(xa), ib = std::min(m.w - 1, int(xb));
        if (ia == ib) {
          row[ia] += float((xb - xa) / 4);
          continue;
        }
        // Partial end pixels get their covered fraction: a span from 2.3 to 5.6 gives pixel 2
        // 0.7/4, pixels 3 and 4 0.25 each, and pixel 5 0.6/4.
        row[ia] += float((ia + 1 - xa) / 4);
        for (int i = ia + 1; i < ib; ++i) row[i] += 0.25f;
        if (ib < m.w) row[ib] += float((xb - ib) / 4);
      }
    }
    // Clamps the summed coverage to 1 and keeps any larger value already in the mask.
    for (int i = 0; i < m.w; ++i) m.at(i, j) = std::max(m.at(i, j), std::min(1.f, row[i]));
  }
}

// Separable box blur with a window of 2 * radius + 1, run twice so the combined kernel is
// triangular. Running sums keep the cost independent of radius, and edges repeat their border
// values.
void box_blur(Raster& m, int radius) {
  if (radius < 1) return;
  std::vector<float> tmp(m.v.size());
  for (int pass = 0; pass < 2; ++pass) {
    for (int j = 0; j < m.h; ++j) {
      double sum = 0;
      for (int k = -radius; k <= radius; ++k) sum += m.clamped(k, j);
      for (int i = 0; i < m.w; ++i) {
        tmp[std::size_t(j) * m.w + i] = float(sum / (2 * radius + 1));
        sum += m.clamped(i + radius + 1, j) - m.clamped(i - radius, j);
      }
    }
    for (int i = 0; i < m.w; ++i) {
      double sum = 0;
      for (int k = -radius; k <= radius; ++k) sum += tmp[std::size_t(std::clamp(k, 0, m.h - 1)) * m.w + i];
      for (int j = 0; j < m.h; ++j) {
        m.at(i, j) = float(sum / (2 * radius + 1));
        sum += tmp[std::size_t(std::min(j + radius + 1, m.h - 1)) * m.w + i] - tmp[std::size_t(std::max(j - radius, 0)) * m.w + i];
      }
    }
  }
}

// Ground heights at pixel resolution, with optional fine relief that the 15 m grid cannot hold.
Raster pixel_heights(const HeightGrid& g, const Frame& f, double micro_m, std::uint32_t seed) {
  Raster out(f.w, f.h);
  for (int j = 0; j < f.h; ++j)
    for (int i = 0; i < f.w; ++i) {
      const double x = f.map_x(i), y = f.map_y(j);
      out.at(i, j) = float(bicubic(g, x, y));
    }
  // Light the ground as a surface, not as the facets of the grid it was interpolated from.
  box_blur(out, std::max(1, int(std::lround(5 * f.px_per_m()))));
  // Fine noise on a 60 m scale is added after the blur so the blur does not smooth it away.
  if (micro_m > 0)
    for (int j = 0; j < f.h; ++j)
      for (int i = 0; i < f.w; ++i) {
        const double x = f.map_x(i), y = f.map_y(j);
        out.at(i, j) += float(micro_m * fbm(x / 60, y / 60, 4, seed));
      }
  return out;
}

struct Slope {
  double gx, gy;  // metres per metre, east and north
  double magnitude() const { return std::hypot(gx, gy); }
};

// Central difference across two pixels. The north slope subtracts the row below (j + 1) from the
// row above (j - 1) because rows run southwards.
Slope slope_at(const Raster& hp, const Frame& f, int i, int j) {
  const double d = 2 * f.m_per_px();
  return {(hp.clamped(i + 1, j) - hp.clamped(i - 1, j)) / d, (hp.clamped(i, j - 1) - hp.clamped(i, j + 1)) / d};
}

// Lambert shading for a light from azimuth az (degrees clockwise from north) and altitude alt.
double lambert(Slope s, double exaggeration, double az, double alt) {
  // The surface normal is (-gx, -gy, 1) with the slope exaggerated. The light vector has x
  // pointing east and y pointing north, so azimuth 315 comes from the north-west. Faces turned
  // away clamp to 0.
  const double nx = -s.gx * exaggeration, ny = -s.gy * exaggeration, nz = 1;
  const double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
  const double a = az * 3.141592653589793 / 180, e = alt * 3.141592653589793 / 180;
  const double lx = std::sin(a) * std::cos(e), ly = std::cos(a) * std::cos(e), lz = std::sin(e);
  return std::max(0.0, (nx * lx + ny * ly + nz * lz) / nl);
}

double relief_shade(Slope s, double exaggeration) {
  // Mostly north-west light as on printed relief maps, with a softer fill so no slope goes black.
  const double flat = lambert({0, 0}, 1, 315, 42);
  // Each light is divided by its value on flat ground, so level terrain shades to exactly 0.78 +
  // 0.22 = 1 and slopes facing the light can exceed 1.
  const double main = lambert(s, exaggeration, 315, 42) / flat;
  const double fill = lambert(s, exaggeration, 225, 60) / lambert({0, 0}, 1, 225, 60);
  return 0.78 * main + 0.22 * fill;
}

// Assumes px holds w * h pixels; each channel is rounded and clamped to 0 to 255.
RgbImage to_image(const std::vector<Rgb>& px, int w, int h) {
  RgbImage img{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 3)};
  for (std::size_t k = 0; k < px.size(); ++k) {
    img.rgb[3 * k] = std::uint8_t(std::clamp(std::lround(px[k].r), 0L, 255L));
    img.rgb[3 * k + 1] = std::uint8_t(std::clamp(std::lround(px[k].g), 0L, 255L));
    img.rgb[3 * k + 2] = std::uint8_t(std::clamp(std::lround(px[k].b), 0L, 255L));
  }
  return img;
}

// Blends towards colour by mask value times opacity; pixels with zero mask are left untouched.
void paint(std::vector<Rgb>& px, const Raster& mask, Rgb colour, double opacity) {
  for (std::size_t k = 0; k < px.size(); ++k)
    if (mask.v[k] > 0) px[k] = mix(px[k], colour, mask.v[k] * opacity);
}

template <class Pred>
std::vector<const Place*> places_where(const Site& s, Pred pred) {
  std::vector<const Place*> out;
  for (const auto& p : s.places)
    if (pred(p)) out.push_back(&p);
  return out;
}

// ---- shaded relief (toktong-pass) ----

RgbImage render_shaded_relief(const Site& s, const HeightGrid& g, const Frame& f) {
  // Uses 1 m of fine noise, seeded apart from the site seed so it differs from other noise drawn
  // from the same seed.
  const Raster hp = pixel_heights(g, f, 1.0, s.seed + 11);
  const std::vector<std::pair<double, Rgb>> ramp = {
      {0.00, hex(0xb9c2ab)}, {0.18, hex(0xc9cbb0)}, {0.40, hex(0xd8d2b9)}, {0.65, hex(0xe3ddcd)}, {0.85, hex(0xeeebe3)}, {1.00, hex(0xfafaf8)}};
  // Hypsometric tint from normalised height, with t clamped to [0, 1]. At t = 0.5 the value falls
  // between stops 0.40 and 0.65, so the mix factor is 0.1 / 0.25 = 0.4.
  auto tint = [&](double t) {
    t = clamp01(t);
    for (std::size_t k = 0; k + 1 < ramp.size(); ++k)
      if (t <= ramp[k + 1].first) return mix(ramp[k].second, ramp[k + 1].second, (t - ramp[k].first) / (ramp[k + 1].first - ramp[k].first));
    return ramp.back().second;
  };
  std::vector<Rgb> px(std::size_t(f.w) * f.h);
  const Rgb rock = hex(0x9c968c);
  for (int j = 0; j < f.h; ++j)
    for (int i = 0; i < f.w; ++i) {
      const Slope sl = slope_at(hp, f, i, j);
      const double t = (hp.at(i, j) - s.min_m) / (s.max_m - s.min_m);
      Rgb c = tint(t);
      // Slopes from 0.45 to 0.9 m/m fade towards rock colour, up to 45 percent.
      c = mix(c, rock, 0.45 * smoothstep(0.45, 0.9, sl.magnitude()));
      const double shade = relief_shade(sl, 1.6);
      // Flat ground gives 0.30 + 0.72 = 1.02 times the tint.
      c = scale(c, 0.30 + 0.72 * shade);
      px[std::size_t(j) * f.w + i] = c;
    }

  Raster water(f.w, f.h), roads(f.w, f.h);
  for (const Place* p : places_where(s, [](const Place& p) { return p.kind == "stream" || p.kind == "river"; }))
    stroke(water, f, p->line, [p](std::size_t i) { return p->width_at(i, 4) * 1.5; });
  for (const Place* p : places_where(s, [](const Place& p) { return p.kind == "road"; })) stroke(roads, f, p->line, p->width_at(0, 8));
  paint(px, water, hex(0x7f9db5), 0.75);
  // Roads are painted after water, so bridges and fords show as road.
  paint(px, roads, hex(0x8a6d52), 0.85);
  return to_image(px, f.w, f.h);
}

// ---- shared aerial pieces ----

struct Voronoi {
  std::uint32_t cell = 0;   // id of the nearest seed
  std::uint32_t other = 0;  // id of the second nearest
  double edge_m = 0;        // distance to the boundary between them
};

// Jittered grid: each cell's seed lies between 0.15 and 0.85 of the cell on each axis, and the 3
// by 3 cells around the point are searched. The id comes from the seed's cell coordinates, so
// every point sharing a nearest seed gets the same id.
Voronoi voronoi(double x, double y, double cell_m, double stretch, std::uint32_t seed) {
  // Stretch x so fields come out oblong, as strip fields on a plateau do.
  const double u = x / (cell_m * stretch), v = y / cell_m;
  const int cu = int(std::floor(u)), cv = int(std::floor(v));
  double d1 = 1e300, d2 = 1e300;
  std::uint32_t id1 = 0, id2 = 0;
  double p1x = 0, p1y = 0, p2x = 0, p2y = 0;
  for (int dv = -1; dv <= 1; ++dv)
    for (int du = -1; du <= 1; ++du) {
      const int gu = cu + du, gv = cv + dv;
      const double sx = (gu + 0.15 + 0.7 * hash01(gu, gv, seed)) * cell_m * stretch;
      const double sy = (gv + 0.15 + 0.7 * hash01(gu, gv, seed + 1)) * cell_m;
      const double d = std::hypot(x - sx, y - sy);
      const std::uint32_t id = hash3(gu, gv, seed + 2);
      if (d < d1) {
        d2 = d1, id2 = id1, p2x = p1x, p2y = p1y;
        d1 = d, id1 = id, p1x = sx, p1y = sy;
      } else if (d < d2) {
        d2 = d, id2 = id, p2x = sx, p2y = sy;
      }
    }
  // Distance to the bisector between the two nearest seeds.
  const double mx = (p1x + p2x) / 2, my = (p1y + p2y) / 2;
  const double nx = p2x - p1x, ny = p2y - p1y, nl = std::hypot(nx, ny);
  // When the two nearest seeds coincide there is no bisector, and the edge distance is reported as
  // 1e300.
  const double edge = nl > 0 ? std::fabs((x - mx) * nx + (y - my) * ny) / nl : 1e300;
  (void)d2;
  return {id1, id2, edge};
}

// Farmland: blocks of a few hundred metres, each ploughed in its own direction and cut into
// strips across it and lengths along it, as open-field farming leaves the land.
struct Field {
  std::uint32_t id = 0;
  double margin_m = 0;  // distance to the field's edge
  double block_edge_m = 0;
  double along = 0;     // coordinate along the furrows
  double across = 0;
};

// Blocks are 420 m Voronoi cells. Each block rotates its axes by an angle in [0, π) taken from its
// id, then cuts strips 55 to 100 m wide across the rotated v axis. It cuts lengths of 160 to 360 m
// along u, shifted per strip so the cross boundaries stagger.
Field farm_field(double x, double y, std::uint32_t seed) {
  const Voronoi block = voronoi(x, y, 420, 1.0, seed);
  const double a = (block.cell % 1000) / 1000.0 * 3.141592653589793;
  const double u = x * std::cos(a) + y * std::sin(a), v = -x * std::sin(a) + y * std::cos(a);
  const double strip_w = 55 + 45 * hash01(int(block.cell % 977), 3, seed);
  const int si = int(std::floor(v / strip_w));
  const double len = 160 + 200 * hash01(si, int(block.cell % 991), seed + 1);
  const double shift = hash01(si, int(block.cell % 983), seed + 2) * len;
  const int li = int(std::floor((u + shift) / len));
  const double dv = std::min(v - si * strip_w, (si + 1) * strip_w - v);
  const double du = std::min(u + shift - li * len, (li + 1) * len - (u + shift));
  // Neighbouring strips often belong to one holding and show no boundary between them.
  const bool merged = hash01(si, int(block.cell % 971), seed + 4) < 0.35;
  // A merged strip shares an owner with its even partner: strips 4 and 5 both map to owner 4.
  const int owner = merged ? si - (si & 1) : si;
  Field f;
  f.id = hash3(owner, li * 7919 + int(block.cell % 7907), seed + 5);
  // For an even strip that is merged, the strip edge (dv) is dropped from the margin, so the only
  // boundaries left are the length ends and the block edge.
  f.margin_m = std::min({merged && (si & 1) == 0 ? 1e9 : dv, du, block.edge_m});
  f.block_edge_m = block.edge_m;
  f.along = u;
  f.across = v;
  return f;
}

struct Rect {
  double cx, cy, hw, hh, angle;
};

// Rotates the four corners about the centre by angle and fills the resulting quadrilateral.
void fill_rect(Raster& m, const Frame& f, const Rect& r) {
  const double c = std::cos(r.angle), s = std::sin(r.angle);
  std::vector<Vec2> poly;
  const double corners[4][2] = {{-r.hw, -r.hh}, {r.hw, -r.hh}, {r.hw, r.hh}, {-r.hw, r.hh}};
  for (const auto& k : corners) poly.push_back({r.cx + k[0] * c - k[1] * s, r.cy + k[0] * s + k[1] * c});
  fill(m, f, poly);
}

// Buildings along the roads inside a settlement outline, set back from the road edge.
std::vector<Rect> buildings_along(const Site& s, const std::vector<Vec2>& outline, std::uint32_t seed, double spacing_m) {
  std::vector<Rect> out;
  int n = 0;
  for (const auto& p : s.places) {
    if (p.kind != "road") continue;
    const double road_half = p.width_at(0, 6) / 2;
    for (std::size_t k = 0; k + 1 < p.line.size(); ++k) {
      const Vec2 a = p.line[k], b = p.line[k + 1];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
      const double ang = std::atan2(uy, ux);
      for (double d = 0; d < len; d += spacing_m) {
        for (int side = -1; side <= 1; side += 2) {
          const std::uint32_t hseed = seed + std::uint32_t(n++);
          if (hash01(int(d), side, hseed) < 0.18) continue;  // gaps between houses
          const double depth = 4 + 5 * hash01(1, 2, hseed);
          const double hw = 4 + 3 * hash01(3, 4, hseed), hh = 3.5 + 2.5 * hash01(5, 6, hseed);
          const double off = road_half + 3 + hh + 2 * hash01(7, 8, hseed) + (depth - 4) * 0.3;
          const double cx = a.x + ux * d - uy * off * side, cy = a.y + uy * d + ux * off * side;
          if (!inside_polygon(outline, {cx, cy})) continue;
          out.push_back({cx, cy, hw, hh, ang + 0.06 * (hash01(9, 10, hseed) - 0.5)});
        }
      }
    }
  }
  return out;
}

// ---- temperate aerial (meuse-houx) ----

RgbImage render_temperate(const Site& s, const HeightGrid& g, const Frame& f) {
  // Fine noise is 0.6 m. Every mask below has the frame size, so pixel k indexes all of them
  // alike.
  const Raster hp = pixel_heights(g, f, 0.6, s.seed + 11);
  const std::uint32_t seed = s.seed;
  const int n = f.w * f.h;

  Raster water(f.w, f.h), woods(f.w, f.h), island(f.w, f.h), village(f.w, f.h), roads(f.w, f.h), rail(f.w, f.h), tracks(f.w, f.h),
      weir(f.w, f.h), lock_walls(f.w, f.h), roofs_tile(f.w, f.h), roofs_slate(f.w, f.h), brooks(f.w, f.h), flat(f.w, f.h);
  for (const auto& p : s.places) {
    if (p.kind == "river") stroke(water, f, p.line, [&p](std::size_t i) { return p.width_at(i, 100); });
    if (p.kind == "stream") stroke(brooks, f, p.line, p.width_at(0, 3));
    if (p.kind == "woods") fill(woods, f, p.polygon);
    if (p.kind == "island") fill(island, f, p.polygon);
    // Farms fill the settlement mask only when they have a real polygon; farms with just a
    // position get the fixed outbuildings further down.
    if ((p.kind == "village" || p.kind == "farm") && p.polygon.size() >= 3) fill(village, f, p.polygon);
    if (p.kind == "road") stroke(roads, f, p.line, p.width_at(0, 6));
    if (p.kind == "railway") stroke(rail, f, p.line, p.width_at(0, 4) * 2.2);
    if (p.kind == "trail") stroke(tracks, f, p.line, p.width_at(0, 3));
    if (p.kind == "weir") stroke(weir, f, p.line, 5);
    if (p.kind == "lock") {
      std::vector<Vec2> ring = p.polygon;
      ring.push_back(p.polygon.front());
      stroke(lock_walls, f, ring, 3);
    }
    if (p.kind == "area" && p.relief && p.relief->op == "flat") fill(flat, f, p.polygon);
  }
  // Islands are cut out of the river mask; they are wooded later through wood_cover.
  for (int k = 0; k < n; ++k) water.v[k] = std::max(0.f, water.v[k] - island.v[k]);
  Raster shadows(f.w, f.h);
  for (const auto& p : s.places) {
    if (p.kind == "village") {
      std::vector<Rect> houses = buildings_along(s, p.polygon, seed + std::uint32_t(p.id.size() * 131), 15);
      // Farms and houses off the road, set in their gardens.
      double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
      for (const auto& q : p.polygon) x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
      // One candidate per 2500 m² (a 50 m square) of the bounding box: a 200 by 150 m box gives
      // 12. Candidates outside the outline or on a road pixel are dropped.
      const int extra = int((x1 - x0) * (y1 - y0) / 2500);
      for (int t = 0; t < extra; ++t) {
        const double cx = x0 + hash01(t, 11, seed) * (x1 - x0), cy = y0 + hash01(t, 12, seed) * (y1 - y0);
        if (!inside_polygon(p.polygon, {cx, cy}) || roads.clamped(int(f.px_x(cx)), int(f.px_y(cy))) > 0) continue;
        houses.push_back({cx, cy, 4 + 4 * hash01(t, 13, seed), 3.5 + 2.5 * hash01(t, 14, seed), 0.3 * (hash01(t, 15, seed) - 0.5)});
      }
      int idx = 0;
      for (const Rect& r : houses) {
        // The shadow is the roof footprint shifted 2 m east and 2 m south, drawn before the roofs
        // are chosen.
        fill_rect(shadows, f, {r.cx + 2.0, r.cy - 2.0, r.hw, r.hh, r.angle});
        fill_rect(hash01(idx++, 3, seed) < 0.55 ? roofs_slate : roofs_tile, f, r);
      }
    }
    if (p.kind == "farm" && p.position) {
      const Vec2 c = *p.position;
      const Rect rs[] = {{c.x - 22, c.y + 12, 20, 6, 0}, {c.x + 20, c.y, 6, 16, 0}, {c.x - 6, c.y - 18, 14, 5, 0}, {c.x - 30, c.y - 10, 5, 9, 0}};
      for (const Rect& r : rs) fill_rect(roofs_tile, f, r);
    }
  }
  // Woods edges are ragged, not drawn with a ruler; steep slopes are wooded whatever the outlines say.
  box_blur(woods, std::max(1, int(6 * f.px_per_m())));
  box_blur(village, std::max(1, int(12 * f.px_per_m())));
  box_blur(flat, std::max(1, int(30 * f.px_per_m())));

  const Rgb fields[] = {hex(0x71874c), hex(0x7b8f53), hex(0x637c42), hex(0x8e9862), hex(0x9d9f6c), hex(0x8a7a5f), hex(0xa39c72), hex(0x6a8249)};
  const Rgb hedge = hex(0x3c5a2c), wood_dark = hex(0x2f4a26), wood_light = hex(0x51703a), meadow = hex(0x79994c);
  const Rgb water_c = hex(0x4b615a), water_edge = hex(0x5d6e5c), garden = hex(0x7b8c5a), yard = hex(0xa09a8a);
  std::vector<Rgb> px(n);
  for (int j = 0; j < f.h; ++j)
    for (int i = 0; i < f.w; ++i) {
      const std::size_t k = std::size_t(j) * f.w + i;
      const double x = f.map_x(i), y = f.map_y(j);
      const Slope sl = slope_at(hp, f, i, j);
          const double steep = smoothstep(0.24, 0.36, sl.magnitude());

      // Farmland: one crop per field, drill rows along the field, hedges on the block edges.
      const Field fl = farm_field(x + 25 * fbm(x / 250, y / 250, 2, seed + 3), y + 25 * fbm(x / 250, y / 250, 2, seed + 4), seed + 5);
      Rgb c = fields[fl.id % 8];
      c = scale(c, 0.92 + 0.16 * hash01(int(fl.id % 4093), 1, seed));
      c = scale(c, 1 + 0.03 * std::sin(fl.across * 2.1));
      c = scale(c, 1 + 0.05 * fbm(x / 70, y / 70, 3, seed + 6));
      // Darkens towards bare soil within about 2 m of any field boundary.
      c = mix(c, hex(0x9c9a7c), 0.45 * (1 - smoothstep(0.6, 2.0, fl.margin_m)));
      // Hedges grow only within 5 m of block edges, and only where the 90 m noise is positive, so
      // some block edges have none.
      const double hedge_here = (1 - smoothstep(2.0, 5.0, fl.block_edge_m)) * smoothstep(-0.2, 0.2, fbm(x / 90, y / 90, 2, seed + 15));
      c = mix(c, hedge, hedge_here * (0.55 + 0.45 * fbm(x / 9, y / 9, 2, seed + 7)));

      // Meadow on the valley flat.
      c = mix(c, scale(meadow, 1 + 0.07 * fbm(x / 40, y / 40, 3, seed + 8)), flat.v[k] * 0.6);

      // Woods: canopy of crowns, lit from the north-west.
      const double wx = 55 * f.px_per_m() * fbm(x / 110, y / 110, 3, seed + 16), wy = 55 * f.px_per_m() * fbm(x / 110 + 5, y / 110, 3, seed + 17);
      // The woods mask is read at a point displaced by up to about 55 m of noise, which makes the
      // edges ragged.
      const double woods_here = woods.clamped(int(std::lround(i + wx)), int(std::lround(j + wy)));
      const double wood_cover = std::max({woods_here + 0.25 * fbm(x / 60, y / 60, 3, seed + 9), steep, double(island.v[k])});
      // wood_cover is the largest of the outline mask, steepness and islands. Settlement cover
      // then removes wood from villages.
      const double wood = smoothstep(0.42, 0.58, wood_cover) * (1 - village.v[k]);
      if (wood > 0) {
        // Crowns: bright on their north-west side, dark gaps between them.
        const Voronoi crown = voronoi(x, y, 7, 1.0, seed + 19);
        // Brightness rises with distance from the crown edge, through 0.5 at 1.2 m, so the gaps
        // between crowns stay dark.
        const double lit = clamp01(0.5 + 0.5 * std::tanh(0.6 * (crown.edge_m - 1.2)));
        const double clumps = fbm(x / 45, y / 45, 3, seed + 11), tone = hash01(int(crown.cell % 65521), 9, seed) - 0.5;
        const Rgb canopy = scale(mix(wood_dark, wood_light, clamp01(0.4 + 0.45 * clumps + 0.5 * tone)), 0.62 + 0.5 * lit);
        c = mix(c, canopy, wood);
      }

      // Settlements: gardens, orchards and yards between the houses.
      const double plots = clamp01(0.5 + 1.2 * fbm(x / 18, y / 18, 2, seed + 12));
      const Rgb gardens = mix(mix(garden, yard, 0.35 * plots), wood_light, 0.5 * smoothstep(0.55, 0.75, fbm(x / 9, y / 9, 2, seed + 18) + 0.5));
      c = mix(c, gardens, village.v[k] * 0.85);
      c = scale(c, 1 - 0.35 * shadows.v[k]);
      c = mix(c, scale(hex(0x66686e), 0.9 + 0.2 * hash01(i / 3, j / 3, seed)), roofs_slate.v[k]);
      c = mix(c, scale(hex(0x93594a), 0.9 + 0.2 * hash01(i / 3, j / 3, seed + 1)), roofs_tile.v[k]);

      // Relief light: the low morning sun of an aerial photograph shades the slopes.
      const double shade = relief_shade(sl, 1.8);
      // Shading is applied here, after land cover and buildings. Brooks, tracks, rails, roads,
      // water, weirs and lock walls are blended afterwards, so they stay unshaded.
      c = scale(c, 0.42 + 0.6 * shade);

      c = mix(c, hex(0x4f6a6e), brooks.v[k] * 0.8);
      c = mix(c, scale(hex(0xa9a79f), 0.95 + 0.05 * fbm(x / 20, y / 20, 2, seed)), tracks.v[k] * 0.85);
      c = mix(c, hex(0x8e8577), rail.v[k]);
      c = mix(c, hex(0x77736d), roads.v[k]);
      if (water.v[k] > 0) {
        const Rgb wc = scale(mix(water_c, water_edge, 0.3 + 0.3 * fbm(x / 120, y / 400, 3, seed + 13)), 1 + 0.04 * fbm(x / 25, y / 60, 2, seed + 14));
        c = mix(c, wc, water.v[k]);
      }
      c = mix(c, hex(0xc9c8c2), weir.v[k]);
      c = mix(c, hex(0xb4b2aa), lock_walls.v[k]);
      px[k] = c;
    }
  // Rails: two dark lines within the ballast.
  Raster rails(f.w, f.h);
  for (const auto& p : s.places)
    if (p.kind == "railway")
      for (double off : {-2.5, 2.5}) {
        std::vector<Vec2> shifted;
        for (std::size_t i = 0; i < p.line.size(); ++i) {
          // Each point is offset perpendicular to the direction between its neighbours; end points
          // use their single neighbour. Offsets of ±2.5 m give two rails 5 m apart.
          const Vec2 a = p.line[i == 0 ? 0 : i - 1], b = p.line[std::min(i + 1, p.line.size() - 1)];
          const double len = std::hypot(b.x - a.x, b.y - a.y);
          shifted.push_back({p.line[i].x - (b.y - a.y) / len * off, p.line[i].y + (b.x - a.x) / len * off});
        }
        stroke(rails, f, shifted, 1.0);
      }
  paint(px, rails, hex(0x4a4440), 0.8);
  // White water below the weir.
  Raster foam(f.w, f.h);
  for (const auto& p : s.places)
    if (p.kind == "weir") {
      std::vector<Vec2> below = p.line;
      for (auto& q : below) q.y += 7;
      stroke(foam, f, below, 7);
    }
  paint(px, foam, hex(0xe4ebe8), 0.7);
  return to_image(px, f.w, f.h);
}

// ---- desert aerial (ntc-whale-gap) ----

RgbImage render_desert(const Site& s, const HeightGrid& g, const Frame& f) {
  // Fine noise is 0.4 m.
  const Raster hp = pixel_heights(g, f, 0.4, s.seed + 11);
  const std::uint32_t seed = s.seed;
  const int n = f.w * f.h;
  Raster wadis(f.w, f.h), wadi_core(f.w, f.h), tracks(f.w, f.h), lake(f.w, f.h), faint(f.w, f.h);
  for (const auto& p : s.places) {
    if (p.kind == "wadi") {
      // The wide wadi mask is four times the bed width and is later blurred for braided sand. The
      // core mask is the bed itself.
      stroke(wadis, f, p.line, p.width_at(0, 15) * 4.0);
      stroke(wadi_core, f, p.line, p.width_at(0, 15));
    }
    if (p.kind == "track") stroke(tracks, f, p.line, p.width_at(0, 5));
    if (p.kind == "dry_lake") fill(lake, f, p.polygon);
  }
  // Vehicle trails criss-cross a training area; a few deterministic wandering ones on the floor.
  for (int t = 0; t < 14; ++t) {
    std::vector<Vec2> line;
    double x = hash01(t, 1, seed) * s.width_m, y = hash01(t, 2, seed) * s.height_m;
    double heading = hash01(t, 3, seed) * 6.283185307179586;
    for (int k = 0; k < 60; ++k) {
      line.push_back({x, y});
      heading += 0.5 * gradient_noise(k * 0.15, t * 3.1, seed + 5);
      x += 40 * std::cos(heading);
      y += 40 * std::sin(heading);
      if (x < 0 || y < 0 || x > s.width_m || y > s.height_m) break;
    }
    if (line.size() >= 2) stroke(faint, f, line, 3.5);
  }
  box_blur(wadis, std::max(1, int(5 * f.px_per_m())));
  box_blur(lake, std::max(1, int(25 * f.px_per_m())));
  // Ground standing above its surroundings is bedrock, whatever its slope.
  Raster low = hp;
  // Heights blurred over a radius of at least 120 m give the local surroundings; rel below
  // measures how far a pixel stands above them.
  box_blur(low, std::max(2, int(120 * f.px_per_m())));

  const Rgb floor_a = hex(0xcbb696), floor_b = hex(0xd9c8a8), pavement = hex(0xa58e72), rock_dark = hex(0x7a6454), rock_light = hex(0x9c8671);
  const Rgb sand = hex(0xe4d7bb), clay = hex(0xe8e0cf), brush = hex(0x6e6a4c);
  std::vector<Rgb> px(n);
  for (int j = 0; j < f.h; ++j)
    for (int i = 0; i < f.w; ++i) {
      const std::size_t k = std::size_t(j) * f.w + i;
      const double x = f.map_x(i), y = f.map_y(j);
      const Slope sl = slope_at(hp, f, i, j);
      const double z = hp.at(i, j);
      Rgb c = mix(floor_a, floor_b, clamp01(0.5 + 0.8 * fbm(x / 450, y / 450, 4, seed + 1)));
      // Dark desert pavement on the fans below the hills.
      const double fan = smoothstep(0.03, 0.09, sl.magnitude()) * clamp01(0.6 + fbm(x / 200, y / 200, 3, seed + 2));
      c = mix(c, pavement, 0.75 * fan);
      // Varnished rock on the ridges, streaked down the fall line.
      const double rel = hp.at(i, j) - low.at(i, j) + 6 * fbm(x / 80, y / 80, 3, seed + 8);
      // Rock comes from either slope (0.12 to 0.3 m/m) or height above the surroundings (4 to 14
      // m), whichever is stronger.
      const double rock = std::max(smoothstep(0.12, 0.3, sl.magnitude() + 0.05 * fbm(x / 60, y / 60, 3, seed + 3)), smoothstep(4, 14, rel));
      const double streak = clamp01(0.5 + 0.7 * ridged(x / 80, y / 80, 4, seed + 4));
      c = mix(c, mix(rock_dark, rock_light, streak), rock);
      c = scale(c, 1 + 0.05 * fbm(x / 18, y / 18, 2, seed + 5));
      // Sand in the wadi beds, braided.
      const double braid = clamp01(0.55 + 0.8 * fbm(x / 25, y / 25, 3, seed + 6));
      // The core bed is nearly full sand. The wide band is sand only where the braid noise is
      // high, which gives separate channels.
      const double bed = std::max(double(wadi_core.v[k]) * 0.95, wadis.v[k] * smoothstep(0.45, 0.7, braid));
      c = mix(c, scale(sand, 1 + 0.03 * fbm(x / 10, y / 10, 2, seed + 7)), clamp01(bed));
      c = mix(c, clay, lake.v[k] * 0.75);
      // Relief light.
      const double shade = relief_shade(sl, 1.8);
      c = scale(c, 0.45 + 0.58 * shade);
      c = mix(c, hex(0xdccdb0), faint.v[k] * 0.35);
      c = mix(c, hex(0xe0d2b6), tracks.v[k] * 0.9);
      (void)z;
      px[k] = c;
    }
  // Creosote and brush: a dark dot on some cells of a 14 m lattice, thicker along the wadis.
  const double cell = 14, ppm = f.px_per_m();
  for (int cy = 0; cy * cell < s.height_m; ++cy)
    for (int cx = 0; cx * cell < s.width_m; ++cx) {
      const double x = (cx + hash01(cx, cy, seed + 20)) * cell, y = (cy + hash01(cx, cy, seed + 21)) * cell;
      const int i = int(f.px_x(x) + 0.5), j = int(f.px_y(y) + 0.5);
      if (i < 0 || j < 0 || i >= f.w || j >= f.h) continue;
      const std::size_t k = std::size_t(j) * f.w + i;
      const Slope sl = slope_at(hp, f, i, j);
      double p = 0.16 + 0.5 * wadis.v[k] - 0.6 * smoothstep(0.1, 0.2, sl.magnitude()) - lake.v[k] - tracks.v[k];
      p *= clamp01(0.6 + fbm(x / 300, y / 300, 2, seed + 22));
      if (hash01(cx, cy, seed + 23) >= p) continue;
      const double radius = (1.0 + 1.3 * hash01(cx, cy, seed + 24)) * ppm;
      const int r = int(std::ceil(radius + 1));
      for (int dj = -r; dj <= r; ++dj)
        for (int di = -r; di <= r; ++di) {
          const int ii = i + di, jj = j + dj;
          if (ii < 0 || jj < 0 || ii >= f.w || jj >= f.h) continue;
          const double cov = clamp01(radius + 0.5 - std::hypot(di, dj));
          auto& q = px[std::size_t(jj) * f.w + ii];
          q = mix(q, scale(brush, 0.9 + 0.2 * hash01(cx, cy, seed + 25)), cov * 0.85);
          // Shadow to the south-east of each bush.
          if (di > 0 && dj > 0) q = scale(q, 1 - 0.1 * cov);
        }
    }
  return to_image(px, f.w, f.h);
}

}  // namespace

// The frame spans the site extent at the requested size. An unrecognised texture_style throws.
RgbImage render_texture(const Site& site, const HeightGrid& grid, Size size) {
  const Frame f{size.w, size.h, site.width_m, site.height_m};
  if (site.texture_style == "shaded_relief") return render_shaded_relief(site, grid, f);
  if (site.texture_style == "aerial_temperate") return render_temperate(site, grid, f);
  if (site.texture_style == "aerial_desert") return render_desert(site, grid, f);
  throw std::runtime_error(site.id + ": unknown texture_style " + site.texture_style);
}

std::vector<std::uint8_t> hillshade_gray(const HeightGrid& g) {
  std::vector<std::uint8_t> out(std::size_t(g.w) * g.h);
  // Spacing is between grid samples, so the grid needs at least two samples per side.
  const double dx = g.width_m / (g.w - 1), dy = g.height_m / (g.h - 1);
  for (int r = 0; r < g.h; ++r)
    for (int c = 0; c < g.w; ++c) {
      auto z = [&](int cc, int rr) { return g.at(std::clamp(cc, 0, g.w - 1), std::clamp(rr, 0, g.h - 1)); };
      const Slope s{(z(c + 1, r) - z(c - 1, r)) / (2 * dx), (z(c, r - 1) - z(c, r + 1)) / (2 * dy)};
      // Flat ground gives 200 * 1 * 0.9 = 180, which leaves headroom for slopes facing the light
      // before the clamp at 255.
      out[std::size_t(r) * g.w + c] = std::uint8_t(std::clamp(std::lround(200 * relief_shade(s, 1.5) * 0.9), 0L, 255L));
    }
  return out;
}

}  // namespace terrain
