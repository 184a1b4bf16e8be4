// The game store against real SQLite files.
#include <gtest/gtest.h>

#include <thread>

#include "db/database.h"
#include "exercise/store.h"
#include "support/temp_dir.h"

namespace varnok::exercise {
namespace {

using records::Assessment;

Assessment with_scores(std::vector<int64_t> scores) {
  Assessment a;
  a.outcome_narrative = "o";
  for (auto s : scores) a.scores.push_back({"c", s, "x"});
  return a;
}

Judgement judged(std::vector<int64_t> scores, const std::string& at) {
  Judgement j;
  j.submitted_at = at;
  j.seconds_used = 12;
  j.order_text = "Move.";
  j.assessment = with_scores(std::move(scores));
  return j;
}

class StoreTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  GameStore store{dir.path() / "nested" / "varnok.db"};

  std::string play(const std::string& scenario, const std::optional<std::string>& difficulty,
                   std::vector<int64_t> scores, const std::string& at = "2026-01-01T00:00:00+00:00") {
    auto [id, started] = store.create_game(scenario, "Title");
    if (difficulty) store.start_clock(id, *difficulty);
    store.finish_game(id, judged(std::move(scores), at));
    return id;
  }
};

TEST(Average, RoundsHalfToEven) {
  const std::pair<std::vector<int64_t>, double> cases[] = {
      {{4, 4, 3, 2, 3}, 3.2}, {{3, 4}, 3.5}, {{}, 0.0}, {{3, 3, 3, 4}, 3.2},  // 3.25
      {{4, 4, 4, 3}, 3.8},                                                    // 3.75
      {{5, 5, 5, 5, 5}, 5.0}, {{1, 2, 2}, 1.7}};
  for (const auto& [scores, avg] : cases) {
    EXPECT_DOUBLE_EQ(average_score(with_scores(scores)), avg) << scores.size();
  }
}

TEST_F(StoreTest, GameLifecycle) {
  auto [id, started] = store.create_game("ash-valley", "Ash Valley");
  auto [id2, started2] = store.create_game("ash-valley", "Ash Valley");
  EXPECT_NE(id, id2);
  auto row = store.get_game_row(id);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->scenario_title, "Ash Valley");
  EXPECT_FALSE(row->clock_started_at);
  EXPECT_FALSE(store.get_result(id)) << "an unjudged game has no result";
  EXPECT_FALSE(store.get_game_row("nope"));

  const auto first = store.start_clock(id, "easy");
  const auto again = store.start_clock(id, "hard");
  EXPECT_EQ(first, again);
  EXPECT_EQ(store.get_game_row(id)->difficulty, "easy");

  Judgement j = judged({4, 4, 3, 2, 3}, "2026-01-01T00:01:00+00:00");
  j.overtime = true;
  j.overlay = records::PlayerOverlay{{records::OverlayElement{"text", {{1, 2}}, "note"}}};
  j.judge_model = "claude-haiku-5-5";
  store.finish_game(id, j);
  const auto result = store.get_result(id);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->clock_started_at, first);
  EXPECT_TRUE(result->overtime);
  EXPECT_EQ(result->difficulty, "easy");
  EXPECT_EQ(result->judge_model, "claude-haiku-5-5");
  ASSERT_TRUE(result->overlay);
  EXPECT_EQ(result->overlay->elements.at(0).label, "note");
  EXPECT_FALSE(result->map);
  EXPECT_EQ(records::dump(result->assessment), records::dump(j.assessment));
}

TEST_F(StoreTest, ConcurrentClockStartsStampOnce) {
  auto [id, started] = store.create_game("s", "t");
  std::vector<std::string> seen(6);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&, i] { seen[i] = store.start_clock(id, i % 2 ? "easy" : "medium"); });
  }
  for (auto& t : threads) t.join();
  for (const auto& s : seen) EXPECT_EQ(s, seen[0]);
  EXPECT_EQ(store.get_game_row(id)->clock_started_at, seen[0]);
}

