#include "db/database.h"

namespace varnok::db {

std::unique_ptr<SQLite::Database> open_database(const std::filesystem::path& path) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  auto db = std::make_unique<SQLite::Database>(path.string(),
                                               SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // The busy wait goes first: switching to WAL reads the database header, and a connection opened
  // while another one writes or checkpoints would otherwise fail at once with "database is locked".
  db->setBusyTimeout(BUSY_TIMEOUT_MS);
  db->exec("PRAGMA journal_mode=WAL");
  db->exec("PRAGMA synchronous=NORMAL");
  db->exec("PRAGMA fullfsync=ON");
  db->exec("PRAGMA checkpoint_fullfsync=ON");
  db->exec("PRAGMA foreign_keys=ON");
  // Writing the header takes the write lock; skip it when the id is already stamped.
  if (db->execAndGet("PRAGMA application_id").getInt() != APPLICATION_ID) {
    db->exec("PRAGMA application_id=" + std::to_string(APPLICATION_ID));
  }
  return db;
}

}  // namespace varnok::db
