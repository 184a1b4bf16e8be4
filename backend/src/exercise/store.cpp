/*
 * Keeps each game in one SQLite row and maps it to and from the record types. Every public method
 * gets a fresh connection through connect, which migrates the table on the first connection in
 * this process and opens the keeper connection once. Each method then runs its SQL inside
 * db::in_transaction, whose flag is true for the writing methods. A game moves through
 * create_game, start_clock and finish_game. get_result, list_results and scenario_records only see
 * rows whose assessment_json is set, and they parse the stored JSON back through read_stored.
 * finish_game bumps the in-process counter that change_stamp combines with the file metadata.
 */
#include "exercise/store.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "core/clock.h"
#include "core/ids.h"
#include "db/database.h"

namespace varnok::exercise {

namespace {

using records::Json;

// Rows are read by column name, so the position of columns that migrate appends to older tables
// does not matter.
constexpr const char* CREATE_GAMES = R"sql(
CREATE TABLE IF NOT EXISTS games (
  id TEXT PRIMARY KEY,
  scenario_id TEXT NOT NULL,
  scenario_title TEXT NOT NULL,
  started_at TEXT NOT NULL,
  submitted_at TEXT,
  seconds_used INTEGER,
  overtime INTEGER,
  order_text TEXT,
  assessment_json TEXT,
  overlay_json TEXT,
  clock_started_at TEXT,
  difficulty TEXT,
  judge_model TEXT
))sql";

// Columns added after the first release, in the order they are appended to older databases.
constexpr const char* LATER_COLUMNS[] = {"overlay_json", "clock_started_at", "difficulty",
                                         "judge_model"};

void migrate(SQLite::Database& db) {
  db.exec(CREATE_GAMES);
  std::vector<std::string> present;
  SQLite::Statement info(db, "PRAGMA table_info(games)");
  while (info.executeStep()) present.push_back(info.getColumn("name").getString());
  for (const char* col : LATER_COLUMNS) {
    if (std::find(present.begin(), present.end(), col) == present.end()) {
      // Column names come from the fixed list above, never from input.
      db.exec(std::string("ALTER TABLE games ADD COLUMN ") + col + " TEXT");
    }
  }
}

// SQL NULL maps to nullopt, so a column that was never written stays distinct from an empty string
// or 0.
std::optional<std::string> opt_text(const SQLite::Column& c) {
  if (c.isNull()) return std::nullopt;
  return c.getString();
}

std::optional<int64_t> opt_int(const SQLite::Column& c) {
  if (c.isNull()) return std::nullopt;
  return c.getInt64();
}

// Expects a statement positioned on a row that carries every games column, as SELECT * does.
// Looking up a column the statement lacks makes getColumn throw.
GameRow read_row(SQLite::Statement& q) {
  GameRow r;
  r.id = q.getColumn("id").getString();
  r.scenario_id = q.getColumn("scenario_id").getString();
  r.scenario_title = q.getColumn("scenario_title").getString();
  r.started_at = q.getColumn("started_at").getString();
  r.submitted_at = opt_text(q.getColumn("submitted_at"));
  r.seconds_used = opt_int(q.getColumn("seconds_used"));
  // overtime is stored as 0 or 1 and kept as an integer here; readers turn it into a bool by
  // comparing it with 0.
  r.overtime = opt_int(q.getColumn("overtime"));
  r.order_text = opt_text(q.getColumn("order_text"));
  r.assessment_json = opt_text(q.getColumn("assessment_json"));
  r.overlay_json = opt_text(q.getColumn("overlay_json"));
  r.clock_started_at = opt_text(q.getColumn("clock_started_at"));
  r.difficulty = opt_text(q.getColumn("difficulty"));
  r.judge_model = opt_text(q.getColumn("judge_model"));
  return r;
}

// A stored record that no longer validates is the service's fault, not the caller's: it fails the
// reading operation as a plain error (a 500), never as a request-validation problem (a 422).
template <class T>
T read_stored(const std::string& text, const char* column) {
  try {
    return records::parse<T>(Json::parse(text), Json::array({column}));
  } catch (const records::ValidationError& e) {
    throw std::runtime_error(std::string("stored ") + column + " is invalid: " + e.what());
  }
}

records::Assessment read_assessment(const std::string& text) {
  return read_stored<records::Assessment>(text, "assessment_json");
}

// An empty stored difficulty is treated like a missing one, so both are reported as null.
std::optional<std::string> stored_difficulty(const std::optional<std::string>& d) {
  if (!d || d->empty()) return std::nullopt;
  return d;
}

// Binding an index without a value sets that parameter to SQL NULL.
void bind_opt(SQLite::Statement& q, int i, const std::optional<std::string>& v) {
  if (v) {
    q.bind(i, *v);
  } else {
    q.bind(i);
  }
}

}  // namespace

