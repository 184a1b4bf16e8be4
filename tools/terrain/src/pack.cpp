/*
 * Builds every file of a terrain pack in memory from a Site: the 16-bit heights image, metadata,
 * an optional JPEG texture and, for sites with authoring data, contours with spot heights,
 * sight-line facts and viewshed masks. build_pack computes the relief once and passes its decoded
 * grid to every later step. As a result, contours, sight lines and viewsheds all follow the
 * heights as stored in heights.png. Files are held in a std::map keyed by path, so write_pack
 * writes them in sorted name order. JSON uses ordered_json, so keys keep the order they are
 * assigned.
 */
#include "pack.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "contours.hpp"
#include "sightlines.hpp"
#include "texture.hpp"

namespace terrain {

namespace {

using ojson = nlohmann::ordered_json;

// r1 rounds to 0.1, so 123.456 becomes 123.5. r6 rounds to millionths, used for degrees.
double r1(double v) { return std::round(v * 10) / 10; }
double r6(double v) { return std::round(v * 1e6) / 1e6; }

// Two-space indentation and a trailing newline.
std::string dump(const ojson& j) { return j.dump(2) + "\n"; }

ojson point(Vec2 p) { return ojson::array({r1(p.x), r1(p.y)}); }

}  // namespace

std::string meta_json(const Site& s, Size heights) {
  // Bounds from the centre and the extent on a local sphere: good to a few metres over 5 km.
  const double m_per_deg_lat = 111320.0;
  // A degree of longitude shrinks with the cosine of latitude. For example, at 40° a 5000 m wide
  // site spans 5000 / (111320 * 0.766) ≈ 0.0586°, so west and east lie 0.0293° either side of the
  // centre.
  const double m_per_deg_lon = 111320.0 * std::cos(s.lat * 3.141592653589793 / 180);
  const double half_w = s.width_m / 2 / m_per_deg_lon, half_h = s.height_m / 2 / m_per_deg_lat;
  ojson j;
  j["id"] = s.id;
  j["name"] = s.name;
  j["center"] = {{"lat", s.lat}, {"lon", s.lon}};
  j["extent_m"] = {{"width", s.width_m}, {"height", s.height_m}};
  j["elevation_m"] = {{"min", s.min_m}, {"max", s.max_m}};
  j["heights_size"] = {{"w", heights.w}, {"h", heights.h}};
  j["imagery_zoom"] = nullptr;
  j["dem_zoom"] = nullptr;
  j["attribution"] = {{"imagery", kImageryAttribution}, {"elevation", kElevationAttribution}};
  j["north_is_up"] = true;
  j["fetched"] = s.fetched;
  j["bbox_lonlat"] = {{"west", r6(s.lon - half_w)}, {"south", r6(s.lat - half_h)}, {"east", r6(s.lon + half_w)}, {"north", r6(s.lat + half_h)}};
  j["description"] = s.description;
  // The key is left out entirely when there is no note.
  if (!s.datum_note.empty()) j["datum_note"] = s.datum_note;
  return dump(j);
}

// Requires s.authoring to be set and every pair's places to have positions, since both are
// dereferenced without checks.
std::string los_facts_json(const Site& s, const HeightGrid& g) {
  const AuthoringSpec& a = *s.authoring;
  std::ostringstream dem;
  dem << "Synthetic height grid of the toktong-pass terrain pack (heights.png, " << g.w << " x " << g.h
      << " samples, about " << std::lround(g.width_m / (g.w - 1)) << " m apart, made by tools/terrain; not survey data); "
      << "observer and target " << a.observer_height_m << " m above the ground, earth curvature with standard refraction; "
      << "the qa/viewshed images use the same heights.";
  ojson j;
  j["$id"] = "varnok:campaign/toktong/los_facts";
  j["dem"] = dem.str();
  j["observer_height_m"] = a.observer_height_m;
  ojson pairs = ojson::array();
  for (const auto& p : a.pairs) {
    // The same observer_height_m is used as eye height at one end and target height at the other.
    const bool seen = intervisible(g, *s.at(p.a).position, *s.at(p.b).position, a.observer_height_m, a.observer_height_m);
    // Sight is symmetric for equal eye and target heights; check it both ways all the same.
    if (seen != intervisible(g, *s.at(p.b).position, *s.at(p.a).position, a.observer_height_m, a.observer_height_m))
      throw std::runtime_error("sight line " + p.a + " - " + p.b + " is not symmetric");
    ojson e;
    e["a"] = p.a;
    e["b"] = p.b;
    e["intervisible"] = seen;
    e["note"] = seen ? p.note_if_visible : p.note_if_hidden;
    pairs.push_back(e);
  }
  j["pairs"] = pairs;
  return dump(j);
}

std::string map_terrain_json(const Site& s, const HeightGrid& g) {
  const AuthoringSpec& a = *s.authoring;
  ojson contours = ojson::array();
  // The 1e-9 keeps the last level when repeated addition lands just above contour_to_m. For
  // example, 100 to 500 in steps of 20 gives 21 levels.
  for (double level = a.contour_from_m; level <= a.contour_to_m + 1e-9; level += a.contour_interval_m) {
    for (const auto& line : trace_contours(g, level)) {
      // Length is measured after simplification, so the minimum-length filter applies to the
      // polyline actually written.
      const std::vector<Vec2> pts = simplify(line.points, a.simplify_m);
      double length = 0;
      for (std::size_t i = 0; i + 1 < pts.size(); ++i) length += std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y);
      if (length < a.min_contour_length_m || pts.size() < 2) continue;
      ojson c;
      c["elevation_m"] = std::lround(level);
      ojson jp = ojson::array();
      // Points are clamped to the extent, then rounded to 0.1 m.
      for (const auto& p : pts) jp.push_back(point({std::clamp(p.x, 0.0, g.width_m), std::clamp(p.y, 0.0, g.height_m)}));
      c["points"] = jp;
      // Only levels that are exact multiples of index_every_m are marked. With 100 m, 500 is an
      // index contour and 520 is not.
      c["index"] = std::fmod(level, a.index_every_m) == 0;
      contours.push_back(c);
    }
  }
  ojson spots = ojson::array();
  for (const auto& sh : a.spot_heights) {
    const Place& p = s.at(sh.place);
    const double dem = g.sample(p.position->x, p.position->y);
    ojson e;
    e["position"] = point(*p.position);
    // A written map label wins. Otherwise the grid height is rounded to whole metres, while
    // dem_elev_m always keeps it to 0.1 m.
    e["elevation_m"] = p.map_label_m ? *p.map_label_m : double(std::lround(dem));
    e["label"] = sh.label;
    e["dem_elev_m"] = r1(dem);
    spots.push_back(e);
  }
  std::ostringstream note;
  note << "Authoring aid, not read by the running program: contours every " << a.contour_interval_m
       << " m (index contours every " << a.index_every_m << " m) and spot heights traced from this pack's heights.png by tools/terrain. "
       << "Coordinates are map metres from the south-west corner, x east, y north. A spot height's elevation_m is the height written on "
       << "the map; dem_elev_m is the grid's height at its position.";
  // One contour or spot height per line: the file stays readable and diffs stay small.
  auto list = [](const ojson& items) {
    // Array text is built by hand: each item is dumped compactly on its own line with four spaces
    // of indent, and an empty list becomes "[]".
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ",\n    " : "\n    ") + items[i].dump();
    return out + (items.empty() ? "]" : "\n  ]");
  };
  // The outer object is assembled as text to fix key order and layout. The note goes through ojson
  // so quotes and other special characters are escaped.
  return "{\n  \"note\": " + ojson(note.str()).dump() + ",\n  \"contour_interval_m\": " + ojson(a.contour_interval_m).dump() +
         ",\n  \"contours\": " + list(contours) + ",\n  \"spot_heights\": " + list(spots) + "\n}\n";
}

