#include "exercise/catalogue.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "records/simd_document.h"

namespace varnok::exercise {

namespace {

using records::Json;

int preview_z(const std::string& kind) {
  static const std::unordered_map<std::string, int> Z{
      {"crops", 0}, {"sand", 0},   {"scree", 0}, {"woods", 1},  {"orchard", 1},
      {"marsh", 1}, {"urban", 1},  {"rubble", 1}, {"water", 2}, {"river", 3},
      {"stream", 3}, {"trail", 4}, {"road", 5},  {"railway", 6}, {"building", 9}};
  auto it = Z.find(kind);
  return it == Z.end() ? -1 : it->second;
}

std::vector<std::vector<int64_t>> round_points(const std::vector<records::Point>& pts) {
  std::vector<std::vector<int64_t>> out;
  for (const auto& p : pts) {
    std::vector<int64_t> q{round_half_even(p[0]), round_half_even(p[1])};
    if (out.empty() || out.back() != q) out.push_back(std::move(q));
  }
  return out;
}

records::Scenario read_scenario_file(const std::filesystem::path& file) {
  simdjson::padded_string text;
  if (simdjson::padded_string::load(file.string()).get(text) != simdjson::SUCCESS) {
    throw ScenarioFileError("Cannot read scenario file " + file.string());
  }
  // One parser per loading thread: its buffers are reused from file to file.
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element root;
  try {
    if (parser.parse(text).get(root) == simdjson::SUCCESS) {
      return records::parse<records::Scenario>(records::SimdValue(root));
    }
    // simdjson refuses a few texts that are valid JSON (whole numbers beyond 64 bits) and says what
    // is wrong but not where; nlohmann reads those, and its message names the line and column.
    nlohmann::json tree;
    try {
      tree = nlohmann::json::parse(std::string_view(text));
    } catch (const nlohmann::json::exception& e) {
      throw ScenarioFileError("Scenario file " + file.string() + " is not valid JSON: " + e.what());
    }
    return records::parse<records::Scenario>(tree);
  } catch (const records::ValidationError& e) {
    throw ScenarioFileError("Scenario file " + file.string() + " is invalid: " + e.what());
  }
}

}  // namespace

int64_t round_half_even(double v) {
  // nearbyint rounds with the current mode, which is round-to-nearest-even by default. The clamp keeps
  // the conversion defined for coordinates far outside any map.
  constexpr double LIMIT = 9.2e18;
  return static_cast<int64_t>(std::nearbyint(std::clamp(v, -LIMIT, LIMIT)));
}

std::optional<records::MapPreview> build_preview(const records::TacticalMap& map) {
  std::vector<std::pair<int, records::MapPreviewFeature>> kept;
  for (const auto& f : map.terrain) {
    const int z = preview_z(f.kind);
    if (z < 0) continue;
    auto pts = round_points(f.geometry.points);
    if (pts.size() < 2) continue;
    records::MapPreviewFeature pf;
    pf.kind = f.kind;
    pf.type = f.geometry.type;
    pf.points = std::move(pts);
    if (f.width_m) pf.width_m = round_half_even(*f.width_m);
    kept.emplace_back(z, std::move(pf));
  }
  if (kept.empty()) return std::nullopt;
  std::stable_sort(kept.begin(), kept.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  records::MapPreview p;
  p.extent = {round_half_even(map.extent_m.width), round_half_even(map.extent_m.height)};
  for (auto& [z, f] : kept) p.features.push_back(std::move(f));
  return p;
}

Catalogue Catalogue::load(const std::filesystem::path& dir) {
  Catalogue c;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return c;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    // Every entry named *.json that is not a folder; one that cannot be read (a dangling link, say)
    // stops the load like any other unreadable file.
    const auto& p = e.path();
    if (p.filename().string().ends_with(".json") && !e.is_directory(ec)) files.push_back(p);
  }
  std::sort(files.begin(), files.end());

  // Parsing dominates start-up; spread the files over the cores, then add them in sorted order so
  // the catalogue order and the reported error (the first bad file) do not depend on timing.
  std::vector<std::optional<records::Scenario>> loaded(files.size());
  std::vector<std::exception_ptr> errors(files.size());
  const size_t workers =
      std::clamp<size_t>(std::thread::hardware_concurrency(), 1, std::max<size_t>(files.size(), 1));
  std::vector<std::thread> threads;
  for (size_t w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      for (size_t i = w; i < files.size(); i += workers) {
        try {
          loaded[i] = read_scenario_file(files[i]);
        } catch (...) {
          errors[i] = std::current_exception();
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  for (size_t i = 0; i < files.size(); ++i) {
    if (errors[i]) std::rethrow_exception(errors[i]);
    c.add(std::move(*loaded[i]));
  }
  return c;
}

void Catalogue::add(records::Scenario s) {
  const std::string id = s.id;
  auto preview = build_preview(s.map);
  auto [it, inserted] = entries_.insert_or_assign(id, Entry{std::move(s), std::move(preview)});
  if (inserted) order_.push_back(id);
}

std::vector<records::ScenarioSummary> Catalogue::list_summaries() const {
  std::vector<records::ScenarioSummary> out;
  out.reserve(order_.size());
  for (const auto& id : order_) {
    const Entry& e = entries_.at(id);
    records::ScenarioSummary s = static_cast<const records::ScenarioSummary&>(e.scenario);
    s.map_preview = e.preview;
    out.push_back(std::move(s));
  }
  return out;
}

std::optional<records::ScenarioBrief> Catalogue::get_brief(const std::string& id) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) return std::nullopt;
  return static_cast<const records::ScenarioBrief&>(it->second.scenario);
}

const records::Scenario* Catalogue::get_full(const std::string& id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second.scenario;
}

const std::string* Catalogue::map_json(const std::string& id) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) return nullptr;
  const Entry& e = it->second;
  std::call_once(e.map_text->once, [&] { e.map_text->text = records::dump(e.scenario.map); });
  return &e.map_text->text;
}

std::filesystem::path default_scenario_dir() {
  if (const char* p = std::getenv("VARNOK_SCENARIO_DIR"); p != nullptr && *p != '\0') return p;
  std::error_code ec;
  const auto exe_dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  const auto beside = exe_dir / "scenario_data";
  if (std::filesystem::is_directory(beside, ec)) return beside;
  const auto installed = exe_dir / ".." / "share" / "varnok-simulator" / "scenario_data";
  if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal();
  return beside;
}

}  // namespace varnok::exercise
