// Checks on the shipped packs in frontend/public/terrain, read the way the interface reads them.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "heights_decoder.hpp"
#include "image_io.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every path below hangs off the repository root that the build passes in as TERRAIN_REPO_ROOT, so
// the checks read the same files whatever directory the test runs from.
const fs::path kRepo = TERRAIN_REPO_ROOT;
const fs::path kPacks = kRepo / "frontend/public/terrain";

// One row per shipped pack: ground size in metres, the elevation range, the heights grid size (hw,
// hh) and the texture size (tw, th); the doubles are compared with EXPECT_EQ, so they must match
// meta.json exactly as written.
struct Expected {
  std::string id;
  double width, height, min, max;
  int hw, hh, tw, th;
};

const Expected kPackTable[] = {
    {"toktong-pass", 4000, 4500, 1196.2, 1653.67, 268, 301, 3216, 3612},
    {"meuse-houx", 3200, 4200, 86.0, 261.19, 262, 345, 2097, 2758},
    {"ntc-whale-gap", 4400, 3300, 727.17, 930.56, 282, 212, 2258, 1696},
};

// Lets gtest name a failing parameter by its pack id instead of dumping the struct's bytes.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.id; }

json read_json(const fs::path& p) {
  const auto bytes = terrain::read_file(p);
  return json::parse(bytes.begin(), bytes.end());
}

// Bilinear height at a map point of a decoded grid (row 0 south).
double height_at(const terrain_test::DecodedGrid& g, double width, double height, double x, double y) {
  // Map metres onto fractional grid indices over cols-1 and rows-1 intervals, y counted from the
  // south edge; the clamp to cols-2 and rows-2 keeps a right and upper neighbour at the far edge,
  // where t becomes 1. For example, with width 4000 and 268 columns, x = 2000 gives fc 133.5, c
  // 133 and tc 0.5, while x = 4000 gives c 266 and tc 1.0, which is exactly the last column. The
  // grid needs at least 2 columns and 2 rows.
  const double fc = x / width * (g.cols - 1), fr = y / height * (g.rows - 1);
  const int c = std::min(int(fc), g.cols - 2), r = std::min(int(fr), g.rows - 2);
  const double tc = fc - c, tr = fr - r;
  const double s = g.at(c, r) * (1 - tc) + g.at(c + 1, r) * tc;
  const double n = g.at(c, r + 1) * (1 - tc) + g.at(c + 1, r + 1) * tc;
  return s * (1 - tr) + n * tr;
}

class ShippedPack : public testing::TestWithParam<Expected> {};

TEST_P(ShippedPack, MetadataCarriesEveryKeyAndAgreesWithTheFiles) {
  const Expected& e = GetParam();
  const json meta = read_json(kPacks / e.id / "meta.json");
  // contains() is true for a key whose value is null, so the zoom keys pass here and are checked
  // for null separately below.
  for (const char* key : {"id", "name", "center", "extent_m", "elevation_m", "heights_size", "imagery_zoom", "dem_zoom", "attribution",
                          "north_is_up", "fetched", "bbox_lonlat", "description"})
    EXPECT_TRUE(meta.contains(key)) << e.id << " lacks " << key;
  EXPECT_EQ(meta["id"], e.id);
  EXPECT_EQ(meta["extent_m"]["width"].get<double>(), e.width);
  EXPECT_EQ(meta["extent_m"]["height"].get<double>(), e.height);
  EXPECT_EQ(meta["elevation_m"]["min"].get<double>(), e.min);
  EXPECT_EQ(meta["elevation_m"]["max"].get<double>(), e.max);
  EXPECT_EQ(meta["heights_size"]["w"].get<int>(), e.hw);
  EXPECT_EQ(meta["heights_size"]["h"].get<int>(), e.hh);
  EXPECT_TRUE(meta["imagery_zoom"].is_null());
  EXPECT_TRUE(meta["dem_zoom"].is_null());
  EXPECT_EQ(meta["north_is_up"], true);
  EXPECT_NE(meta["attribution"]["imagery"].get<std::string>().find("Synthetic"), std::string::npos);
  EXPECT_NE(meta["attribution"]["elevation"].get<std::string>().find("not survey data"), std::string::npos);
  const auto& bb = meta["bbox_lonlat"];
  // The bounding box must lie strictly on each side of the centre, so a swapped or degenerate box
  // fails.
  EXPECT_LT(bb["west"].get<double>(), meta["center"]["lon"].get<double>());
  EXPECT_GT(bb["east"].get<double>(), meta["center"]["lon"].get<double>());
  EXPECT_LT(bb["south"].get<double>(), meta["center"]["lat"].get<double>());
  EXPECT_GT(bb["north"].get<double>(), meta["center"]["lat"].get<double>());
  // The datum note belongs to one pack only.
  EXPECT_EQ(meta.contains("datum_note"), e.id == "toktong-pass");

  // Decoding with the table's range means that samples 0 and 65535 must land on e.min and e.max
  // exactly, which the full-range checks below rely on.
  const auto grid = terrain_test::decode_heights(terrain::read_file(kPacks / e.id / "heights.png"), e.min, e.max);
  EXPECT_EQ(grid.cols, e.hw);
  EXPECT_EQ(grid.rows, e.hh);
  // Full value range: the lowest sample is the metadata minimum and the highest its maximum.
  EXPECT_EQ(*std::min_element(grid.samples.begin(), grid.samples.end()), 0);
  EXPECT_EQ(*std::max_element(grid.samples.begin(), grid.samples.end()), 65535);
  EXPECT_NEAR(grid.min_elev, e.min, 1e-3);
  EXPECT_NEAR(grid.max_elev, e.max, 1e-3);

  const auto jpeg = terrain::read_jpeg_info(terrain::read_file(kPacks / e.id / "texture.jpg"));
  EXPECT_EQ(jpeg.w, e.tw);
  EXPECT_EQ(jpeg.h, e.th);
  EXPECT_EQ(jpeg.components, 3);
  EXPECT_FALSE(jpeg.progressive);
  // The image sizes keep the ground's aspect to within a quarter of a per cent.
  EXPECT_NEAR(double(jpeg.w) / jpeg.h, e.width / e.height, 0.0025 * e.width / e.height);
  // For example, toktong-pass gives 4000 / 3216, about 1.24 m per texture pixel.
  const double m_per_px = e.width / jpeg.w;
  EXPECT_GE(m_per_px, 0.6);
  EXPECT_LE(m_per_px, 2.0);
}

