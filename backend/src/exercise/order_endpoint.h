// Submitting an order: the checks of the game's state, the decision clock measured by the service,
// one judgement by the difficulty's model, and the stored result.
//
// Thread-safety: reads the catalogue, goes through the store and the adjudicator (both safe for
// concurrent use); a judgement blocks its worker for as long as the model takes.
#pragma once

#include <string>

#include "exercise/catalogue.h"
#include "exercise/store.h"
#include "judge/adjudicator.h"
#include "records/scenario.h"

namespace varnok::exercise {

// Whole seconds from `clock_started_at` to `submitted_at`, rounded down, never below 0.
int64_t seconds_between(const std::string& clock_started_at, const std::string& submitted_at);

class OrderEndpoint {
 public:
  OrderEndpoint(const Catalogue& catalogue, const GameStore& store,
                const judge::Adjudicator& adjudicator)
      : catalogue_(catalogue), store_(store), adjudicator_(adjudicator) {}

  // Refusals, first failing check wins: 404 "Unknown game", 409 "Order already submitted for this
  // game", 422 "Order text is empty", 409 "Clock was never started", 500 "Scenario no longer
  // available", 502 "Adjudication failed: " + the failure's message (nothing stored; the game
  // stays open).
  records::GameResult submit_order(const std::string& game_id,
                                   const records::SubmitOrderRequest& req) const;

 private:
  const Catalogue& catalogue_;
  const GameStore& store_;
  const judge::Adjudicator& adjudicator_;
};

}  // namespace varnok::exercise
