// The shipped scenario library: every file loads through the real catalogue and meets the
// authoring rules that the catalogue itself does not enforce; the library keeps its spread.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "exercise/catalogue.h"

namespace varnok::exercise {
namespace {

using records::Json;
using records::Point;
namespace fs = std::filesystem;

// Reads the whole file into a string before parsing.
Json read_json(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return Json::parse(ss.str());
}

// Sorted because directory_iterator gives no fixed order; this keeps failure output and duplicate
// reports stable.
std::vector<fs::path> shipped_files() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(VARNOK_SHIPPED_SCENARIOS)) {
    if (e.path().extension() == ".json") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Every problem of one scenario, as readable lines.
std::vector<std::string> problems_of(const records::Scenario& s) {
  std::vector<std::string> out;
  const auto& m = s.map;
  const double w = m.extent_m.width, h = m.extent_m.height;
  auto check = [&](const Point& p, const std::string& what) {
    // Bounds are inclusive: points exactly on the edges 0, width or height pass.
    if (p[0] < 0 || p[0] > w || p[1] < 0 || p[1] > h) {
      out.push_back(what + " at [" + std::to_string(p[0]) + ", " + std::to_string(p[1]) +
                    "] lies outside the map");
    }
  };
  auto check_all = [&](const std::vector<Point>& pts, const std::string& what) {
    for (const auto& p : pts) check(p, what);
  };
  for (const auto& t : m.terrain) {
    check_all(t.geometry.points, "terrain " + t.kind);
    if (t.label_position) check(*t.label_position, "label of " + t.label.value_or(t.kind));
  }
  for (const auto& f : m.features) check(f.position, "feature " + f.kind);
  for (const auto& u : m.units) {
    check(u.position, "unit " + u.id);
    if (u.label.empty()) out.push_back("unit " + u.id + " has no label");
  }
  for (const auto& c : m.control_measures) {
    check_all(c.geometry.points, "control measure " + c.label);
    if (c.label.empty()) out.push_back("a " + c.kind + " has no label");
  }
  if (m.elevation) {
    for (const auto& c : m.elevation->contours) check_all(c.points, "contour");
    for (const auto& sh : m.elevation->spot_heights) check(sh.position, "spot height " + sh.label);
    // A map with relief needs at least two spot heights unless it is marked flat; a map with no
    // elevation at all is reported separately.
    if (m.elevation->spot_heights.size() < 2 && !m.elevation->flat) {
      out.push_back("relief needs two spot heights or a flat remark");
    }
  } else {
    out.push_back("no relief");
  }
  for (const auto& a : m.annotations) check(a.position, "annotation");
  // Both ends of the 90 to 900 s window are allowed.
  if (s.time_limit_seconds < 90 || s.time_limit_seconds > 900) {
    out.push_back("decision window " + std::to_string(s.time_limit_seconds) + " s outside 90-900 s");
  }
  // The longer side may be at most 6000 m and the shorter side must be at least 600 m.
  if (std::max(w, h) > 6000 || std::min(w, h) < 600) out.push_back("extent outside 600 m - 6 km");
  std::set<std::string> kinds;
  for (const auto& t : m.terrain) kinds.insert(t.kind);
  // At least eight terrain features are needed, spread over at least four distinct kinds.
  if (m.terrain.size() < 8 || kinds.size() < 4) out.push_back("fewer than 8 terrain features of 4 kinds");
  // A real-world map must name a terrain pack that has meta.json in the frontend's public terrain
  // folder, with an extent exactly equal to the map's own.
  if (m.real_world) {
    const auto meta = fs::path(VARNOK_REPO_ROOT) / "frontend" / "public" / "terrain" /
                      m.real_world->terrain_id / "meta.json";
    if (!fs::exists(meta)) {
      out.push_back("terrain pack " + m.real_world->terrain_id + " does not exist");
    } else {
      const Json ext = read_json(meta)["extent_m"];
      if (ext["width"].get<double>() != w || ext["height"].get<double>() != h) {
        out.push_back("extent differs from terrain pack " + m.real_world->terrain_id);
      }
    }
  }
  return out;
}

TEST(Library, EveryShippedFileLoadsAndFollowsTheAuthoringRules) {
  const auto catalogue = Catalogue::load(VARNOK_SHIPPED_SCENARIOS);  // throws on an invalid file
  std::map<std::string, fs::path> ids;
  for (const auto& file : shipped_files()) {
    // Ids are read from the raw file so that duplicates are caught per file, independently of how
    // the catalogue keys its entries.
    const std::string id = read_json(file)["id"];
    EXPECT_FALSE(ids.contains(id)) << id << " is used by " << ids[id] << " and " << file;
    ids[id] = file;
    EXPECT_EQ(file.stem().string(), id) << "file name and id differ";
    const auto* s = catalogue.get_full(id);
    ASSERT_NE(s, nullptr) << id;
    // The catalogue reads through simdjson; the same file read as a nlohmann tree gives the same record.
    EXPECT_EQ(records::dump(*s), records::dump(records::parse<records::Scenario>(read_json(file))))
        << file.filename();
    for (const auto& p : problems_of(*s)) ADD_FAILURE() << file.filename() << ": " << p;
  }
  // This count of shipped scenarios must be updated whenever a scenario file is added or removed.
  EXPECT_EQ(catalogue.size(), 41u);
  EXPECT_NE(catalogue.get_full("ash-valley"), nullptr);
}

// A scenario built to break five rules at once. Its unit lies at x 1200 on a 1000 m map and has an
// empty label, the 60 s limit is under 90, and it has no elevation. The extent check only fires if
// the named terrain pack exists and its extent is not 1000 by 1000.
TEST(Library, RulesCatchTheFaultsTheyAreFor) {
  records::Scenario s;
  s.time_limit_seconds = 60;
  s.map.extent_m = {1000, 1000};
  s.map.units.push_back(records::Unit{"u1", "hostile", "team", "infantry", {1200, 10}, "present",
                                      std::nullopt, "", std::nullopt});
  s.map.real_world = records::RealWorldTerrain{"toktong-pass", std::nullopt};
  const auto problems = problems_of(s);
  auto has = [&](const std::string& needle) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(needle) != std::string::npos; });
  };
  EXPECT_TRUE(has("unit u1 at"));
  EXPECT_TRUE(has("unit u1 has no label"));
  EXPECT_TRUE(has("decision window 60 s"));
  EXPECT_TRUE(has("no relief"));
  EXPECT_TRUE(has("extent differs from terrain pack toktong-pass"));
}

