/*
 * Turns a player's order into a stored, judged result. submit_order checks the game row and the
 * request in a fixed order, then measures the decision time from the stored clock start to a
 * timestamp taken on the server. It picks the difficulty, calls the adjudicator once, and writes
 * the assessment and model name through the store in one update. It then reads the row back
 * through the store, so the answer is built by the same code as later reads, and attaches the
 * scenario's map.
 */
#include "exercise/order_endpoint.h"

#include <algorithm>
#include <chrono>

#include "core/clock.h"
#include "core/text.h"
#include "http/app.h"

namespace varnok::exercise {

using http::ApiError;

int64_t seconds_between(const std::string& clock_started_at, const std::string& submitted_at) {
  const auto start = core::parse_iso(clock_started_at);
  const auto end = core::parse_iso(submitted_at);
  if (!start || !end) throw std::runtime_error("stored clock start is not a timestamp");
  const auto us = (*end - *start).count();
  // An end at or before the start yields 0. Otherwise integer division truncates, so a difference
  // of 2,999,999 gives 2.
  if (us <= 0) return 0;
  return us / 1'000'000;
}

records::GameResult OrderEndpoint::submit_order(const std::string& game_id,
                                                const records::SubmitOrderRequest& req) const {
  const auto row = store_.get_game_row(game_id);
  if (!row) throw ApiError(404, "Unknown game");
  // A stored assessment marks the game as finished, so a second submission gets a 409 before the
  // judge is ever called.
  if (row->assessment_json) throw ApiError(409, "Order already submitted for this game");
  if (core::all_white_space(req.order_text)) throw ApiError(422, "Order text is empty");
  if (!row->clock_started_at) throw ApiError(409, "Clock was never started");
  const records::Scenario* scenario = catalogue_.get_full(row->scenario_id);
  if (scenario == nullptr) throw ApiError(500, "Scenario no longer available");

  // Taken before the judge is called, so judging time never counts against the player.
  const std::string submitted_at = core::now_iso();
  const int64_t seconds_used = seconds_between(*row->clock_started_at, submitted_at);
  // The comparison is strict: using exactly the limit, such as 300 of 300 seconds, is not
  // overtime.
  const bool overtime = seconds_used > scenario->time_limit_seconds;
  // A missing or empty stored difficulty is judged as "hard", the same default the store uses when
  // ranking and reporting.
  const std::string difficulty =
      row->difficulty && !row->difficulty->empty() ? *row->difficulty : "hard";

  std::pair<records::Assessment, std::string> judged;
  try {
    judged = adjudicator_.adjudicate(*scenario, req.order_text, seconds_used, overtime, req.overlay,
                                     difficulty);
  } catch (const std::exception& e) {
    throw ApiError(502, std::string("Adjudication failed: ") + e.what());
  }

  store_.finish_game(game_id,
                     Judgement{submitted_at, seconds_used, overtime, req.order_text,
                               std::move(judged.first), req.overlay, std::move(judged.second)});
  auto result = store_.get_result(game_id);
  if (!result) throw std::runtime_error("judged game could not be read back");
  result->map = scenario->map;
  return *result;
}

}  // namespace varnok::exercise
