// The scenario catalogue: loading rules, previews, fresh copies.
#include <gtest/gtest.h>

#include <fstream>

#include "exercise/catalogue.h"
#include "support/temp_dir.h"

namespace varnok::exercise {
namespace {

using records::Json;

// Returns the text of a scenario fixture file.
std::string read_fixture(const char* name) {
  std::ifstream in(std::string(VARNOK_TEST_FIXTURES) + "/scenarios/" + name);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Wraps the given terrain array in a map with a fractional extent of 1000.5 × 799.5.
records::TacticalMap map_with(const char* terrain_json) {
  return records::parse<records::TacticalMap>(Json::parse(
      std::string(R"({"extent_m":{"width":1000.5,"height":799.5},"grid_interval_m":100,
        "grid_labels":{"easting_start":1,"northing_start":2},"description":"d","terrain":)") +
      terrain_json + "}"));
}

TEST(Preview, RoundingOrderingAndOmissions) {
  // Halves round to the even neighbour: 12.5 gives 12, 13.5 gives 14, 2.5 gives 2 and -0.5 gives
  // 0.
  EXPECT_EQ(round_half_even(12.5), 12);
  EXPECT_EQ(round_half_even(13.5), 14);
  EXPECT_EQ(round_half_even(-0.5), 0);
  EXPECT_EQ(round_half_even(2.5), 2);

  // Terrain made only of walls and hedgerows yields no preview at all.
  EXPECT_FALSE(build_preview(map_with(R"([
      {"kind":"wall","geometry":{"type":"polyline","points":[[0,0],[10,10]]}},
      {"kind":"hedgerow","geometry":{"type":"polyline","points":[[0,0],[10,10]]}}])")));

  const auto p = build_preview(map_with(R"([
      {"kind":"road","geometry":{"type":"polyline","points":[[0,0],[100,0]]},"width_m":6.5},
      {"kind":"woods","geometry":{"type":"polygon","points":[[0,0],[10,0],[10,10],[0,0]]},"label":"A"},
      {"kind":"stream","geometry":{"type":"polyline","points":[[1.2,1.4],[0.8,0.6]]}},
      {"kind":"stream","geometry":{"type":"polyline","points":[[1.2,1.4],[1.6,1.4],[1.4,1.6]]}},
      {"kind":"woods","geometry":{"type":"polygon","points":[[50,50],[60,50],[60,60]]}}])"));
  ASSERT_TRUE(p);
  // The extent rounds half to even: 1000.5 gives 1000 and 799.5 gives 800.
  EXPECT_EQ(p->extent, (std::vector<int64_t>{1000, 800}));
  const Json out = records::to_json(*p);
  // Five features go in and four come out. The first stream rounds to (1,1) twice, leaving one
  // point, so it is dropped. The second rounds to (1,1), (2,1) and (1,2).
  ASSERT_EQ(out["features"].size(), 4u) << out.dump();
  // Output is grouped woods, then streams, then roads; within a kind the input order is kept.
  EXPECT_EQ(out["features"][0]["points"], Json::parse("[[0,0],[10,0],[10,10],[0,0]]"))
      << "woods first, the closed ring keeps both ends";
  EXPECT_EQ(out["features"][1]["points"][0], Json::parse("[50,50]"));
  EXPECT_EQ(out["features"][2]["points"], Json::parse("[[1,1],[2,1],[1,2]]"))
      << "the stream that collapsed to one point is gone, the other keeps distinct points";
  EXPECT_EQ(out["features"][3]["kind"], "road");
  // A road width of 6.5 rounds to 6.
  EXPECT_EQ(out["features"][3]["width_m"], 6);
  // Labels are not carried into a preview.
  EXPECT_FALSE(out["features"][0].contains("label"));
}

TEST(Catalogue, LoadsSortedFilesLaterDuplicateReplacesInPlace) {
  testing::TempDir dir;
  const std::string base = R"("title":"T","echelon":"Squad","setting":"S","time_limit_seconds":90,
      "situation":"s","mission":"m","friendly_forces":"f","enemy_forces":"e","terrain_weather":"t",
      "requirement":"r","adjudicator_notes":"secret","map":{"extent_m":{"width":10,"height":10},
      "grid_interval_m":1,"grid_labels":{"easting_start":0,"northing_start":0},"description":"d"})";
  // Files are read in name order. d.json reuses the id "one", so its title replaces the one from
  // b.json while "one" keeps its first position. Non-JSON files and subdirectories are not read.
  std::ofstream(dir.path() / "b.json") << R"({"id":"one",)" << base << "}";
  std::ofstream(dir.path() / "c.json") << R"({"id":"two",)" << base << "}";
  std::ofstream(dir.path() / "d.json")
      << R"({"id":"one",)" << std::string(base).replace(base.find("\"T\""), 3, "\"T2\"") << "}";
  std::ofstream(dir.path() / "notes.txt") << "ignored";
  std::filesystem::create_directory(dir.path() / "campaign");
  std::ofstream(dir.path() / "campaign" / "x.json") << "not read";

  const auto c = Catalogue::load(dir.path());
  const auto list = c.list_summaries();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, "one");
  EXPECT_EQ(list[0].title, "T2");
  EXPECT_EQ(list[1].id, "two");
  // An unknown id gives an empty brief and a null full scenario.
  EXPECT_FALSE(c.get_brief("zzz"));
  EXPECT_EQ(c.get_full("zzz"), nullptr);
  EXPECT_EQ(c.get_full("one")->adjudicator_notes, "secret");
  // The full scenario keeps the hidden notes, and its brief leaves them out.
  EXPECT_FALSE(records::to_json(*c.get_brief("one")).contains("adjudicator_notes"));

  // list_summaries hands out copies, so changing one leaves the catalogue's own summaries
  // untouched.
  auto copy = c.list_summaries();
  copy[0].times_played = 99;
  EXPECT_EQ(c.list_summaries()[0].times_played, 0);
}

TEST(Catalogue, ValidJsonBeyondTheFastReaderStillLoads) {
  // A whole number beyond 64 bits is valid JSON that simdjson refuses; the file loads all the same.
  testing::TempDir dir;
  std::string text = read_fixture("alpha.json");
  // Adds a 30-digit integer as the first key of the object.
  text.insert(text.find('{') + 1, R"("authoring_serial": 123456789012345678901234567890,)");
  std::ofstream(dir.path() / "alpha.json") << text;
  const auto c = Catalogue::load(dir.path());
  ASSERT_NE(c.get_full("alpha"), nullptr);
  // The loaded scenario dumps the same as the unmodified fixture, so the extra key leaves no
  // trace.
  EXPECT_EQ(records::dump(*c.get_full("alpha")),
            records::dump(*Catalogue::load(VARNOK_TEST_FIXTURES "/scenarios").get_full("alpha")));
}

TEST(Catalogue, AnUnreadableJsonEntryStopsTheLoad) {
  testing::TempDir dir;
  // A .json entry that cannot be read, here a symlink to nothing, makes the load throw instead of
  // being skipped.
  std::filesystem::create_symlink(dir.path() / "nowhere.json", dir.path() / "dangling.json");
  EXPECT_THROW(Catalogue::load(dir.path()), ScenarioFileError);
}

TEST(Catalogue, BadFileNamesItselfAndEmptyDirIsEmpty) {
  testing::TempDir dir;
  // A missing directory and an empty directory both give an empty catalogue.
  EXPECT_EQ(Catalogue::load(dir.path() / "missing").size(), 0u);
  EXPECT_EQ(Catalogue::load(dir.path()).size(), 0u);
  // Truncated JSON fails, and the error names the file.
  std::ofstream(dir.path() / "broken.json") << R"({"id": "x", "title": )";
  try {
    Catalogue::load(dir.path());
    FAIL() << "a broken file must stop the load";
  } catch (const ScenarioFileError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos);
  }
  // This overwrites the same file with valid JSON that lacks required fields; the error then names
  // the missing field.
  std::ofstream(dir.path() / "broken.json") << R"({"id": "x"})";
  try {
    Catalogue::load(dir.path());
    FAIL();
  } catch (const ScenarioFileError& e) {
    EXPECT_NE(std::string(e.what()).find("title: Field required"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace varnok::exercise