// gtest parameter names allow only letters, digits and underscores, so the hyphens in the ids
// become underscores.
INSTANTIATE_TEST_SUITE_P(Packs, ShippedPack, testing::ValuesIn(kPackTable),
                         [](const testing::TestParamInfo<Expected>& i) { return std::regex_replace(i.param.id, std::regex("-"), "_"); });

// gtest builds a fresh fixture for each test, so every test below re-reads map_terrain.json and
// decodes the heights again; the elevation range repeats the toktong-pass row of kPackTable.
class Toktong : public testing::Test {
 protected:
  const fs::path dir = kPacks / "toktong-pass";
  const json terrain = read_json(dir / "map_terrain.json");
  const terrain_test::DecodedGrid grid = terrain_test::decode_heights(terrain::read_file(dir / "heights.png"), 1196.2, 1653.67);
};

TEST_F(Toktong, Hill1653SampleDecodesToItsRecordedHeightOnlyWithRowZeroNorth) {
  const json* hill = nullptr;
  for (const auto& s : terrain["spot_heights"])
    if (s["label"] == "Hill 1653") hill = &s;
  ASSERT_NE(hill, nullptr);
  EXPECT_EQ((*hill)["position"], json::array({2040.0, 2060.0}));
  const double recorded = (*hill)["dem_elev_m"].get<double>();
  EXPECT_NEAR(recorded, 1548.6, 0.05);
  // With 268 × 301 samples, col = round(2040/4000 × 267) = 136 and row = round(2060/4500 × 300) =
  // 137 counted from the south.
  const int col = int(std::lround(2040.0 / 4000 * (grid.cols - 1)));
  const int row_from_south = int(std::lround(2060.0 / 4500 * (grid.rows - 1)));
  EXPECT_NEAR(grid.at(col, row_from_south), recorded, 1.0);
  // Reading row 0 as the south edge lands on other ground.
  EXPECT_GT(std::fabs(grid.at(col, grid.rows - 1 - row_from_south) - recorded), 1.0);
}

TEST_F(Toktong, MapTerrainIsTracedFromTheGrid) {
  EXPECT_EQ(terrain["contour_interval_m"].get<double>(), 20);
  EXPECT_NE(terrain["note"].get<std::string>().find("not read by the running program"), std::string::npos);
  std::set<int> levels;
  for (const auto& c : terrain["contours"]) {
    const int e = c["elevation_m"].get<int>();
    levels.insert(e);
    // Levels are multiples of 20 from 1220 to 1640, and index contours fall on each multiple of
    // 100 (1300 to 1600).
    EXPECT_TRUE(e >= 1220 && e <= 1640 && e % 20 == 0) << e;
    EXPECT_EQ(c["index"].get<bool>(), e % 100 == 0) << e;
    ASSERT_GE(c["points"].size(), 2u);
    // Each contour lies on its level: the grid between its points is at the contour's height.
    for (std::size_t i = 0; i < c["points"].size(); ++i) {
      const double x = c["points"][i][0], y = c["points"][i][1];
      ASSERT_TRUE(x >= 0 && x <= 4000 && y >= 0 && y <= 4500);
      // Each vertex is checked against the bilinear height of the decoded grid, so a contour
      // traced from other data or with flipped rows drifts beyond 12 m.
      EXPECT_NEAR(height_at(grid, 4000, 4500, x, y), e, 12.0) << "contour " << e << " at " << x << "," << y;
    }
  }
  // (1640 − 1220) / 20 + 1 = 22, so no level may be missing.
  EXPECT_EQ(levels.size(), 22u);  // every level from 1220 to 1640 is present
  ASSERT_EQ(terrain["spot_heights"].size(), 6u);
  for (const auto& s : terrain["spot_heights"]) {
    const double x = s["position"][0], y = s["position"][1];
    // Spot heights must equal the bilinear height of the grid at their position to within 6 cm.
    EXPECT_NEAR(s["dem_elev_m"].get<double>(), height_at(grid, 4000, 4500, x, y), 0.06) << s["label"];
  }
}

