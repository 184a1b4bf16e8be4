// The single-exercise endpoints that need no judge, over real HTTP against a real database file.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "exercise/store.h"
#include "records/scenario.h"
#include "support/sidecar_process.h"

namespace varnok {
namespace {

using records::Json;
using testing::SidecarProcess;

// Parses the response body as JSON; the result is dereferenced without a check, so it must hold a
// response.
Json json_of(const httplib::Result& r) { return Json::parse(r->body); }

// Each test gets its own sidecar process, with its own temporary HOME and database, and a client
// on its port. sc is declared before c, so the process already answers before client() is called.
class GamesApi : public ::testing::Test {
 protected:
  SidecarProcess sc;
  std::unique_ptr<httplib::Client> c = sc.client();

  // Starts a game and returns its id. The status check is an EXPECT because gtest allows ASSERT
  // only in functions that return void.
  std::string start(const std::string& scenario = "alpha") {
    auto r = c->Post("/api/games", Json{{"scenario_id", scenario}}.dump(), "application/json");
    EXPECT_EQ(r->status, 200) << r->body;
    return json_of(r)["game_id"];
  }
};

// The fixture directory holds two scenarios, alpha first. The exact key set and key order of a
// summary are pinned, so adding, renaming or moving a summary field means changing this list.
TEST_F(GamesApi, ScenarioListCarriesPreviewsAndEmptyRecords) {
  auto r = c->Get("/api/scenarios");
  ASSERT_EQ(r->status, 200);
  const Json list = json_of(r);
  ASSERT_EQ(list.size(), 2u);
  const Json& a = list[0];
  EXPECT_EQ(a["id"], "alpha");
  std::vector<std::string> keys;
  for (const auto& [k, v] : a.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "title", "echelon", "setting", "time_limit_seconds",
                                            "times_played", "best_score", "best_difficulty",
                                            "map_preview"}));
  EXPECT_EQ(a["times_played"], 0);
  EXPECT_TRUE(a["best_score"].is_null());
  // alpha's preview carries its map extent as a pair of whole metres.
  EXPECT_EQ(a["map_preview"]["extent"], Json::parse("[1000,800]"));
  // bravo's map has no terrain, so no preview is built for it.
  EXPECT_TRUE(list[1]["map_preview"].is_null());
  // bravo's file carries play-record keys; records come only from the store.
  EXPECT_EQ(list[1]["times_played"], 0);
  EXPECT_TRUE(list[1]["best_score"].is_null());
  EXPECT_TRUE(list[1]["best_difficulty"].is_null());
}

// The brief is the scenario without its hidden fields. Neither key may appear, and a phrase from
// alpha's hidden notes must not occur anywhere in the raw body.
TEST_F(GamesApi, StartGameSendsTheBriefWithoutHiddenNotes) {
  auto r = c->Post("/api/games", R"({"scenario_id":"alpha"})", "application/json");
  ASSERT_EQ(r->status, 200);
  const Json j = json_of(r);
  // Game ids are twelve characters; the ids unit test pins them to lowercase hex.
  EXPECT_EQ(j["game_id"].get<std::string>().size(), 12u);
  // Timestamps are sent in UTC with an explicit offset.
  EXPECT_TRUE(j["started_at"].get<std::string>().ends_with("+00:00"));
  const Json& s = j["scenario"];
  EXPECT_FALSE(s.contains("adjudicator_notes"));
  EXPECT_FALSE(s.contains("author_comment"));
  EXPECT_EQ(r->body.find("withdraws when fired upon"), std::string::npos);
  EXPECT_EQ(s["requirement"], "In 95 seconds, issue your orders to your squad.");
  // Feature rotation and annotation size reach the brief as concrete values.
  EXPECT_EQ(s["map"]["features"][0]["rotation_deg"], 0.0);
  EXPECT_EQ(s["map"]["annotations"][0]["size"], "normal");
  // The scenario list builds alpha a preview from its terrain, but the brief does not send that
  // built preview.
  EXPECT_TRUE(s["map_preview"].is_null()) << "the brief carries the file's own preview";

  // An unknown scenario id answers 404 with a JSON detail.
  r = c->Post("/api/games", R"({"scenario_id":"zulu"})", "application/json");
  EXPECT_EQ(r->status, 404);
  EXPECT_EQ(json_of(r)["detail"], "Unknown scenario");
}