TEST_F(StoreTest, PlayRecordsPreferHigherDifficultyThenHigherScore) {
  play("a", "easy", {4, 4, 4, 4, 4});    // 4.0
  play("a", "easy", {5, 5, 4, 5, 4});    // 4.6
  play("a", "medium", {3, 3, 3, 3, 3});  // 3.0
  play("b", "hard", {2, 2, 2, 2, 2});
  play("b", "easy", {5, 5, 5, 5, 5});
  play("c", "medium", {4, 3, 3, 4, 3});  // 3.4, first read wins ties
  play("c", "medium", {3, 4, 4, 3, 3});  // 3.4
  play("c", "medium", {4, 4, 3, 4, 3});  // 3.6 takes it
  play("c", "easy", {5, 5, 5, 5, 5});    // lower difficulty never does
  play("d", std::nullopt, {3, 3, 3, 3, 3});  // null difficulty ranks as hard
  play("d", "medium", {5, 5, 5, 5, 5});
  store.create_game("e", "unfinished");

  const auto rec = store.scenario_records();
  EXPECT_EQ(rec.at("a").times_played, 3);
  EXPECT_DOUBLE_EQ(rec.at("a").best_score, 3.0);
  EXPECT_EQ(rec.at("a").best_difficulty, "medium");
  EXPECT_DOUBLE_EQ(rec.at("b").best_score, 2.0);
  EXPECT_EQ(rec.at("b").best_difficulty, "hard");
  EXPECT_EQ(rec.at("b").times_played, 2);
  EXPECT_DOUBLE_EQ(rec.at("c").best_score, 3.6);
  EXPECT_EQ(rec.at("c").best_difficulty, "medium");
  EXPECT_DOUBLE_EQ(rec.at("d").best_score, 3.0);
  EXPECT_EQ(rec.at("d").best_difficulty, "hard");
  EXPECT_FALSE(rec.contains("e"));
}

TEST_F(StoreTest, HistoryListsFinishedGamesNewestFirst) {
  play("a", "easy", {3, 4}, "2026-01-01T10:00:00+00:00");
  const auto newest = play("b", std::nullopt, {5}, "2026-01-02T10:00:00.5+00:00");
  store.create_game("c", "open");
  const auto list = store.list_results();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].game_id, newest);
  EXPECT_FALSE(list[0].difficulty);
  EXPECT_DOUBLE_EQ(list[1].average_score, 3.5);
}

TEST_F(StoreTest, CorruptStoredAssessmentFailsTheRead) {
  const auto id = play("a", "easy", {3});
  {
    auto db = store.connect();
    SQLite::Statement q(*db, "UPDATE games SET assessment_json = ? WHERE id = ?");
    q.bind(1, R"({"outcome_narrative": 3})");
    q.bind(2, id);
    q.exec();
  }
  // A plain failure (the service's fault), not a validation problem that would read as the caller's.
  try {
    store.get_result(id);
    FAIL() << "a corrupt row must fail the read";
  } catch (const records::ValidationError& e) {
    FAIL() << "reported as a request problem: " << e.what();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("stored assessment_json is invalid"), std::string::npos)
        << e.what();
  }
}

TEST(StoreMigration, AddsMissingColumnsAndKeepsRows) {
  testing::TempDir dir;
  const auto path = dir.path() / "old.db";
  {
    SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(
        "CREATE TABLE games (id TEXT PRIMARY KEY, scenario_id TEXT NOT NULL, scenario_title TEXT "
        "NOT NULL, started_at TEXT NOT NULL, submitted_at TEXT, seconds_used INTEGER, overtime "
        "INTEGER, order_text TEXT, assessment_json TEXT)");
    db.exec(
        "INSERT INTO games VALUES ('abc', 's', 'Old', '2025-01-01T00:00:00+00:00', "
        "'2025-01-01T00:01:00+00:00', 40, 0, 'Go', '{\"outcome_narrative\":\"o\",\"strengths\":[],"
        "\"risks\":[],\"probing_questions\":[],\"scores\":[{\"criterion\":\"c\",\"score\":3,"
        "\"comment\":\"x\"}],\"alternative_course\":\"a\",\"overall_assessment\":\"b\"}')");
  }
  GameStore store(path);
  const auto result = store.get_result("abc");
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->difficulty);
  EXPECT_FALSE(result->judge_model);
  auto db = store.connect();
  SQLite::Statement info(*db, "PRAGMA table_info(games)");
  std::vector<std::string> cols;
  while (info.executeStep()) cols.push_back(info.getColumn("name").getString());
  EXPECT_EQ(cols.back(), "judge_model");
  EXPECT_EQ(cols.size(), 13u);
  EXPECT_EQ(cols[9], "overlay_json");
  EXPECT_EQ(db->execAndGet("PRAGMA application_id").getInt(), db::APPLICATION_ID);
  EXPECT_EQ(db->execAndGet("PRAGMA journal_mode").getString(), "wal");
}

}  // namespace
}  // namespace varnok::exercise