TEST_F(Toktong, SightLineFactsNameRealPlacesAndMatchTheBackendCopy) {
  const auto facts_bytes = terrain::read_file(dir / "los_facts.json");
  // The pack's copy and the backend's copy must be byte-identical, so a change to one of them
  // fails here until both are updated.
  EXPECT_EQ(facts_bytes, terrain::read_file(kRepo / "backend/scenario_data/campaign/toktong/los_facts.json"));
  const json facts = json::parse(facts_bytes.begin(), facts_bytes.end());
  EXPECT_EQ(facts["$id"], "varnok:campaign/toktong/los_facts");
  EXPECT_EQ(facts["observer_height_m"].get<double>(), 1.7);
  EXPECT_FALSE(facts["dem"].get<std::string>().empty());
  const json site = read_json(kRepo / "tools/terrain/sites/toktong-pass.json");
  std::set<std::string> places;
  for (const auto& p : site["places"]) places.insert(p["id"].get<std::string>());
  std::set<std::string> named;
  ASSERT_FALSE(facts["pairs"].empty());
  for (const auto& p : facts["pairs"]) {
    for (const char* end : {"a", "b"}) {
      const std::string id = p[end];
      EXPECT_TRUE(std::regex_match(id, std::regex("[a-z0-9_]+"))) << id;
      EXPECT_TRUE(places.count(id)) << id << " is not a place of the ground";
      named.insert(id);
    }
    EXPECT_TRUE(p["intervisible"].is_boolean());
    EXPECT_FALSE(p["note"].get<std::string>().empty());
  }
  // These five places must each appear in at least one pair; they are the same five whose
  // viewsheds are checked below.
  for (const char* id : {"hill_1653", "the_cp", "the_rocky_knoll", "the_summit", "toktong_pass"}) EXPECT_TRUE(named.count(id)) << id;
}

TEST_F(Toktong, ViewshedsLieOnTheHeightGrid) {
  const json site = read_json(kRepo / "tools/terrain/sites/toktong-pass.json");
  for (const char* id : {"hill_1653", "the_cp", "the_rocky_knoll", "the_summit", "toktong_pass"}) {
    const auto png = terrain::read_file(dir / "qa" / (std::string("viewshed_") + id + ".png"));
    // Same size as heights.png, 8-bit grey (colour type 0, bit depth 8 in IHDR).
    const auto be32 = [&](std::size_t at) { return std::uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
    EXPECT_EQ(int(be32(16)), grid.cols) << id;
    EXPECT_EQ(int(be32(20)), grid.rows) << id;
    EXPECT_EQ(png[24], 8) << id;
    EXPECT_EQ(png[25], 0) << id;
    int w = 0, h = 0, depth = 0;
    const auto mask = terrain::decode_png_gray(png, w, h, depth);
    std::size_t seen = 0;
    for (auto v : mask) {
      // The mask is strictly binary; seen counts the visible samples.
      ASSERT_TRUE(v == 0 || v == 255) << id;
      seen += v == 255;
    }
    // The mask can be neither all hidden nor all visible.
    EXPECT_GT(seen, 0u) << id;
    EXPECT_LT(seen, mask.size()) << id;
    // The observer's own sample is visible (rows run north to south).
    const auto& pos = [&]() -> const json& {
      for (const auto& p : site["places"])
        if (p["id"] == id) return p["position"];
      throw std::runtime_error(std::string("no place ") + id);
    }();
    const int col = int(std::lround(pos[0].get<double>() / 4000 * (w - 1)));
    // The mask rows run from the north, so y is measured down from 4500. With h = 301, a point at
    // y = 2060 gives round(2440/4500 × 300) = 163, the mirror of row 137 in the decoded grid.
    const int row = int(std::lround((4500 - pos[1].get<double>()) / 4500 * (h - 1)));
    EXPECT_EQ(mask[std::size_t(row) * w + col], 255) << id;
    // The 16-bit decoder refuses it, naming what it found.
    try {
      // The decoder reads IHDR before anything else, so an 8-bit mask is refused with its colour
      // type and depth named in the message.
      terrain_test::decode_heights(png, 0, 1);
      ADD_FAILURE() << id << " decoded as a height grid";
    } catch (const std::runtime_error& err) {
      EXPECT_STREQ(err.what(), "heights.png must be 16-bit grayscale (got colorType 0, bitDepth 8)");
    }
  }
}

}  // namespace