double average_score(const records::Assessment& a) {
  if (a.scores.empty()) return 0.0;
  int64_t sum = 0;
  for (const auto& s : a.scores) sum += s.score;
  const int64_t n = static_cast<int64_t>(a.scores.size());
  // Exact rational rounding of sum/n to tenths: tenths = sum*10/n, half to even.
  const int64_t num = sum * 10;
  int64_t q = num / n;
  int64_t r = num % n;
  // C++ division truncates toward zero, so a negative numerator leaves a negative remainder. This
  // step turns q into the floor and keeps r in [0, n). For example, num -25 with n 2 gives q -12
  // and r -1, which become q -13 and r 1.
  if (r < 0) {
    r += n;
    q -= 1;
  }
  // Rounds up when the remainder is more than half, and on an exact half only when q is odd.
  // Scores 3, 4, 4 give num 110, q 36 and r 2 of 3, which rounds up to 3.7. Scores 1, 1, 1, 2 give
  // num 50, q 12 and r 2 of 4, an exact half with q even, so the result stays 1.2.
  if (2 * r > n || (2 * r == n && (q % 2 != 0))) q += 1;
  return static_cast<double>(q) / 10.0;
}

int difficulty_rank(const std::optional<std::string>& d) {
  if (d && *d == "medium") return 2;
  if (d && *d == "easy") return 1;
  return 3;
}

GameStore::GameStore(std::filesystem::path db_path) : path_(std::move(db_path)) {}

std::unique_ptr<SQLite::Database> GameStore::connect() const {
  auto db = db::open_database(path_);
  if (!migrated_.load()) {
    // migrate runs on the very connection that is returned, before the operation uses it, so the
    // operation sees every column.
    migrate(*db);
    migrated_.store(true);
  }
  std::call_once(keeper_once_, [&] { keeper_ = db::open_database(path_); });
  return db;
}

std::pair<std::string, std::string> GameStore::create_game(const std::string& scenario_id,
                                                           const std::string& title) const {
  auto db = connect();
  const std::string id = core::new_game_id();
  // started_at records when the row was created; the decision clock is stamped separately by
  // start_clock.
  const std::string started = core::now_iso();
  db::in_transaction(*db, true, [&] {
    SQLite::Statement q(*db,
                        "INSERT INTO games (id, scenario_id, scenario_title, started_at) "
                        "VALUES (?, ?, ?, ?)");
    q.bind(1, id);
    q.bind(2, scenario_id);
    q.bind(3, title);
    q.bind(4, started);
    q.exec();
  });
  return {id, started};
}

std::optional<GameRow> GameStore::get_game_row(const std::string& game_id) const {
  auto db = connect();
  return db::in_transaction(*db, false, [&]() -> std::optional<GameRow> {
    SQLite::Statement q(*db, "SELECT * FROM games WHERE id = ?");
    q.bind(1, game_id);
    // An unknown id gives nullopt, which submit_order turns into its 404.
    if (!q.executeStep()) return std::nullopt;
    return read_row(q);
  });
}

std::string GameStore::start_clock(const std::string& game_id,
                                   const std::string& difficulty) const {
  auto db = connect();
  return db::in_transaction(*db, true, [&]() -> std::string {
    SQLite::Statement q(*db, "SELECT clock_started_at FROM games WHERE id = ?");
    q.bind(1, game_id);
    // If no row has this id, executeStep returns false, and the UPDATE below matches nothing. The
    // timestamp returned is then stored nowhere.
    if (q.executeStep() && !q.getColumn(0).isNull()) return q.getColumn(0).getString();
    const std::string now = core::now_iso();
    SQLite::Statement u(*db,
                        "UPDATE games SET clock_started_at = ?, difficulty = ? WHERE id = ?");
    u.bind(1, now);
    u.bind(2, difficulty);
    u.bind(3, game_id);
    u.exec();
    return now;
  });
}

void GameStore::finish_game(const std::string& game_id, const Judgement& j) const {
  auto db = connect();
  db::in_transaction(*db, true, [&] {
    // Writes every judgement column in one statement. assessment_json becoming non-null is what
    // the endpoint and all the readers treat as finished.
    SQLite::Statement q(*db,
                        "UPDATE games SET submitted_at = ?, seconds_used = ?, overtime = ?, "
                        "order_text = ?, assessment_json = ?, overlay_json = ?, judge_model = ? "
                        "WHERE id = ?");
    q.bind(1, j.submitted_at);
    q.bind(2, j.seconds_used);
    q.bind(3, j.overtime ? 1 : 0);
    q.bind(4, j.order_text);
    q.bind(5, records::dump(j.assessment));
    // A missing overlay or judge model is stored as SQL NULL, not as JSON null or an empty string,
    // so readers get nullopt back.
    bind_opt(q, 6, j.overlay ? std::optional(records::dump(*j.overlay)) : std::nullopt);
    bind_opt(q, 7, j.judge_model);
    q.bind(8, game_id);
    q.exec();
  });
  // The counter is incremented only after the transaction returns, so a write that throws leaves
  // it unchanged.
  finished_.fetch_add(1);
}

