// Overlay prose, direction words and the map gazetteer.
#include <gtest/gtest.h>

#include "judge/overlay_prose.h"

namespace {

using varnok::records::OverlayElement;
using varnok::records::PlayerOverlay;
using varnok::records::Point;
using varnok::records::TacticalMap;
using namespace varnok::judge;

// 4 x 3 km, 1 km squares, labels 45 and 27; a labelled well, a labelled orchard polygon, two units.
TacticalMap sheet() {
  // The grid turns metres into references by adding the metre offset in kilometres to the labels:
  // {1000, 1000} is 45+1 and 27+1, written GRID 460 280, and {3000, 500} is 48.0 and 27.5, written
  // GRID 480 275.
  TacticalMap m;
  m.extent_m = {4000, 3000};
  m.grid_interval_m = 1000;
  m.grid_labels = {45, 27};
  varnok::records::PointFeature well;
  well.kind = "well";
  well.position = {3000, 500};
  well.label = "Old Well";
  m.features.push_back(well);
  varnok::records::TerrainFeature orchard;
  orchard.kind = "orchard";
  // Orchard square from 200 to 600 m east and 2000 to 2400 m north; its centre {400, 2200} is the
  // GRID 454 292 that unit_move sentences expect.
  orchard.geometry = {"polygon", {{200, 2000}, {600, 2000}, {600, 2400}, {200, 2400}}};
  orchard.label = "Kessel Orchard";
  m.terrain.push_back(orchard);
  varnok::records::Unit a;
  a.id = "p1";
  a.label = "1st Platoon";
  a.affiliation = "friendly";
  a.echelon = "platoon";
  a.role = "machine_gun";
  a.status = "lost_contact";
  // The unit sits 300 m north of the well at GRID 480 278, and the movement sentences expect it
  // tagged "(Old Well)" even though it is not exactly on the well.
  a.position = {3000, 800};
  m.units.push_back(a);
  return m;
}

// Keeps the test tables short; the label defaults to absent, which differs from an empty label.
OverlayElement element(std::string kind, std::vector<Point> pts,
                       std::optional<std::string> label = std::nullopt) {
  return OverlayElement{std::move(kind), std::move(pts), std::move(label)};
}

// Directions from a fixed origin; equal points give no direction at all.
TEST(JudgeProse, CompassWords) {
  struct Case {
    Point b;
    std::optional<std::string> want;
  };
  const Point a{1000, 1000};
  // Each case checks one of the eight 45-degree sectors. The 412.2-over-1000 case lies about 22.4
  // degrees east of north, just inside the north sector whose edge is at 22.5 degrees.
  for (const auto& c : std::vector<Case>{{{1000, 2500}, "north"},
                                         {{2000, 2000}, "north-east"},
                                         {{2000, 1000}, "east"},
                                         {{1000, 0}, "south"},
                                         {{0, 1000}, "west"},
                                         {{0, 0}, "south-west"},
                                         {{0, 2000}, "north-west"},
                                         // 22.4 degrees east of north is still north
                                         {{1000 + 412.2, 2000}, "north"},
                                         {{1000, 1000}, std::nullopt}}) {
    EXPECT_EQ(compass(a, c.b), c.want) << c.b[0] << "," << c.b[1];
  }
}

TEST(JudgeProse, ElementSentences) {
  const TacticalMap m = sheet();
  struct Case {
    OverlayElement e;
    std::string want;
  };
  // A labelled two-point axis puts the direction between its ends, while a phase line appends
  // "(trending ...)". Zero-length lines get no direction word. The three-point axis reads east
  // from its first to its last point: 2000 m east against 400 m south. A unit_move label matching
  // a unit's id or label adds that unit's position as the start, and "Ghost" matches neither.
  // Position sizes from 125 and 135 m read as roughly 120 and 140, while 49 m gets no size.
  const std::vector<Case> cases{
      {element("axis", {{1000, 1000}, {1000, 2500}}, "SWORD"),
       "Axis \"SWORD\" from GRID 460 280 north to GRID 460 295."},
      {element("phase_line", {{1000, 1000}, {1000, 2500}}),
       "Phase line from GRID 460 280 to GRID 460 295 (trending north)."},
      {element("axis", {{1000, 1000}, {1000, 1000}}), "Axis from GRID 460 280 to GRID 460 280."},
      {element("phase_line", {{1000, 1000}, {1000, 1000}}),
       "Phase line from GRID 460 280 to GRID 460 280."},
      {element("axis", {{1000, 1000}, {2000, 2000}, {3000, 600}}),
       "Axis from GRID 460 280 east via GRID 470 290 to GRID 480 276 (Old Well)."},
      {element("phase_line", {{3000, 600}}, "PL RED"),
       "Phase line \"PL RED\" marked at GRID 480 276 (Old Well)."},
      {element("unit_move", {{400, 2200}}, "p1"),
       "Planned movement: p1 from GRID 480 278 (Old Well) to GRID 454 292 (Kessel Orchard)."},
      {element("unit_move", {{400, 2200}}, "1st Platoon"),
       "Planned movement: 1st Platoon from GRID 480 278 (Old Well) to GRID 454 292 (Kessel "
       "Orchard)."},
      {element("unit_move", {{400, 2200}}, "Ghost"),
       "Planned movement \"Ghost\" to GRID 454 292 (Kessel Orchard)."},
      {element("unit_marker", {{1500, 1500}}), "Friendly unit marker placed at GRID 465 285."},
      {element("position", {{1000, 1000}, {1125, 1000}}, "BP 1"),
       "Position \"BP 1\" sketched at GRID 460 280, roughly 120 m across."},
      {element("position", {{1000, 1000}, {1135, 1000}}),
       "Position sketched at GRID 460 280, roughly 140 m across."},
      {element("position", {{1000, 1000}, {1049, 1000}}), "Position sketched at GRID 460 280."},
      {element("position", {{1000, 1000}}), "Position sketched at GRID 460 280."},
      {element("target_ref", {{3000, 500}}, "TRP 1"),
       "Target reference \"TRP 1\" at GRID 480 275 (Old Well)."},
      {element("text", {{1000, 1000}}, ""), "Note written at GRID 460 280."},
  };
  // Each element becomes one sentence against the sheet map.
  for (const auto& c : cases) EXPECT_EQ(element_sentence(c.e, m), c.want);
}

// Elements that carry no points are left out. Each remaining sentence becomes a "- " line, joined
// by line feeds with none at the end. When nothing remains, the result is an empty string.
TEST(JudgeProse, OverlayProseSkipsPointlessElements) {
  const TacticalMap m = sheet();
  PlayerOverlay o;
  o.elements = {element("text", {}, "empty"), element("unit_marker", {{1500, 1500}}),
                element("target_ref", {{3000, 500}})};
  EXPECT_EQ(overlay_to_prose(o, m),
            "- Friendly unit marker placed at GRID 465 285.\n"
            "- Target reference at GRID 480 275 (Old Well).");
  o.elements = {element("axis", {})};
  EXPECT_EQ(overlay_to_prose(o, m), "");
}

TEST(JudgeProse, Gazetteer) {
  // The label position {3900, 2900} replaces the orchard's centre, giving GRID 489 299.
  TacticalMap m = sheet();
  // A label position wins over the polygon's centre; a line takes its middle point.
  m.terrain[0].label_position = Point{3900, 2900};
  varnok::records::TerrainFeature road;
  road.kind = "road";
  // The middle of the three points, {1500, 1500}, is the GRID 465 285 that the road is listed
  // "along".
  road.geometry = {"polyline", {{0, 0}, {1500, 1500}, {2500, 2500}}};
  road.label = "Mill Road";
  m.terrain.push_back(road);
  varnok::records::TerrainFeature nameless;
  nameless.kind = "woods";
  nameless.label = "Empty Wood";  // no points, no label position: left out
  nameless.geometry.type = "polygon";
  m.terrain.push_back(nameless);
  m.elevation = varnok::records::Elevation{};
  // Heights are spot heights with a name: {100, 100} reads as GRID 451 271, and the elevation
  // prints without a trailing ".0".
  m.elevation->spot_heights = {{{100, 100}, 1204.0, "Hill 1204"}, {{200, 200}, 95.5, "Knoll"}};
  // Each geometry gets its own wording. A polyline runs from its first to its last point. A
  // polygon is "centered" on its middle, {500, 500}, which reads as GRID 455 275. A point is "at".
  // The wire has no points, so it is listed with no location at all.
  m.control_measures = {
      {"phase_line", {"polyline", {{0, 1000}, {2000, 1000}, {4000, 1000}}}, "PL BLUE"},
      {"objective", {"polygon", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}}, "OBJ A"},
      {"target_reference", {"point", {{3000, 500}}}, "TRP 1"},
      {"obstacle_wire", {"polyline", {}}, "Wire"}};
  // The unit line combines affiliation, role and echelon, with underscores in role and status
  // turned into spaces.
  EXPECT_EQ(
      map_gazetteer(m),
      "Named features: Old Well (well) at GRID 480 275.\n"
      "Named terrain: Kessel Orchard (orchard) around GRID 489 299; Mill Road (road) along "
      "GRID 465 285.\n"
      "Heights: Hill 1204 (1204 m) at GRID 451 271; Knoll (95.5 m) at GRID 452 272.\n"
      "Control measures: PL BLUE (phase line) from GRID 450 280 to GRID 490 280; OBJ A "
      "(objective) centered GRID 455 275; TRP 1 (target reference) at GRID 480 275; Wire "
      "(obstacle wire).\n"
      "Units on the map: 1st Platoon (friendly machine gun platoon, lost contact) at GRID 480 "
      "278.");

  // A map with nothing named produces an empty gazetteer rather than empty headings.
  TacticalMap bare;
  bare.grid_interval_m = 1000;
  EXPECT_EQ(map_gazetteer(bare), "");
}

// Whole values print with no decimal point; fractional values keep their digits.
TEST(JudgeProse, ElevationFormat) {
  EXPECT_EQ(format_elevation(312.0), "312");
  EXPECT_EQ(format_elevation(95.5), "95.5");
  EXPECT_EQ(format_elevation(1204.25), "1204.25");
}

}  // namespace
