// Grid references and the small plane geometry behind "nearest named feature". Every place that
// goes into a prompt is written with these rules; the interface's map read-out uses the same rule
// and both sides are checked against one shared table of vectors.
//
// Thread-safety: pure functions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/scenario.h"

namespace varnok::judge {

using records::Point;

inline constexpr double DEFAULT_NAME_RADIUS_M = 300.0;

// "GRID " + easting cell (at least two digits) + tenth + " " + northing cell + tenth.
// REQUIRES: map.grid_interval_m > 0.
std::string grid_ref(const Point& p, const records::TacticalMap& map);

// The label of the nearest labelled point or terrain feature within `radius_m`, or nothing.
// Point features count at exactly the radius and a later equally distant one wins; terrain
// features must be strictly nearer than the best so far.
std::optional<std::string> nearest_named_feature(const Point& p, const records::TacticalMap& map,
                                                 double radius_m = DEFAULT_NAME_RADIUS_M);

double euclidean(const Point& a, const Point& b);
// Infinity for a feature without points; 0 inside a polygon.
double terrain_distance(const Point& p, const records::TerrainFeature& feature);
double point_segment_distance(const Point& p, const Point& a, const Point& b);
// Even-odd rule with the closing edge; fewer than three vertices have no inside.
bool point_in_polygon(const Point& p, const std::vector<Point>& polygon);

}  // namespace varnok::judge
