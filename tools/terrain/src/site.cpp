/*
 * Reads one site JSON file into a Site, covering its places, base relief and optional authoring
 * settings, and rejects malformed input by throwing std::runtime_error with the site id in the
 * message. Each place is parsed field by field, checked against the needs of its relief op, then
 * refused if its id repeats. Authoring references name places by id, so they are resolved only
 * after every place has been read.
 */
#include "site.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace terrain {

namespace {

using nlohmann::json;

// A point must be a two-element array; get<double> also throws when an element is not a number.
Vec2 to_point(const json& j) {
  if (!j.is_array() || j.size() != 2) throw std::runtime_error("a point must be [x, y]");
  return {j[0].get<double>(), j[1].get<double>()};
}

std::vector<Vec2> to_points(const json& j) {
  std::vector<Vec2> out;
  for (const auto& p : j) out.push_back(to_point(p));
  return out;
}

std::vector<double> to_numbers(const json& j) {
  std::vector<double> out;
  for (const auto& v : j) out.push_back(v.get<double>());
  return out;
}

// Only op is required; every other key falls back to the ReliefOp member's own initial value,
// which is passed as the fallback to value().
ReliefOp to_relief(const json& j) {
  ReliefOp r;
  r.op = j.at("op").get<std::string>();
  r.slope = j.value("slope", r.slope);
  r.round_m = j.value("round_m", r.round_m);
  r.half_width_m = j.value("half_width_m", r.half_width_m);
  r.smooth_m = j.value("smooth_m", r.smooth_m);
  r.elevation_m = j.value("elevation_m", r.elevation_m);
  r.blend_m = j.value("blend_m", r.blend_m);
  r.weight = j.value("weight", r.weight);
  r.bank_slope = j.value("bank_slope", r.bank_slope);
  r.bank_round_m = j.value("bank_round_m", r.bank_round_m);
  r.reach_m = j.value("reach_m", r.reach_m);
  return r;
}

// Missing keys give amplitude 0, scale 500 m and 4 octaves, which match NoiseSpec's own initial
// values.
NoiseSpec to_noise(const json& j) {
  NoiseSpec n;
  n.amplitude_m = j.value("amplitude_m", 0.0);
  n.scale_m = j.value("scale_m", 500.0);
  n.octaves = j.value("octaves", 4);
  return n;
}

Size to_size(const json& j) { return {j.at("w").get<int>(), j.at("h").get<int>()}; }

// Enforces per-place shape rules: each per-point array must match line in length, and a relief op
// must have the geometry it draws from. It throws on the first broken rule.
void check_place(const Place& p, const std::string& site_id) {
  auto fail = [&](const std::string& why) {
    throw std::runtime_error(site_id + ": place " + p.id + ": " + why);
  };
  if (p.id.empty()) throw std::runtime_error(site_id + ": a place has no id");
  const auto n = p.line.size();
  if (!p.crest_m.empty() && p.crest_m.size() != n) fail("crest_m needs one value per line point");
  if (!p.floor_m.empty() && p.floor_m.size() != n) fail("floor_m needs one value per line point");
  if (!p.level_m.empty() && p.level_m.size() != n) fail("level_m needs one value per line point");
  // A single width applies to the whole line, so only lists of two or more widths must match the
  // point count.
  if (p.widths_m.size() > 1 && p.widths_m.size() != n) fail("width_m needs one value per line point");
  // Places without a relief op need no further geometry.
  if (!p.relief) return;
  const auto& op = p.relief->op;
  if (op == "peak" && !(p.position && p.elevation_m)) fail("a peak needs position and elevation_m");
  if (op == "ridge" && (n < 2 || p.crest_m.empty())) fail("a ridge needs line and crest_m");
  if (op == "valley" && (n < 2 || p.floor_m.empty())) fail("a valley needs line and floor_m");
  if (op == "river" && (n < 2 || p.level_m.empty() || p.widths_m.empty())) fail("a river needs line, level_m and width_m");
  if (op == "flat" && p.polygon.size() < 3) fail("a flat needs a polygon");
  if (op == "bench" && n < 2) fail("a bench needs a line");
  // Known ops are checked above; any other op name reaches this catch-all and is rejected.
  if (op != "peak" && op != "ridge" && op != "valley" && op != "river" && op != "flat" && op != "bench")
    fail("unknown relief op " + op);
}

}  // namespace

// An empty list gives the fallback, and a single value is used for every point. An index past the
// end takes the last width, so widths {5, 8} at i = 4 give 8.
double Place::width_at(std::size_t i, double fallback) const {
  if (widths_m.empty()) return fallback;
  if (widths_m.size() == 1) return widths_m[0];
  return widths_m[std::min(i, widths_m.size() - 1)];
}

// Linear scan that returns the first match or nullptr. load_site refuses repeated ids, so the
// first match is the only one.
const Place* Site::find(const std::string& place_id) const {
  for (const auto& p : places)
    if (p.id == place_id) return &p;
  return nullptr;
}

const Place& Site::at(const std::string& place_id) const {
  const Place* p = find(place_id);
  if (!p) throw std::runtime_error(id + ": no place " + place_id);
  return *p;
}

