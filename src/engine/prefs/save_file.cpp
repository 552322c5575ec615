/*
 * Opening a save file checks it, reads all its values into memory, turns on the write-ahead log
 * and prepares the statements that later writes reuse. The helpers used on the way throw
 * Unreadable when the contents are at fault; the constructor catches it, moves the file aside and
 * opens a new one, once. A file that can't be opened at all raises std::runtime_error instead and
 * is left where it is. After that, Write runs each batch as a single transaction and reports
 * errors by its return value.
 */
#include "engine/prefs/save_file.h"

#include <sqlite3.h>

#include <climits>
#include <stdexcept>
#include <system_error>

#include "engine/base/log.h"

namespace engine {
namespace {

// Kept in the file's user_version, so that a file of another layout is known for what it is.
constexpr int kLayoutVersion = 1;
// Any column type: SQLite keeps each value as the integer, real or text that it was given.
constexpr const char* kCreateLayout =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = 1;";
// A kill loses nothing that was committed; a power cut may lose the last commits, never a whole frame's consistency.
constexpr const char* kJournal = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;";
// How long SQLite keeps trying when another connection has the database locked, before the call
// fails as busy.
constexpr int kBusyWaitMs = 2000;

// Not derived from std::exception, so a handler for that type would miss it. It must not leave the
// SaveFile constructor, which turns a second one into std::runtime_error.
struct Unreadable {
  std::string reason;
};

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The _v2 close puts off the real closing while statements are still alive, where plain
// sqlite3_close would refuse.
struct DatabaseDeleter {
  void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

std::string ErrorOf(sqlite3* database) {
  return sqlite3_errmsg(database);
}

Database OpenDatabase(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int result = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands back a handle even when opening fails, and it must be closed too, so it
  // is owned before the result is looked at. The handle is null only when there was no memory for
  // it.
  Database database{raw};
  if (result != SQLITE_OK) {
    throw std::runtime_error("can't open the saved progress in " + file.string() + ": " +
                             (raw != nullptr ? ErrorOf(raw) : sqlite3_errstr(result)));
  }
  sqlite3_busy_timeout(raw, kBusyWaitMs);
  return database;
}

// Compiles only the first statement in `sql`; text with several has to go through Execute. The
// persistent flag tells SQLite that the statement will be kept and reused.
Statement Prepare(sqlite3* database, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
    throw Unreadable{ErrorOf(database)};
  }
  return Statement{raw};
}

void Execute(sqlite3* database, const char* sql) {
  if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw Unreadable{ErrorOf(database)};
}

// The first column of the first row of a query, as text.
std::string QueryText(sqlite3* database, const char* sql) {
  const Statement statement = Prepare(database, sql);
  const int result = sqlite3_step(statement.get());
  if (result == SQLITE_DONE) return "";
  if (result != SQLITE_ROW) throw Unreadable{ErrorOf(database)};
  // The text belongs to the statement and dies with it, so it is copied into the returned string
  // before the statement is finalized. A NULL column gives an empty string, as does a query
  // without rows.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  return text != nullptr ? text : "";
}

// Maps SQLite's storage classes back to the variant; a blob, a NULL or an integer outside int's
// range, such as 3000000000, gives nothing. Floats were widened to double when written, so
// narrowing them here returns the same number.
std::optional<Prefs::Value> ColumnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(statement, column);
      if (value < INT_MIN || value > INT_MAX) return std::nullopt;
      return static_cast<int>(value);
    }
    case SQLITE_FLOAT:
      return static_cast<float>(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
      // The length comes from SQLite, so a string with a zero byte inside is read whole. The text
      // is asked for before its size, as the size is that of the text just fetched.
      return std::string{reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                         static_cast<size_t>(sqlite3_column_bytes(statement, column))};
    default:
      return std::nullopt;
  }
}

PrefsValues ReadValues(sqlite3* database) {
  PrefsValues values;
  const Statement statement = Prepare(database, "SELECT key, value FROM prefs");
  int result;
  while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    std::optional<Prefs::Value> value = ColumnValue(statement.get(), 1);
    // Only the copy in memory goes without the value: the row stays in the file until the key is
    // set again.
    if (key == nullptr || !value) {
      log::Warning("saved progress: skipped a value that is not an int, a float or a string");
      continue;
    }
    values.emplace(key, std::move(*value));
  }
  // The loop also ends on an error; without this test a partly read file would pass for a complete
  // one.
  if (result != SQLITE_DONE) throw Unreadable{ErrorOf(database)};
  return values;
}

// Reads the whole file, or throws Unreadable. A file with nothing in it is given the layout.
PrefsValues Load(sqlite3* database) {
  // SQLite opens a file without reading it, so one that is no database at all first fails here.
  if (QueryText(database, "SELECT count(*) FROM sqlite_schema") == "0") {
    Execute(database, kCreateLayout);
    return {};
  }
  // Compared as text, "1" with "1". A database that never set its user_version reports 0 and is
  // refused.
  if (QueryText(database, "PRAGMA user_version") != std::to_string(kLayoutVersion)) {
    throw Unreadable{"it was written in another layout"};
  }
  const std::string check = QueryText(database, "PRAGMA quick_check");
  // The check lists every fault it finds; the first tells enough.
  if (check != "ok") throw Unreadable{"it is damaged: " + check.substr(0, check.find('\n'))};
  return ReadValues(database);
}

