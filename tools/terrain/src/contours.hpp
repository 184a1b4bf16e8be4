// Contour lines traced from a height grid (marching squares), in map metres.
#pragma once

#include <vector>

#include "geom.hpp"

namespace terrain {

struct ContourLine {
  double elevation_m = 0;
  bool closed = false;
  std::vector<Vec2> points;  // a closed line repeats its first point at the end
};

std::vector<ContourLine> trace_contours(const HeightGrid& g, double level);

// Douglas-Peucker simplification within tolerance_m, keeping the end points.
std::vector<Vec2> simplify(const std::vector<Vec2>& pts, double tolerance_m);

}  // namespace terrain