std::string GameStore::change_stamp() const {
  std::string stamp = std::to_string(finished_.load());
  // For the main file and its "-wal" companion, each file that stat finds adds
  // "/size:seconds.nanoseconds" of its modification time. A file that does not exist is left out
  // of the stamp.
  for (const char* suffix : {"", "-wal"}) {
    struct stat st {};
    const std::string file = path_.string() + suffix;
    if (::stat(file.c_str(), &st) == 0) {
      stamp += "/" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec);
    }
  }
  return stamp;
}

std::optional<records::GameResult> GameStore::get_result(const std::string& game_id) const {
  auto row = get_game_row(game_id);
  // An unfinished game is reported as absent, just like an unknown one.
  if (!row || !row->assessment_json) return std::nullopt;
  records::GameResult r;
  r.game_id = row->id;
  r.scenario_id = row->scenario_id;
  r.scenario_title = row->scenario_title;
  r.started_at = row->started_at;
  r.clock_started_at = row->clock_started_at;
  // These fallbacks only matter if a finished row has NULL in these columns; finish_game writes
  // them together with the assessment.
  r.submitted_at = row->submitted_at.value_or("");
  r.seconds_used = row->seconds_used.value_or(0);
  r.overtime = row->overtime.value_or(0) != 0;
  r.order_text = row->order_text.value_or("");
  r.assessment = read_assessment(*row->assessment_json);
  if (row->overlay_json) {
    r.overlay = read_stored<records::PlayerOverlay>(*row->overlay_json, "overlay_json");
  }
  r.difficulty = stored_difficulty(row->difficulty);
  r.judge_model = row->judge_model;
  return r;
}

std::map<std::string, PlayRecord> GameStore::scenario_records() const {
  // For each scenario, Best tracks the highest difficulty rank seen and the best average at that
  // rank. Rank 0 is below every real rank, so the first finished game always sets it.
  struct Best {
    PlayRecord rec;
    int rank = 0;
  };
  std::map<std::string, Best> acc;
  auto db = connect();
  db::in_transaction(*db, false, [&] {
    SQLite::Statement q(*db,
                        "SELECT scenario_id, difficulty, assessment_json FROM games "
                        "WHERE assessment_json IS NOT NULL");
    while (q.executeStep()) {
      const std::string sid = q.getColumn(0).getString();
      const auto diff = stored_difficulty(opt_text(q.getColumn(1)));
      const double avg = average_score(read_assessment(q.getColumn(2).getString()));
      const int rank = difficulty_rank(diff);
      auto& b = acc[sid];
      b.rec.times_played += 1;
      // Difficulty beats score: a 6.0 on "medium" (rank 2) replaces a 9.0 on "easy" (rank 1). A
      // later 5.0 on "medium" does not replace it, but it still counts in times_played.
      if (rank > b.rank || (rank == b.rank && avg > b.rec.best_score)) {
        b.rank = rank;
        b.rec.best_score = avg;
        // diff is already nullopt for empty text, so a null or empty difficulty is reported as
        // "hard".
        b.rec.best_difficulty = diff.value_or("hard");
      }
    }
  });
  std::map<std::string, PlayRecord> out;
  for (auto& [sid, b] : acc) out.emplace(sid, b.rec);
  return out;
}

std::vector<records::GameSummary> GameStore::list_results() const {
  std::vector<records::GameSummary> out;
  auto db = connect();
  db::in_transaction(*db, false, [&] {
    SQLite::Statement q(*db,
                        "SELECT * FROM games WHERE assessment_json IS NOT NULL "
                        "ORDER BY submitted_at DESC");
    while (q.executeStep()) {
      const GameRow row = read_row(q);
      records::GameSummary s;
      s.game_id = row.id;
      s.scenario_id = row.scenario_id;
      s.scenario_title = row.scenario_title;
      s.submitted_at = row.submitted_at.value_or("");
      s.seconds_used = row.seconds_used.value_or(0);
      s.overtime = row.overtime.value_or(0) != 0;
      s.average_score = average_score(read_assessment(*row.assessment_json));
      s.difficulty = stored_difficulty(row.difficulty);
      s.judge_model = row.judge_model;
      out.push_back(std::move(s));
    }
  });
  return out;
}

std::filesystem::path db_path_from_env() {
  // An empty value counts as unset.
  if (const char* p = std::getenv("VARNOK_DB_PATH"); p != nullptr && *p != '\0') return p;
  std::error_code ec;
  // If /proc/self/exe cannot be read, the current working directory is used instead of the
  // executable's directory.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path() : exe.parent_path()) / "varnok.db";
}

}  // namespace varnok::exercise
