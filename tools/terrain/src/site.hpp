// Site definitions: the extent, elevation range, named places and relief recipe of one ground,
// read from tools/terrain/sites/<id>.json.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace terrain {

struct Vec2 {
  double x = 0;
  double y = 0;
};

// How a place shapes the ground. Only the fields of its op are read.
struct ReliefOp {
  std::string op;  // peak, ridge, valley, river, flat, bench
  double slope = 0.3;
  double round_m = 40;
  double half_width_m = 20;
  double smooth_m = 200;
  double elevation_m = 0;
  double blend_m = 50;
  double weight = 1;
  double bank_slope = 0.3;
  double bank_round_m = 20;
  double reach_m = 350;  // valleys: how far from the line the carving fades out
};

struct Place {
  std::string id;
  std::string kind;
  std::string name;
  std::string notes;
  std::optional<Vec2> position;
  std::optional<double> elevation_m;
  std::optional<double> map_label_m;
  std::vector<Vec2> line;
  std::vector<Vec2> polygon;
  std::vector<double> crest_m;
  std::vector<double> floor_m;
  std::vector<double> level_m;
  std::vector<double> widths_m;  // width per line point, or one width for the whole line
  std::optional<ReliefOp> relief;

  double width_at(std::size_t i, double fallback) const;
};

struct BasePoint {
  double x = 0, y = 0, z = 0;
};

struct NoiseSpec {
  double amplitude_m = 0;
  double scale_m = 500;
  int octaves = 4;
};

struct SpotHeightSpec {
  std::string place;
  std::string label;
};

struct LosPairSpec {
  std::string a;
  std::string b;
  std::string note_if_visible;
  std::string note_if_hidden;
};

// Authoring extras (map_terrain.json, los_facts.json, qa viewsheds); only toktong-pass has them.
struct AuthoringSpec {
  double contour_interval_m = 20;
  double contour_from_m = 0;
  double contour_to_m = 0;
  double index_every_m = 100;
  double min_contour_length_m = 0;
  double simplify_m = 2;
  std::vector<SpotHeightSpec> spot_heights;
  double observer_height_m = 1.7;
  std::vector<std::string> viewshed_points;
  std::vector<LosPairSpec> pairs;
};

struct Size {
  int w = 0;
  int h = 0;
};

struct Site {
  std::string id;
  std::string name;
  std::string description;
  std::string texture_style;  // shaded_relief, aerial_temperate, aerial_desert
  double lat = 0, lon = 0;
  double width_m = 0, height_m = 0;
  double min_m = 0, max_m = 0;
  Size heights_size;
  Size texture_size;
  std::uint32_t seed = 0;
  int jpeg_quality = 80;
  std::string fetched;     // date the ground was authored, written as the pack's source date
  std::string datum_note;  // empty: the pack has none
  std::vector<Place> places;
  std::vector<BasePoint> base_points;
  double base_smooth_m = 500;
  NoiseSpec noise;
  NoiseSpec detail;     // dissection of the raised ground (spurs and gullies)
  double detail_floor = 0.15;  // share of the dissection that the low ground gets too
  double warp_m = 0;    // how far crest lines wander from their straight segments
  double warp_scale_m = 600;
  double erosion_droplets_per_sample = 0;  // rain-and-runoff passes that cut the gullies
  double erosion_strength = 0.3;
  std::optional<AuthoringSpec> authoring;

  const Place* find(const std::string& place_id) const;
  const Place& at(const std::string& place_id) const;  // throws when absent
};

Site load_site(const std::filesystem::path& file);

}  // namespace terrain