// bravo's map has none of its optional parts. The brief still sends each list as an empty array
// and each optional object as null, instead of leaving the key out.
TEST_F(GamesApi, BareMapIsSentWithEmptyListsAndNulls) {
  const std::string id = start("bravo");
  auto r = c->Post("/api/games", R"({"scenario_id":"bravo"})", "application/json");
  const Json map = json_of(r)["scenario"]["map"];
  for (const char* list : {"terrain", "features", "units", "control_measures", "annotations"}) {
    EXPECT_EQ(map[list], Json::array()) << list;
  }
  EXPECT_TRUE(map["elevation"].is_null());
  EXPECT_TRUE(map["real_world"].is_null());
}

TEST_F(GamesApi, ClockStartsOnceAtTheFirstDifficulty) {
  const std::string a = start(), b = start(), d = start();
  struct Case {
    std::string game;
    std::string body;
    std::string content_type;
    int status;
  };
  // Order matters: d gets "easy" before the rejected "extreme", so the store checks below show
  // that a 422 leaves the stored difficulty alone. With no body, or with an empty object, the
  // difficulty defaults to "hard".
  const Case cases[] = {
      {a, "", "", 200},  // no body: "hard"
      {b, "{}", "application/json", 200},
      {d, R"({"difficulty":"easy"})", "application/json", 200},
      {d, R"({"difficulty":"extreme"})", "application/json", 422},
      {"nosuchgame", "", "", 404},
  };
  for (const auto& cs : cases) {
    // A POST without a body carries no content type at all, which is the case the "hard" default
    // covers.
    auto r = cs.body.empty() ? c->Post("/api/games/" + cs.game + "/clock")
                             : c->Post("/api/games/" + cs.game + "/clock", cs.body, cs.content_type);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, cs.status) << cs.game << " " << cs.body << " " << r->body;
  }
  // A second store opens the database file that the sidecar writes in its temporary
  // application-data directory.
  const exercise::GameStore store(sc.appdata() / "varnok.db");
  EXPECT_EQ(store.get_game_row(a)->difficulty, "hard");
  EXPECT_EQ(store.get_game_row(b)->difficulty, "hard");
  EXPECT_EQ(store.get_game_row(d)->difficulty, "easy");

  // Both later calls return the first start time, and d stays "easy" even when "hard" is asked
  // for. A clock start after the first still answers but changes nothing.
  const Json first = json_of(c->Post("/api/games/" + d + "/clock", R"({"difficulty":"hard"})", "application/json"));
  const Json second = json_of(c->Post("/api/games/" + d + "/clock"));
  EXPECT_EQ(first["clock_started_at"], second["clock_started_at"]);
  EXPECT_EQ(store.get_game_row(d)->difficulty, "easy");
  EXPECT_EQ(json_of(c->Post("/api/games/nosuchgame/clock"))["detail"], "Unknown game");
}

