/*
 * Serves the game requests by combining the read-only Catalogue with the GameStore. Scenario
 * summaries come from the catalogue, with their play records overwritten from the store, and
 * get_scenarios_json keeps the serialised list, keyed by the store's change stamp, under
 * cache_mutex_. get_game attaches the scenario's map as a record, and result_json splices the
 * catalogue's kept map text into the dump instead.
 */
#include "exercise/game_endpoints.h"

#include "http/app.h"

namespace varnok::exercise {

using http::ApiError;

std::vector<records::ScenarioSummary> GameEndpoints::get_scenarios() const {
  auto list = catalogue_.list_summaries();
  const auto plays = store_.scenario_records();
  for (auto& s : list) {
    // Play records come only from the store, whatever a scenario file may carry under these keys.
    const auto it = plays.find(s.id);
    if (it == plays.end()) {
      s.times_played = 0;
      s.best_score.reset();
      s.best_difficulty.reset();
      continue;
    }
    s.times_played = it->second.times_played;
    s.best_score = it->second.best_score;
    s.best_difficulty = it->second.best_difficulty;
  }
  return list;
}

std::string GameEndpoints::get_scenarios_json() const {
  // The stamp is read before the records, so a judgement stored meanwhile forces the next rebuild.
  const std::string stamp = store_.change_stamp();
  {
    std::lock_guard lock(cache_mutex_);
    // An empty cache_json_ means nothing has been built yet, so the first call always builds.
    if (!cache_json_.empty() && cache_stamp_ == stamp) return cache_json_;
  }
  records::Json out = records::Json::array();
  for (const auto& s : get_scenarios()) out.push_back(records::to_json(s));
  // Building runs outside the lock, so two threads may build at once; each stores text that
  // matches the stamp it read.
  std::string text = out.dump();
  std::lock_guard lock(cache_mutex_);
  cache_stamp_ = stamp;
  cache_json_ = text;
  return text;
}

std::string GameEndpoints::result_json(records::GameResult result) const {
  // When the scenario has left the catalogue, map_json gives nullptr and the result is dumped with
  // the map it carries.
  const std::string* map = result.map ? catalogue_.map_json(result.scenario_id) : nullptr;
  if (map == nullptr) return records::dump(result);
  // With the map reset the dump holds "map":null, the spot that receives the kept text.
  result.map.reset();
  std::string text = records::dump(result);
  // String contents are escaped in compact JSON, so this marker can only be the field itself.
  static const std::string MARKER = ",\"map\":null,\"difficulty\":";
  // The marker depends on map being serialised just before difficulty; any other layout throws
  // instead of sending text with no map spliced in.
  const auto at = text.rfind(MARKER);
  if (at == std::string::npos) throw std::logic_error("GameResult layout changed");
  text.replace(at, MARKER.size(), ",\"map\":" + *map + ",\"difficulty\":");
  return text;
}

records::StartGameResponse GameEndpoints::start_game(const records::StartGameRequest& req) const {
  auto brief = catalogue_.get_brief(req.scenario_id);
  // Checked before create_game, so an unknown scenario creates no game row.
  if (!brief) throw ApiError(404, "Unknown scenario");
  auto [id, started] = store_.create_game(brief->id, brief->title);
  return records::StartGameResponse{id, std::move(*brief), started};
}

records::StartClockResponse GameEndpoints::start_clock(const std::string& game_id,
                                                       const records::StartClockRequest& req) const {
  const auto row = store_.get_game_row(game_id);
  if (!row) throw ApiError(404, "Unknown game");
  // A stored assessment means the game is finished, so its clock cannot start again.
  if (row->assessment_json) throw ApiError(409, "Game already adjudicated");
  return records::StartClockResponse{store_.start_clock(game_id, req.difficulty)};
}

std::vector<records::GameSummary> GameEndpoints::get_games() const {
  return store_.list_results();
}

records::GameResult GameEndpoints::get_game(const std::string& game_id) const {
  auto result = store_.get_result(game_id);
  if (!result) throw ApiError(404, "Game not found or not yet adjudicated");
  // A scenario no longer in the catalogue leaves the result without a map instead of failing the
  // request.
  if (const auto* s = catalogue_.get_full(result->scenario_id)) result->map = s->map;
  return *result;
}

}  // namespace varnok::exercise
