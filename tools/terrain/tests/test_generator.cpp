// Checks on the generator: determinism, that the shipped packs are what the tool makes, the
// decoder rules on small fixtures, and the pieces (sight lines, contours, pinned heights).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "contours.hpp"
#include "heights_decoder.hpp"
#include "pack.hpp"
#include "relief.hpp"
#include "sightlines.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kRepo = TERRAIN_REPO_ROOT;

terrain::Site site(const std::string& id) { return terrain::load_site(kRepo / "tools/terrain/sites" / (id + ".json")); }

TEST(Generator, SameInputsGiveTheSameBytes) {
  const terrain::Site s = site("toktong-pass");
  terrain::PackOptions small;
  small.heights = {68, 76};
  small.texture = {200, 225};
  const terrain::Pack first = terrain::build_pack(s, small);
  const terrain::Pack second = terrain::build_pack(s, small);
  ASSERT_EQ(first.files.size(), 10u);  // meta, heights, texture, map_terrain, los_facts, five viewsheds
  for (const auto& [name, bytes] : first.files) {
    ASSERT_TRUE(second.files.count(name)) << name;
    EXPECT_EQ(bytes, second.files.at(name)) << name << " differs between two runs";
  }
  // The small pack is a pack like the others: its metadata names its own grid size.
  const auto& meta = first.files.at("meta.json");
  EXPECT_EQ(json::parse(meta.begin(), meta.end())["heights_size"], json({{"w", 68}, {"h", 76}}));
  const auto grid = terrain_test::decode_heights(first.files.at("heights.png"), s.min_m, s.max_m);
  EXPECT_EQ(grid.cols, 68);
  EXPECT_EQ(grid.rows, 76);
}

// The shipped height grids and their JSON files are exactly what the tool makes from the site files
// (textures and viewsheds are left out here to keep the run short).
class Reproduce : public testing::TestWithParam<const char*> {};

TEST_P(Reproduce, ShippedGridAndJsonComeFromTheSiteFile) {
  const std::string id = GetParam();
  terrain::PackOptions opt;
  opt.with_texture = false;
  opt.with_viewsheds = false;
  const terrain::Pack pack = terrain::build_pack(site(id), opt);
  const fs::path dir = kRepo / "frontend/public/terrain" / id;
  for (const auto& [name, bytes] : pack.files) EXPECT_EQ(bytes, terrain::read_file(dir / name)) << id << "/" << name << " is stale";
}

INSTANTIATE_TEST_SUITE_P(Packs, Reproduce, testing::Values("toktong-pass", "meuse-houx", "ntc-whale-gap"),
                         [](const testing::TestParamInfo<const char*>& i) {
                           std::string n = i.param;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

TEST(Generator, NamedHeightsAreWhereTheSiteFileSays) {
  for (const char* id : {"toktong-pass", "meuse-houx", "ntc-whale-gap"}) {
    const terrain::Site s = site(id);
    const terrain::Relief relief = terrain::build_relief(s, s.heights_size);
    for (const auto& a : relief.anchors) {
      const bool extreme = a.target_m == s.min_m || a.target_m == s.max_m;
      // Extremes are samples of the grid, read here between samples; the rest are pinned.
      EXPECT_NEAR(a.achieved_m, a.target_m, extreme ? 0.5 : 0.05) << id << " " << a.place;
    }
  }
}

TEST(Decoder, SampleValuesMapOntoTheElevationRangeAndRowsFlip) {
  // 2 x 3 grid, row 0 (north) first: the south-west sample is the last row's first.
  const std::vector<std::uint16_t> samples = {65535, 100, 200, 300, 0, 32768};
  const auto png = terrain::encode_png_gray16(2, 3, samples);
  const auto g = terrain_test::decode_heights(png, 100.0, 300.0);
  ASSERT_EQ(g.cols, 2);
  ASSERT_EQ(g.rows, 3);
  EXPECT_DOUBLE_EQ(g.at(0, 0), 100.0);   // value 0 at the south-west corner is the minimum
  EXPECT_DOUBLE_EQ(g.at(0, 2), 300.0);   // value 65535 at the north-west corner is the maximum
  EXPECT_NEAR(g.at(1, 0), 100.0 + 32768 / 65535.0 * 200.0, 1e-4);
  EXPECT_EQ(g.samples[2], 200);  // middle row stays in the middle
}

TEST(Decoder, RefusesWhatIsNotSixteenBitGrey) {
  const auto expect_refusal = [](const terrain::Bytes& bytes, const std::string& message) {
    try {
      terrain_test::decode_heights(bytes, 0, 1);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), message);
    }
  };
  expect_refusal(terrain::encode_png_gray8(2, 2, {0, 1, 2, 3}), "heights.png must be 16-bit grayscale (got colorType 0, bitDepth 8)");
  const std::string page = "<html><body>404 Not Found</body></html>";
  expect_refusal(terrain::Bytes(page.begin(), page.end()), "heights.png must be 16-bit grayscale (got colorType 0, bitDepth 0)");
}

terrain::HeightGrid flat_grid(double z) {
  terrain::HeightGrid g(41, 41, 400, 400);
  std::fill(g.z.begin(), g.z.end(), z);
  return g;
}