Site load_site(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read site file " + file.string());
  // json::parse throws nlohmann's parse exception on malformed text, not std::runtime_error.
  const json j = json::parse(in);

  Site s;
  s.id = j.at("id").get<std::string>();
  s.name = j.at("name").get<std::string>();
  s.description = j.at("description").get<std::string>();
  s.texture_style = j.at("texture_style").get<std::string>();
  s.lat = j.at("center").at("lat").get<double>();
  s.lon = j.at("center").at("lon").get<double>();
  s.width_m = j.at("extent_m").at("width").get<double>();
  s.height_m = j.at("extent_m").at("height").get<double>();
  s.min_m = j.at("elevation_m").at("min").get<double>();
  s.max_m = j.at("elevation_m").at("max").get<double>();
  s.heights_size = to_size(j.at("heights_size"));
  s.texture_size = to_size(j.at("texture_size"));
  s.seed = j.at("seed").get<std::uint32_t>();
  // At the top level only jpeg_quality and datum_note are optional; every other key is read with
  // at and throws if absent.
  s.jpeg_quality = j.value("jpeg_quality", 80);
  s.fetched = j.at("fetched").get<std::string>();
  s.datum_note = j.value("datum_note", "");
  // A grid needs at least two samples per side because cell spacing elsewhere divides by w - 1 and
  // h - 1. max must exceed min so the elevation range used to scale samples is not zero.
  if (s.width_m <= 0 || s.height_m <= 0 || s.max_m <= s.min_m || s.heights_size.w < 2 || s.heights_size.h < 2)
    throw std::runtime_error(s.id + ": bad extent, elevation range or grid size");

  for (const auto& jp : j.at("places")) {
    Place p;
    p.id = jp.at("id").get<std::string>();
    p.kind = jp.at("kind").get<std::string>();
    p.name = jp.at("name").get<std::string>();
    p.notes = jp.value("notes", "");
    if (jp.contains("position")) p.position = to_point(jp["position"]);
    if (jp.contains("elevation_m")) p.elevation_m = jp["elevation_m"].get<double>();
    if (jp.contains("map_label_m")) p.map_label_m = jp["map_label_m"].get<double>();
    if (jp.contains("line")) p.line = to_points(jp["line"]);
    if (jp.contains("polygon")) p.polygon = to_points(jp["polygon"]);
    if (jp.contains("crest_m")) p.crest_m = to_numbers(jp["crest_m"]);
    if (jp.contains("floor_m")) p.floor_m = to_numbers(jp["floor_m"]);
    if (jp.contains("level_m")) p.level_m = to_numbers(jp["level_m"]);
    // width_m may be a single number or a per-point array; both are stored as a list so width_at
    // can read them.
    if (jp.contains("width_m")) {
      const auto& w = jp["width_m"];
      p.widths_m = w.is_array() ? to_numbers(w) : std::vector<double>{w.get<double>()};
    }
    if (jp.contains("relief")) p.relief = to_relief(jp["relief"]);
    // Shape rules run before the duplicate test, so a malformed duplicate reports its shape error.
    // find scans only the places already pushed.
    check_place(p, s.id);
    if (s.find(p.id)) throw std::runtime_error(s.id + ": duplicate place id " + p.id);
    s.places.push_back(std::move(p));
  }

  const auto& base = j.at("relief_base");
  s.base_smooth_m = base.at("smooth_m").get<double>();
  // Each base point is an [x, y, z] triple; at(i) throws when an array is shorter.
  for (const auto& bp : base.at("points")) s.base_points.push_back({bp.at(0).get<double>(), bp.at(1).get<double>(), bp.at(2).get<double>()});
  if (s.base_points.empty()) throw std::runtime_error(s.id + ": relief_base needs points");
  if (base.contains("noise")) s.noise = to_noise(base["noise"]);
  if (base.contains("detail")) s.detail = to_noise(base["detail"]);
  s.warp_m = base.value("warp_m", 0.0);
  s.detail_floor = base.value("detail_floor", 0.15);
  s.warp_scale_m = base.value("warp_scale_m", 600.0);
  // An erosion block must give droplets_per_sample; without the block the droplet count stays 0.
  if (base.contains("erosion")) {
    s.erosion_droplets_per_sample = base["erosion"].at("droplets_per_sample").get<double>();
    s.erosion_strength = base["erosion"].value("strength", 0.3);
  }

  // Once the authoring block is present, all of its contour, spot height and line-of-sight keys
  // are required except min_length_m and simplify_m.
  if (j.contains("authoring")) {
    const auto& ja = j["authoring"];
    AuthoringSpec a;
    const auto& jc = ja.at("contours");
    a.contour_interval_m = jc.at("interval_m").get<double>();
    a.contour_from_m = jc.at("from_m").get<double>();
    a.contour_to_m = jc.at("to_m").get<double>();
    a.index_every_m = jc.at("index_every_m").get<double>();
    a.min_contour_length_m = jc.value("min_length_m", 0.0);
    a.simplify_m = jc.value("simplify_m", 2.0);
    for (const auto& sh : ja.at("spot_heights")) a.spot_heights.push_back({sh.at("place").get<std::string>(), sh.at("label").get<std::string>()});
    const auto& jl = ja.at("los");
    a.observer_height_m = jl.at("observer_height_m").get<double>();
    for (const auto& v : jl.at("viewshed_points")) a.viewshed_points.push_back(v.get<std::string>());
    for (const auto& pr : jl.at("pairs"))
      a.pairs.push_back({pr.at("a").get<std::string>(), pr.at("b").get<std::string>(), pr.at("note_if_visible").get<std::string>(),
                         pr.at("note_if_hidden").get<std::string>()});
    // These checks run after the whole block is read. Site::at throws for an unknown place id, and
    // every referenced place must have a position.
    for (const auto& sh : a.spot_heights) {
      const auto& p = s.at(sh.place);
      if (!p.position) throw std::runtime_error(s.id + ": spot height place " + sh.place + " has no position");
    }
    for (const auto& v : a.viewshed_points)
      if (!s.at(v).position) throw std::runtime_error(s.id + ": viewshed place " + v + " has no position");
    for (const auto& pr : a.pairs)
      if (!s.at(pr.a).position || !s.at(pr.b).position) throw std::runtime_error(s.id + ": sight-line place without position");
    s.authoring = std::move(a);
  }
  return s;
}

}  // namespace terrain