// Each spread entry is read as [echelon, setting, list of conditions, mission]. Counts are tallied
// per table and compared with the per-key minimums in the same file.
TEST(Library, SpreadMeetsItsMinimums) {
  const Json spread = read_json(fs::path(VARNOK_TEST_FIXTURES) / "library-spread.json");
  std::set<std::string> shipped;
  for (const auto& f : shipped_files()) shipped.insert(f.stem().string());
  std::set<std::string> listed;
  std::map<std::string, int> echelon, setting, condition;
  std::set<std::string> missions;
  for (const auto& [id, entry] : spread["scenarios"].items()) {
    listed.insert(id);
    echelon[entry[0]]++;
    setting[entry[1]]++;
    for (const auto& c : entry[2]) condition[c]++;
    missions.insert(entry[3]);
  }
  // The set of listed ids must equal the set of shipped file stems, so both missing and surplus
  // entries fail.
  EXPECT_EQ(listed, shipped) << "every shipped scenario has exactly one spread entry";
  for (const auto& [table, counts] :
       {std::pair{"echelon", &echelon}, std::pair{"setting", &setting}, std::pair{"condition", &condition}}) {
    for (const auto& [key, min] : spread["minimums"][table].items()) {
      // A minimum whose key was never counted reads as 0 through operator[], so it fails instead
      // of being skipped.
      EXPECT_GE((*counts)[key], min.get<int>()) << table << " " << key;
    }
  }
  EXPECT_GE(missions.size(), 10u) << "a mix of mission types";
}

}  // namespace
}  // namespace varnok::exercise
