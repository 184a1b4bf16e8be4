// Line of sight over a height grid.
#pragma once

#include <cstdint>
#include <vector>

#include "geom.hpp"

namespace terrain {

// Refraction-corrected earth curvature is included: over the 4-5 km of a pack it hides up to about
// a metre and a half of the far ground.
constexpr double kEffectiveEarthRadiusM = 6371000.0 * 4.0 / 3.0;

// True when an eye eye_m above the ground at a sees a point target_m above the ground at b: no
// ground between them reaches the straight line joining the two.
bool intervisible(const HeightGrid& g, Vec2 a, Vec2 b, double eye_m, double target_m);

// 255 where a target target_m above the ground at each grid sample is seen from a, else 0; same
// size and row order as the grid.
std::vector<std::uint8_t> viewshed(const HeightGrid& g, Vec2 a, double eye_m, double target_m);

}  // namespace terrain