TEST(SightLines, GroundBetweenDecides) {
  terrain::HeightGrid g = flat_grid(100);
  EXPECT_TRUE(terrain::intervisible(g, {20, 200}, {380, 200}, 1.7, 1.7));
  // A 1.5 m bank across the middle: two men standing still see each other; a prone target does not.
  for (int r = 0; r < g.h; ++r) g.at(20, r) = 101.5;
  EXPECT_TRUE(terrain::intervisible(g, {20, 200}, {380, 200}, 1.7, 1.7));
  EXPECT_FALSE(terrain::intervisible(g, {20, 200}, {380, 200}, 1.7, 0.0));
  // A 3 m wall hides both ways.
  for (int r = 0; r < g.h; ++r) g.at(20, r) = 103;
  EXPECT_FALSE(terrain::intervisible(g, {20, 200}, {380, 200}, 1.7, 1.7));
  EXPECT_FALSE(terrain::intervisible(g, {380, 200}, {20, 200}, 1.7, 1.7));
  const auto vs = terrain::viewshed(g, {50, 200}, 1.7, 1.7);
  EXPECT_EQ(vs[std::size_t(20) * g.w + 5], 255);   // own side of the wall
  EXPECT_EQ(vs[std::size_t(20) * g.w + 35], 0);    // behind it
}

TEST(SightLines, EarthCurvatureHidesLowTargetsFarAway) {
  terrain::HeightGrid g(201, 3, 20000, 40);
  std::fill(g.z.begin(), g.z.end(), 0.0);
  // Over 20 km the earth drops 20000^2 / (8 R) = about 5.9 m at mid-way for 4/3 R: eyes at 1.7 m
  // cannot see each other, masts of 20 m can.
  EXPECT_FALSE(terrain::intervisible(g, {0, 20}, {20000, 20}, 1.7, 1.7));
  EXPECT_TRUE(terrain::intervisible(g, {0, 20}, {20000, 20}, 20, 20));
}

TEST(Contours, ConeGivesOneClosedRingAtTheRightRadius) {
  terrain::HeightGrid g(101, 101, 1000, 1000);
  for (int r = 0; r < g.h; ++r)
    for (int c = 0; c < g.w; ++c) g.at(c, r) = 500 - 0.5 * std::hypot(g.x_of(c) - 500, g.y_of(r) - 500);
  const auto lines = terrain::trace_contours(g, 400);  // 200 m from the centre
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].closed);
  for (const auto& p : lines[0].points) EXPECT_NEAR(std::hypot(p.x - 500, p.y - 500), 200, 1.0);
  const auto simple = terrain::simplify(lines[0].points, 2.0);
  EXPECT_LT(simple.size(), lines[0].points.size());
  for (const auto& p : simple) EXPECT_NEAR(std::hypot(p.x - 500, p.y - 500), 200, 1.0);
  // A level above the top gives nothing; one crossing the edge gives open lines.
  EXPECT_TRUE(terrain::trace_contours(g, 600).empty());
  const auto open = terrain::trace_contours(g, 260);  // 480 m: inside the square, still a ring
  ASSERT_EQ(open.size(), 1u);
  const auto cut = terrain::trace_contours(g, 240);  // 520 m: cut by the four edges
  EXPECT_EQ(cut.size(), 4u);
  for (const auto& l : cut) EXPECT_FALSE(l.closed);
}

TEST(SiteFile, BadDefinitionsAreRefused) {
  const fs::path dir = fs::temp_directory_path() / "terrain_site_test";
  fs::create_directories(dir);
  const json good = json::parse(R"({
    "id": "t", "name": "t", "description": "d", "texture_style": "shaded_relief", "center": {"lat": 1, "lon": 2},
    "extent_m": {"width": 1000, "height": 800}, "elevation_m": {"min": 10, "max": 60}, "heights_size": {"w": 21, "h": 17},
    "texture_size": {"w": 100, "h": 80}, "seed": 7, "fetched": "2025-01-15",
    "places": [
      {"id": "top", "kind": "height", "name": "top", "position": [500, 400], "elevation_m": 60,
       "relief": {"op": "peak", "slope": 0.2, "round_m": 50}},
      {"id": "mid", "kind": "height", "name": "mid", "position": [250, 300], "elevation_m": 31.5}
    ],
    "relief_base": {"smooth_m": 300, "points": [[0, 0, 10], [1000, 800, 20]]}
  })");
  const auto write = [&](const json& j) {
    std::ofstream(dir / "site.json") << j.dump();
    return dir / "site.json";
  };
  const terrain::Site s = terrain::load_site(write(good));
  const terrain::Relief relief = terrain::build_relief(s, s.heights_size);
  EXPECT_EQ(*std::min_element(relief.samples.begin(), relief.samples.end()), 0);
  EXPECT_EQ(*std::max_element(relief.samples.begin(), relief.samples.end()), 65535);
  EXPECT_NEAR(relief.grid.sample(250, 300), 31.5, 0.05);

  json no_crest = good;
  no_crest["places"].push_back(json::parse(R"({"id": "r", "kind": "ridge", "name": "r", "line": [[0, 0], [100, 100]], "relief": {"op": "ridge"}})"));
  EXPECT_THROW(terrain::load_site(write(no_crest)), std::runtime_error);
  json twice = good;
  twice["places"].push_back(good["places"][1]);
  EXPECT_THROW(terrain::load_site(write(twice)), std::runtime_error);
  json bad_op = good;
  bad_op["places"][0]["relief"]["op"] = "volcano";
  EXPECT_THROW(terrain::load_site(write(bad_op)), std::runtime_error);
  fs::remove_all(dir);
}

}  // namespace
