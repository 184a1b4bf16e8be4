// SQLite connection set-up shared by every store: one connection per operation, the durability
// baseline applied on open, and a transaction helper that commits on success and rolls back on
// any exception. Values always go through bound parameters.
//
// Thread-safety: a Database object belongs to the thread that opened it; SQLite's own locking
// (WAL, 5000 ms busy timeout) serialises writers across connections.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace varnok::db {

inline constexpr int APPLICATION_ID = 0x56524E21;
inline constexpr int BUSY_TIMEOUT_MS = 5000;

// Opens `path` (creating its directory), applies journal_mode WAL, synchronous NORMAL,
// fullfsync, checkpoint_fullfsync, busy timeout, foreign keys and the application id.
std::unique_ptr<SQLite::Database> open_database(const std::filesystem::path& path);

// Runs `body` inside one transaction: BEGIN IMMEDIATE when `write` (so that a read-then-write
// check cannot interleave with another writer), plain BEGIN otherwise.
template <class F>
auto in_transaction(SQLite::Database& db, bool write, F&& body) -> decltype(body()) {
  db.exec(write ? "BEGIN IMMEDIATE" : "BEGIN");
  try {
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      db.exec("COMMIT");
    } else {
      auto result = body();
      db.exec("COMMIT");
      return result;
    }
  } catch (...) {
    try {
      db.exec("ROLLBACK");
    } catch (...) {
      // the original failure is the one worth reporting
    }
    throw;
  }
}

}  // namespace varnok::db
