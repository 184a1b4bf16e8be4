// Grid references and nearest named features against the table shared with the interface's map
// tests, plus the plane geometry behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "judge/mapgrid.h"

namespace {

using varnok::records::Json;
using varnok::records::Point;
using varnok::records::TacticalMap;
using namespace varnok::judge;

// Reads the vector table from the repository root, and reports a missing file as a failure before
// parsing.
Json load_vectors() {
  std::ifstream in(std::string(VARNOK_REPO_ROOT) + "/test-vectors/grid-references.json");
  EXPECT_TRUE(in.good()) << "shared grid-reference vectors are missing";
  return Json::parse(in);
}

// The table names its maps, and each case refers to a map by name.
TacticalMap map_named(const Json& vectors, const std::string& name) {
  return varnok::records::parse<TacticalMap>(vectors.at("maps").at(name));
}

// A point is a two-element array [x, y].
Point point_of(const Json& j) {
  return Point{j.at(0).get<double>(), j.at(1).get<double>()};
}

TEST(JudgeMapgrid, SharedGridReferenceVectors) {
  const Json v = load_vectors();
  ASSERT_FALSE(v.at("grid_refs").empty());
  for (const auto& c : v.at("grid_refs")) {
    const auto map = map_named(v, c.at("map").get<std::string>());
    EXPECT_EQ(grid_ref(point_of(c.at("point")), map), c.at("expected").get<std::string>())
        << c.at("case").get<std::string>();
  }
}

TEST(JudgeMapgrid, SharedNearestFeatureVectors) {
  const Json v = load_vectors();
  // The code's default radius must equal the one the table was written for; otherwise cases with a
  // null radius would check a different value.
  EXPECT_EQ(v.at("default_radius_m").get<double>(), DEFAULT_NAME_RADIUS_M);
  ASSERT_FALSE(v.at("nearest_named_feature").empty());
  for (const auto& c : v.at("nearest_named_feature")) {
    const auto map = map_named(v, c.at("map").get<std::string>());
    const Point p = point_of(c.at("point"));
    // A null radius in a case means the default is used.
    const auto got = c.at("radius_m").is_null()
                         ? nearest_named_feature(p, map)
                         : nearest_named_feature(p, map, c.at("radius_m").get<double>());
    const auto& want = c.at("expected");
    if (want.is_null()) {
      EXPECT_FALSE(got.has_value())
          << c.at("case").get<std::string>() << " gave " << got.value_or("");
    } else {
      EXPECT_EQ(got.value_or("<none>"), want.get<std::string>()) << c.at("case").get<std::string>();
    }
  }
}

TEST(JudgeMapgrid, NegativeCoordinatesCountFromTheCellBelow) {
  TacticalMap m;
  m.grid_interval_m = 1000;
  m.grid_labels = {45, 27};
  // With an interval of 1000, x = -100 falls in the cell below zero: easting 45 − 1 = 44, and 900
  // m into that cell gives the digit 9, hence "449". The next case shows a one-digit label padded
  // to two.
  EXPECT_EQ(grid_ref({-100, 0}, m), "GRID 449 270");
  m.grid_labels = {7, 0};
  EXPECT_EQ(grid_ref({0, 0}, m), "GRID 070 000");
}

TEST(JudgeMapgrid, PlaneGeometry) {
  struct SegmentCase {
    Point p, a, b;
    double want;
  };
  // The foot of the perpendicular can fall inside the segment (distance 3) or beyond either end
  // (distance to the nearer end, 3-4-5). A zero-length segment acts as a point.
  for (const auto& c : std::vector<SegmentCase>{{{5, 3}, {0, 0}, {10, 0}, 3},
                                                {{13, 4}, {0, 0}, {10, 0}, 5},
                                                {{-3, 4}, {0, 0}, {10, 0}, 5},
                                                {{3, 4}, {0, 0}, {0, 0}, 5}}) {
    EXPECT_DOUBLE_EQ(point_segment_distance(c.p, c.a, c.b), c.want);
  }
  const std::vector<Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(point_in_polygon({5, 5}, square));
  EXPECT_FALSE(point_in_polygon({15, 5}, square));
  // Two vertices enclose no area, so no point is inside them.
  EXPECT_FALSE(point_in_polygon({5, 5}, {{0, 0}, {10, 10}}));

  varnok::records::TerrainFeature woods;
  woods.geometry.type = "polygon";
  woods.geometry.points = square;
  // A point inside a polygon is at distance zero, not at its distance from the boundary.
  EXPECT_EQ(terrain_distance({5, 5}, woods), 0.0);
  // The closing edge from the last vertex back to the first counts.
  EXPECT_DOUBLE_EQ(terrain_distance({-4, 5}, woods), 4.0);
  woods.geometry.type = "polyline";  // open: the nearest parts are now the two end corners
  EXPECT_DOUBLE_EQ(terrain_distance({-4, 5}, woods), std::hypot(4.0, 5.0));
  woods.geometry.points.clear();
  // A feature with no points is infinitely far away, so any real distance compares smaller.
  EXPECT_EQ(terrain_distance({0, 0}, woods), std::numeric_limits<double>::infinity());
}

}  // namespace