TEST_F(GamesApi, JudgedGamesAppearInHistoryRecordsAndDetail) {
  const std::string open = start();
  // A game that has started but has not been judged is hidden from the detail endpoint.
  EXPECT_EQ(json_of(c->Get("/api/games/" + open))["detail"], "Game not found or not yet adjudicated");
  EXPECT_EQ(c->Get("/api/games/" + open)->status, 404);

  // This request comes before any judging, so any list the server keeps is built from an empty
  // store. The checks at the end show that it picks up rows written by another connection.
  EXPECT_EQ(json_of(c->Get("/api/scenarios"))[0]["times_played"], 0) << "the list is now kept ready";

  // Judge one game directly through the store from outside the service: the kept list must notice.
  const exercise::GameStore store(sc.appdata() / "varnok.db");
  // The judged game is clocked at medium. Its five scores 4, 4, 3, 2 and 3 average 16 / 5 = 3.2,
  // which is the average and best score checked below.
  const std::string id = start();
  c->Post("/api/games/" + id + "/clock", R"({"difficulty":"medium"})", "application/json");
  exercise::Judgement j;
  j.submitted_at = "2026-02-01T00:00:00+00:00";
  j.seconds_used = 80;
  j.order_text = "Take the ford.";
  j.assessment.outcome_narrative = "The pair fled.";
  for (int s : {4, 4, 3, 2, 3}) j.assessment.scores.push_back({"c", s, "x"});
  j.judge_model = "claude-sonnet-5-5";
  // finish_game writes straight into the sidecar's file through a separate connection.
  store.finish_game(id, j);
  // A second judged game with the same judgement, under a scenario id that the catalogue does not
  // have.
  const std::string campaign = [&] {
    auto [gid, at] = store.create_game("toktong-m01", "Mission one");
    store.finish_game(gid, j);
    return gid;
  }();

  // Once a game is judged, the clock endpoint refuses with 409.
  auto r = c->Post("/api/games/" + id + "/clock");
  EXPECT_EQ(r->status, 409);
  EXPECT_EQ(json_of(r)["detail"], "Game already adjudicated");

  const Json game = json_of(c->Get("/api/games/" + id));
  EXPECT_EQ(game["difficulty"], "medium");
  // The detail joins the stored game with the catalogue map of its scenario; this description
  // belongs to alpha.
  EXPECT_EQ(game["map"]["description"], "Ford on the Alder stream");
  EXPECT_TRUE(game["overlay"].is_null());
  EXPECT_TRUE(json_of(c->Get("/api/games/" + campaign))["map"].is_null())
      << "a play outside the catalogue has no map";

  // History holds the two judged games, including the one outside the catalogue, but not the
  // unjudged game. Both games carry the same judgement, so either order gives 3.2 first.
  const Json history = json_of(c->Get("/api/games"));
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0]["average_score"], 3.2);

  // Play records count only catalogue scenarios: alpha shows one play, best 3.2 on medium, and the
  // other judged game adds no row.
  const Json list = json_of(c->Get("/api/scenarios"));
  EXPECT_EQ(list.size(), 2u) << "campaign plays are not listed";
  EXPECT_EQ(list[0]["times_played"], 1);
  EXPECT_EQ(list[0]["best_score"], 3.2);
  EXPECT_EQ(list[0]["best_difficulty"], "medium");
}

TEST_F(GamesApi, StoredJudgementThatNoLongerValidatesIsAServerFault) {
  const exercise::GameStore store(sc.appdata() / "varnok.db");
  const std::string id = start();
  c->Post("/api/games/" + id + "/clock");
  exercise::Judgement j;
  j.submitted_at = "2026-02-01T00:00:00+00:00";
  j.order_text = "Hold.";
  for (int s : {3, 3, 3, 3, 3}) j.assessment.scores.push_back({"c", s, "x"});
  // The stored judgement is read back once with 200, so the row is shown to be valid before it is
  // damaged.
  store.finish_game(id, j);
  ASSERT_EQ(c->Get("/api/games/" + id)->status, 200);

  {
    // A separate connection overwrites every game's assessment with JSON that parses but has the
    // wrong shape. The connection is closed at the end of the scope, before the requests are made.
    SQLite::Database db((sc.appdata() / "varnok.db").string(), SQLite::OPEN_READWRITE);
    db.exec(R"(UPDATE games SET assessment_json = '{"scores": "none"}')");
  }
  // Not the caller's doing, so not a 422 naming a field of the request.
  for (const char* path : {"/api/scenarios", "/api/games", "/api/games/"}) {
    // Only the detail path gets the game id appended; the other two paths are used as they stand.
    const std::string url = std::string(path) + (std::string(path) == "/api/games/" ? id : "");
    const auto r = c->Get(url);
    // Each of the three endpoints answers 500 with a generic detail once a stored assessment no
    // longer fits.
    EXPECT_EQ(r->status, 500) << url << ": " << r->body;
    EXPECT_EQ(json_of(r)["detail"], "Internal Server Error") << url;
  }
}

TEST(GamesApiWithoutDatabase, ServiceStartsAndOnlyDatabaseRequestsFail) {
  // A database that cannot be opened at start-up is not fatal: the interface gets answers (and
  // server errors with a detail where the database is needed) instead of an unreachable service.
  SidecarProcess s(std::map<std::string, std::string>{{"VARNOK_DB_PATH", "/proc/varnok-no-such-dir/varnok.db"}});
  auto c = s.client();
  // Endpoints that do not touch the database keep working.
  EXPECT_EQ(c->Get("/api/difficulties")->status, 200);
  const auto r = c->Get("/api/scenarios");
  EXPECT_EQ(r->status, 500);
  EXPECT_EQ(json_of(r)["detail"], "Internal Server Error");
  // The failed open shows up as a warning on stderr, which the fixture captures to a file.
  EXPECT_NE(s.stderr_text().find("warning: cannot open the database yet"), std::string::npos)
      << s.stderr_text();
}

}  // namespace
}  // namespace varnok