// The first free name of the form "progress.db.unreadable", "progress.db.unreadable-2", ...
std::filesystem::path AsideName(const std::filesystem::path& file) {
  const std::string base = file.string() + ".unreadable";
  std::filesystem::path aside = base;
  for (int number = 2; std::filesystem::exists(aside); ++number) aside = base + "-" + std::to_string(number);
  return aside;
}

// Moves the file, and the log of writes that goes with it, out of the way. Nothing is deleted but SQLite's index of
// that log, which it builds again.
std::filesystem::path SetAside(const std::filesystem::path& file) {
  // The connection to the file must be closed before this is called. A failed rename of the file
  // itself throws and ends the opening, while trouble with the two side files is ignored.
  std::filesystem::path aside = AsideName(file);
  std::filesystem::rename(file, aside);
  std::error_code ignored;
  const std::filesystem::path log_of_writes = file.string() + "-wal";
  // The log keeps the moved file's name plus "-wal", which is where SQLite looks for it, so the
  // pair can still be opened together.
  if (std::filesystem::exists(log_of_writes)) std::filesystem::rename(log_of_writes, aside.string() + "-wal", ignored);
  std::filesystem::remove(file.string() + "-shm", ignored);
  return aside;
}

}  // namespace

// The statements are declared after the database, so they are finalized before it is closed.
struct SaveFile::Connection {
  Database database;
  Statement begin, commit, rollback, upsert, erase;

  void Prepare() {
    sqlite3* raw = database.get();
    // IMMEDIATE takes the write lock at once, so a locked database fails here and not halfway
    // through the changes.
    begin = engine::Prepare(raw, "BEGIN IMMEDIATE");
    commit = engine::Prepare(raw, "COMMIT");
    rollback = engine::Prepare(raw, "ROLLBACK");
    upsert = engine::Prepare(raw, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    erase = engine::Prepare(raw, "DELETE FROM prefs WHERE key = ?1");
  }

  // Resets the statement whether or not it succeeded, so that it can be run again.
  bool Run(const Statement& statement) {
    const int result = sqlite3_step(statement.get());
    sqlite3_reset(statement.get());
    return result == SQLITE_DONE || result == SQLITE_ROW;
  }

  bool Apply(const std::string& key, const std::optional<Prefs::Value>& value) {
    sqlite3_stmt* statement = value ? upsert.get() : erase.get();
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying them. They must outlive
    // the step, and the bindings are cleared afterwards so that no pointer to them stays behind.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      std::visit([statement](const auto& held) { Bind(statement, held); }, *value);
    }
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // Deleting a key that has no row also ends in SQLITE_DONE, so it counts as success.
    return result == SQLITE_DONE;
  }

  static void Bind(sqlite3_stmt* statement, int value) { sqlite3_bind_int(statement, 2, value); }
  static void Bind(sqlite3_stmt* statement, float value) { sqlite3_bind_double(statement, 2, value); }
  static void Bind(sqlite3_stmt* statement, const std::string& value) {
    sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  }
};

SaveFile::SaveFile(const std::filesystem::path& file) : connection_(std::make_unique<Connection>()) {
  std::error_code ignored;
  // An error here is not lost: if the directory is missing, opening the file fails next and
  // reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  try {
    Open(file);
  } catch (const Unreadable& unreadable) {
    // Replacing the connection closes the unreadable database before its files are moved.
    connection_ = std::make_unique<Connection>();
    const std::filesystem::path aside = SetAside(file);
    log::Error("the saved progress in {} can't be read ({}); it was moved to {}, and the game starts afresh",
               file.string(), unreadable.reason, aside.string());
    try {
      Open(file);
    } catch (const Unreadable& again) {
      throw std::runtime_error("can't begin new saved progress in " + file.string() + ": " + again.reason);
    }
  }
}

// The order matters. Load comes before the journal mode, which is stored in the file, so a file
// that is refused is not switched to it. The statements come last because they need the table,
// which Load creates in an empty file.
void SaveFile::Open(const std::filesystem::path& file) {
  connection_->database = OpenDatabase(file);
  loaded_ = Load(connection_->database.get());
  Execute(connection_->database.get(), kJournal);
  connection_->Prepare();
}

// Defined here because destroying the unique_ptr needs the complete Connection type.
SaveFile::~SaveFile() = default;

std::optional<std::string> SaveFile::Write(const PrefsChanges& changes) {
  Connection& connection = *connection_;
  if (!connection.Run(connection.begin)) return ErrorOf(connection.database.get());
  for (const auto& [key, value] : changes) {
    if (!connection.Apply(key, value)) {
      // Read before the rollback, which would replace the message with its own result.
      std::string error = ErrorOf(connection.database.get());
      connection.Run(connection.rollback);
      return error;
    }
  }
  if (!connection.Run(connection.commit)) {
    std::string error = ErrorOf(connection.database.get());
    // A failed COMMIT may leave the transaction open, as when the database is busy, or SQLite may
    // have rolled it back already. Autocommit is off only while one is open; left so, it would
    // make the next BEGIN fail.
    if (!sqlite3_get_autocommit(connection.database.get())) connection.Run(connection.rollback);
    return error;
  }
  return std::nullopt;
}

}  // namespace engine
