// The single-exercise endpoints that need no judge: the scenario list with play records, starting
// a game, starting its decision clock, the history and one judged game.
//
// Thread-safety: handlers only read the catalogue and go through the store; safe on any worker.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "exercise/catalogue.h"
#include "exercise/store.h"
#include "records/scenario.h"

namespace varnok::exercise {

class GameEndpoints {
 public:
  GameEndpoints(const Catalogue& catalogue, const GameStore& store)
      : catalogue_(catalogue), store_(store) {}

  std::vector<records::ScenarioSummary> get_scenarios() const;
  // The list as JSON text, rebuilt only when a judgement has been stored since the last build:
  // the list is fetched on every visit, the play records change only with a finished game.
  std::string get_scenarios_json() const;
  // 404 "Unknown scenario".
  records::StartGameResponse start_game(const records::StartGameRequest& req) const;
  // 404 "Unknown game", 409 "Game already adjudicated".
  records::StartClockResponse start_clock(const std::string& game_id,
                                          const records::StartClockRequest& req) const;
  std::vector<records::GameSummary> get_games() const;
  // 404 "Game not found or not yet adjudicated"; the map is the scenario's when still shipped.
  records::GameResult get_game(const std::string& game_id) const;

  // A result as JSON text with its scenario's map spliced in from the catalogue's kept text
  // (the same bytes serialising the map would give, without doing it per request).
  std::string result_json(records::GameResult result) const;

 private:
  const Catalogue& catalogue_;
  const GameStore& store_;
  mutable std::mutex cache_mutex_;
  mutable std::string cache_stamp_;
  mutable std::string cache_json_;
};

}  // namespace varnok::exercise