Pack build_pack(const Site& site, const PackOptions& options) {
  // A zero width in the options selects the site's default. Only w is checked, for both sizes.
  const Size hs = options.heights.w > 0 ? options.heights : site.heights_size;
  const Size ts = options.texture.w > 0 ? options.texture : site.texture_size;
  const int quality = options.jpeg_quality > 0 ? options.jpeg_quality : site.jpeg_quality;
  Pack pack;
  pack.relief = build_relief(site, hs);
  const HeightGrid& g = pack.relief.grid;
  // heights.png comes from the quantised samples. g is the grid decoded from those same samples.
  pack.files["heights.png"] = encode_png_gray16(hs.w, hs.h, pack.relief.samples);
  // Immediately invoked lambda turning the JSON text into bytes.
  pack.files["meta.json"] = [&] {
    const std::string t = meta_json(site, hs);
    return Bytes(t.begin(), t.end());
  }();
  if (options.with_texture) {
    const RgbImage img = render_texture(site, g, ts);
    pack.files["texture.jpg"] = encode_jpeg_rgb(img.w, img.h, img.rgb, quality);
  }
  if (site.authoring) {
    const std::string mt = map_terrain_json(site, g), lf = los_facts_json(site, g);
    pack.files["map_terrain.json"] = Bytes(mt.begin(), mt.end());
    pack.files["los_facts.json"] = Bytes(lf.begin(), lf.end());
    if (options.with_viewsheds)
      for (const auto& id : site.authoring->viewshed_points) {
        // Each listed point gets an 8-bit mask the size of the height grid, stored under qa/.
        const auto mask = viewshed(g, *site.at(id).position, site.authoring->observer_height_m, site.authoring->observer_height_m);
        pack.files["qa/viewshed_" + id + ".png"] = encode_png_gray8(g.w, g.h, mask);
      }
  }
  return pack;
}

void write_pack(const Pack& pack, const std::filesystem::path& dir) {
  // Files are written one at a time. A failure throws and leaves the files already written in
  // place.
  for (const auto& [name, bytes] : pack.files) write_file(dir / name, bytes);
}

}  // namespace terrain
