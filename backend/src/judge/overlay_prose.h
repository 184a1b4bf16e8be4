// The two text forms of a map for the judge, who never sees the picture: the gazetteer (every
// named thing on the scenario map with a plain grid reference) and the overlay prose (one sentence
// per element of the player's sketch, with anchored references naming nearby features).
//
// Thread-safety: pure functions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "judge/mapgrid.h"
#include "records/scenario.h"

namespace varnok::judge {

// Up to five lines (named features, named terrain, heights, control measures, units); empty text
// when nothing on the map is named.
std::string map_gazetteer(const records::TacticalMap& map);

// One "- " line per element with at least one point, joined by line feeds; empty text otherwise.
std::string overlay_to_prose(const records::PlayerOverlay& overlay,
                             const records::TacticalMap& map);

// Exposed for tests: the pieces the two texts are made of.
// Plain reference plus " (label)" of the nearest named feature within 300 m.
std::string anchored_ref(const Point& p, const records::TacticalMap& map);
// "north", "north-east", ... of b seen from a; nothing when the points coincide.
std::optional<std::string> compass(const Point& a, const Point& b);
Point centroid(const std::vector<Point>& pts);
std::string element_sentence(const records::OverlayElement& e, const records::TacticalMap& map);
// Shortest general form with at most six significant digits: 312.0 -> "312", 95.5 -> "95.5".
std::string format_elevation(double v);

}  // namespace varnok::judge
