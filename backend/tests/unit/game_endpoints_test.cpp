/*
 * Checks that result_json gives exactly the bytes records::dump gives for the same result, in
 * three cases: with a map, with no map, and with a scenario id the catalogue lacks.
 */
#include <gtest/gtest.h>

#include "exercise/game_endpoints.h"
#include "support/temp_dir.h"

namespace varnok::exercise {
namespace {

TEST(GameEndpoints, SplicedResultIsByteIdenticalToSerialisingIt) {
  const auto catalogue = Catalogue::load(std::string(VARNOK_TEST_FIXTURES) + "/scenarios");
  testing::TempDir dir;
  const GameStore store(dir.path() / "g.db");
  const GameEndpoints games(catalogue, store);

  records::GameResult r;
  r.game_id = "abc";
  r.scenario_id = "alpha";
  // The order text contains the key names and punctuation that surround the map and difficulty in
  // the output.
  r.order_text = R"(Quote ,"map":null,"difficulty": inside the order)";
  r.assessment.outcome_narrative = "n";
  r.difficulty = "easy";
  r.map = catalogue.get_full("alpha")->map;
  EXPECT_EQ(games.result_json(r), records::dump(r));
  r.map.reset();
  EXPECT_EQ(games.result_json(r), records::dump(r)) << "no map stays null";
  r.scenario_id = "retired";
  r.map = catalogue.get_full("alpha")->map;
  EXPECT_EQ(games.result_json(r), records::dump(r)) << "a scenario no longer shipped";
}

}  // namespace
}  // namespace varnok::exercise
