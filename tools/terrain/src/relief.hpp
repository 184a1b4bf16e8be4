// Builds a site's height grid from its relief recipe and named heights.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geom.hpp"
#include "site.hpp"

namespace terrain {

struct AnchorReport {
  std::string place;
  double target_m = 0;
  double designed_m = 0;  // height of the designed surface before the named heights were pinned
  double achieved_m = 0;  // bilinear height of the stored grid at the place
};

struct Relief {
  HeightGrid grid;                      // heights the stored samples decode to (metres)
  std::vector<std::uint16_t> samples;   // stored 16-bit samples, row 0 north
  std::vector<AnchorReport> anchors;
};

// The shaped surface before it is fitted to the site's elevation range and named heights.
HeightGrid design_surface(const Site& site, Size size);

// The finished grid: fitted so that its lowest sample is the site's minimum and its highest the
// maximum, with every named point (position and elevation_m) at its stated height, then quantised.
Relief build_relief(const Site& site, Size size);

// Sample value -> metres, the rule every reader of heights.png applies.
inline double decode_sample(std::uint16_t v, double min_m, double max_m) { return min_m + v / 65535.0 * (max_m - min_m); }

}  // namespace terrain
