// The game store: every single exercise (and every campaign mission play) as one row of the
// `games` table, from creation through the clock start to the stored judgement, plus the play
// records of the scenario list and the history of finished games.
//
// Each public operation opens its own connection and runs in one transaction. Database errors
// (SQLite::Exception) and stored JSON that no longer validates (records::ValidationError) are
// not caught here; the operation's transaction is rolled back and the caller answers 500.
//
// Thread-safety: safe to call from any number of threads; the store holds no lock of its own.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <atomic>
#include <mutex>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/scenario.h"

namespace varnok::exercise {

struct GameRow {
  std::string id;
  std::string scenario_id;
  std::string scenario_title;
  std::string started_at;
  std::optional<std::string> submitted_at;
  std::optional<int64_t> seconds_used;
  std::optional<int64_t> overtime;
  std::optional<std::string> order_text;
  std::optional<std::string> assessment_json;
  std::optional<std::string> overlay_json;
  std::optional<std::string> clock_started_at;
  std::optional<std::string> difficulty;
  std::optional<std::string> judge_model;
};

struct PlayRecord {
  int64_t times_played = 0;
  double best_score = 0.0;
  std::string best_difficulty = "hard";
};

struct Judgement {
  std::string submitted_at;
  int64_t seconds_used = 0;
  bool overtime = false;
  std::string order_text;
  records::Assessment assessment;
  std::optional<records::PlayerOverlay> overlay;
  std::optional<std::string> judge_model;
};

// Mean of the criterion scores rounded to one decimal, an exact half to the even digit;
// 0.0 without scores.
double average_score(const records::Assessment& a);

// "hard" 3, "medium" 2, "easy" 1; null, empty or anything else ranks as "hard".
int difficulty_rank(const std::optional<std::string>& difficulty);

class GameStore {
 public:
  explicit GameStore(std::filesystem::path db_path);

  const std::filesystem::path& path() const { return path_; }

  // A configured connection with the `games` table present and migrated.
  std::unique_ptr<SQLite::Database> connect() const;

  // Inserts a new row; returns (game id, started_at).
  std::pair<std::string, std::string> create_game(const std::string& scenario_id,
                                                  const std::string& title) const;
  std::optional<GameRow> get_game_row(const std::string& game_id) const;
  // Stamps the clock once; later calls return the first stamp and keep the first difficulty.
  std::string start_clock(const std::string& game_id, const std::string& difficulty = "hard") const;
  void finish_game(const std::string& game_id, const Judgement& j) const;
  // The finished game as a GameResult (map left null), or nothing.
  std::optional<records::GameResult> get_result(const std::string& game_id) const;
  std::map<std::string, PlayRecord> scenario_records() const;
  std::vector<records::GameSummary> list_results() const;

  // Changes whenever a judgement may have been stored since the last call: this process's own
  // count of finished games combined with the database files' sizes and modification times (which
  // also catch a writer in another process). Lets callers keep derived answers ready.
  std::string change_stamp() const;

 private:
  std::filesystem::path path_;
  mutable std::atomic<uint64_t> finished_{0};
  // The table is created and migrated by the first connection of this process; later ones skip it.
  mutable std::atomic<bool> migrated_{false};
  // Held open for the life of the store and never queried: while it is open, closing an
  // operation's connection is not the last close, which would checkpoint the write-ahead log and
  // sync the file every time. SQLite still checkpoints automatically as the log grows.
  mutable std::once_flag keeper_once_;
  mutable std::unique_ptr<SQLite::Database> keeper_;
};

// The default database path: $VARNOK_DB_PATH, else "varnok.db" beside the executable.
std::filesystem::path db_path_from_env();

}  // namespace varnok::exercise
