// The scenario catalogue: every scenario file of the content directory, loaded and validated once
// at start-up and kept in memory, with a terrain-only thumbnail preview per scenario.
//
// Thread-safety: built once before the server starts, then only read; any number of request
// threads may use it without locking.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/scenario.h"

namespace varnok::exercise {

// A scenario file that cannot be read, parsed or validated; the message names the file.
class ScenarioFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Coordinates rounded to whole metres, an exact half to the even neighbour (2.5 -> 2, 3.5 -> 4).
int64_t round_half_even(double v);

// The thumbnail of one map: terrain only, painting order by kind, stable within a kind; nothing
// when no feature survives.
std::optional<records::MapPreview> build_preview(const records::TacticalMap& map);

class Catalogue {
 public:
  Catalogue() = default;

  // Loads every "*.json" directly in `dir`, sorted by path; a later file with an id already present
  // replaces its content but keeps the first position. A missing directory gives an empty
  // catalogue. Throws ScenarioFileError for a bad file.
  static Catalogue load(const std::filesystem::path& dir);

  // Adds (or replaces) one scenario; used by load and by tests.
  void add(records::Scenario s);

  // Fresh copies, in catalogue order, with the computed preview.
  std::vector<records::ScenarioSummary> list_summaries() const;
  // A fresh brief (no hidden notes); its map_preview is whatever the file held.
  std::optional<records::ScenarioBrief> get_brief(const std::string& id) const;
  // The catalogue's own record, for the judge; never modified by callers.
  const records::Scenario* get_full(const std::string& id) const;
  // The scenario's map as compact JSON text, made on first use and kept; nullptr for an unknown
  // id. Answers that carry a map (a judged game) splice it in instead of serialising it again.
  const std::string* map_json(const std::string& id) const;
  size_t size() const { return order_.size(); }

 private:
  struct MapText {
    std::once_flag once;
    std::string text;
  };
  struct Entry {
    records::Scenario scenario;
    std::optional<records::MapPreview> preview;
    std::shared_ptr<MapText> map_text = std::make_shared<MapText>();
  };
  std::vector<std::string> order_;
  std::unordered_map<std::string, Entry> entries_;
};

// Where the shipped content lives: $VARNOK_SCENARIO_DIR, else "scenario_data" beside the
// executable, else the installed "../share/varnok-simulator/scenario_data".
std::filesystem::path default_scenario_dir();

}  // namespace varnok::exercise
