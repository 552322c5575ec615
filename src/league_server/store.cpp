/*
 * Keeps profiles and uploaded seasons in one SQLite file and works out world ranks from the
 * points. Each public Store method takes the mutex for its whole length, so that its statements
 * run as a unit on the one shared connection. Impl's helpers expect that lock to be held already,
 * and each SQL statement runs through a Statement that binds its values and frees itself. SQLite
 * errors surface as std::runtime_error, while an unknown profile is an ordinary result: false or
 * an empty optional.
 */
#include "league_server/store.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <variant>

namespace league_server {
namespace {

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 5000;
// Stored race results are joined by the separator of the reply's race list, which no valid result holds.
constexpr std::string_view kResultSeparator = "<#>";

// Runs at each opening, hence IF NOT EXISTS. AUTOINCREMENT never hands out an id twice and counts
// upwards, which lets the season teams query take the highest season id as the latest upload.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS profiles (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  handle TEXT NOT NULL,
  logo INTEGER NOT NULL,
  points INTEGER NOT NULL DEFAULT 0,
  created TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE TABLE IF NOT EXISTS seasons (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  profile_id INTEGER NOT NULL REFERENCES profiles(id),
  season INTEGER NOT NULL,
  league INTEGER NOT NULL,
  best_feet INTEGER NOT NULL,
  truck_class INTEGER NOT NULL,
  truck_index INTEGER NOT NULL,
  handle TEXT NOT NULL,
  logo INTEGER NOT NULL,
  results TEXT NOT NULL,
  uploaded TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX IF NOT EXISTS seasons_by_league ON seasons (league, profile_id, id);
CREATE INDEX IF NOT EXISTS profiles_by_points ON profiles (points);
)sql";

// The nearest in rank first; the caller turns them round.
constexpr const char* kSeasonTeamsQuery = R"sql(
WITH ranked AS (
  SELECT id, handle, logo, RANK() OVER (ORDER BY points DESC) AS world_rank FROM profiles
), latest AS (
  SELECT profile_id, MAX(id) AS season_id FROM seasons WHERE league = ?1 AND profile_id <> ?2 GROUP BY profile_id
)
SELECT r.id, r.handle, r.logo, r.world_rank, s.truck_class, s.truck_index, s.results
FROM latest l JOIN seasons s ON s.id = l.season_id JOIN ranked r ON r.id = l.profile_id
ORDER BY ABS(r.world_rank - ?3), r.world_rank DESC, r.id
LIMIT ?4
)sql";

using Value = std::variant<long long, std::string_view>;

std::string JoinResults(const std::array<std::string, kRaces>& results) {
  std::string joined;
  for (const auto& result : results) {
    // The test for an empty text tells the first result from the rest. That holds because a valid
    // result is never empty: it has at least a number and a ":".
    if (!joined.empty()) joined += kResultSeparator;
    joined += result;
  }
  return joined;
}

std::array<std::string, kRaces> SplitResults(std::string_view joined) {
  std::array<std::string, kRaces> results;
  for (auto& result : results) {
    size_t at = joined.find(kResultSeparator);
    result = joined.substr(0, at);
    // After the last piece nothing is left, so a text with fewer than kRaces pieces leaves the
    // remaining results empty.
    joined = at == std::string_view::npos ? std::string_view() : joined.substr(at + kResultSeparator.size());
  }
  return results;
}

// One prepared statement for a single run: the constructor compiles it and binds the values in
// order, Step runs it, and the destructor frees it. Values are bound and never pasted into the
// SQL, so a quote in a handle stays plain text.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql, std::initializer_list<Value> values) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) Fail();
    // SQLite numbers parameters from 1, to match ?1, ?2 and so on, but result columns from 0.
    int index = 1;
    for (const Value& value : values) Bind(index++, value);
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // True while there is a row to read.
  bool Step() {
    int rc = sqlite3_step(statement_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail();
    return rc == SQLITE_ROW;
  }
  long long Integer(int column) const { return sqlite3_column_int64(statement_, column); }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // The size is asked for after the text, as SQLite may convert the value when it fetches the
    // text. A NULL column reads as an empty string.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
  }

 private:
  void Bind(int index, const Value& value) {
    // SQLITE_TRANSIENT has SQLite copy the text at once, so the string behind the view needn't
    // outlive this call.
    int rc = std::holds_alternative<long long>(value)
                 ? sqlite3_bind_int64(statement_, index, std::get<long long>(value))
                 : sqlite3_bind_text(statement_, index, std::get<std::string_view>(value).data(),
                                     static_cast<int>(std::get<std::string_view>(value).size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail();
  }
  [[noreturn]] void Fail() const { throw std::runtime_error(std::string("league tables: ") + sqlite3_errmsg(db_)); }

  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

// The mutex doesn't nest, so a Store method that holds it calls Impl's WorldRank; calling Store's
// own WorldRank would lock a second time and hang.
struct Store::Impl {
  std::mutex mutex;
  sqlite3* db = nullptr;

  ~Impl() { sqlite3_close(db); }

  void Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      // The message is SQLite's own allocation, so it is copied before being freed.
      std::string message = error ? error : "unknown error";
      sqlite3_free(error);
      throw std::runtime_error("league tables: " + message);
    }
  }

  bool HasProfile(long long id) {
    Statement query(db, "SELECT 1 FROM profiles WHERE id = ?1", {id});
    return query.Step();
  }

  // Ranks as RANK() does in the season teams query: points of 50, 40, 40 and 10 give ranks 1, 2, 2
  // and 4. The two have to agree, because that query measures distances from the rank found here.
  std::optional<long long> WorldRank(long long id) {
    Statement query(
        db, "SELECT 1 + (SELECT COUNT(*) FROM profiles WHERE points > p.points) FROM profiles p WHERE id = ?1", {id});
    if (!query.Step()) return std::nullopt;
    return query.Integer(0);
  }
};

Store::Store(const std::filesystem::path& file) : impl_(std::make_unique<Impl>()) {
  // SQLite can hand back a connection even when opening fails. impl_ is already built by then, so
  // its destructor closes it as the exception leaves.
  if (sqlite3_open_v2(file.c_str(), &impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    throw std::runtime_error("league tables: can't open " + file.string());
  }
  sqlite3_busy_timeout(impl_->db, kBusyTimeoutMs);
  // SQLite leaves foreign keys unchecked unless each connection asks for them. FULL makes a commit
  // wait until it is on disk, so an answered upload survives a power cut.
  impl_->Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
  impl_->Execute(kSchema);
  impl_->Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
}

Store::~Store() = default;

long long Store::AddProfile(const std::string& handle, int logo) {
  std::lock_guard lock(impl_->mutex);
  Statement insert(impl_->db, "INSERT INTO profiles (handle, logo) VALUES (?1, ?2)", {handle, logo});
  insert.Step();
  // The last row id belongs to the connection, which all threads share; the lock keeps another
  // insert from coming between.
  return sqlite3_last_insert_rowid(impl_->db);
}

bool Store::AddSeason(const SeasonUpload& s) {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->HasProfile(s.profile_id)) return false;
  std::string results = JoinResults(s.results);
  // IMMEDIATE takes the write lock here, so a wait for another process, up to the busy timeout,
  // comes before any change. The season and the profile's new handle and logo are then stored
  // together or not at all.
  impl_->Execute("BEGIN IMMEDIATE");
  try {
    // The Statement is a temporary, freed at the end of the line, so it is finished before COMMIT.
    Statement(impl_->db,
              "INSERT INTO seasons (profile_id, season, league, best_feet, truck_class, truck_index, handle, logo, "
              "results) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
              {s.profile_id, s.season, s.league, s.best_feet, s.truck_class, s.truck_index, s.handle, s.logo, results})
        .Step();
    Statement(impl_->db, "UPDATE profiles SET handle = ?1, logo = ?2 WHERE id = ?3", {s.handle, s.logo, s.profile_id})
        .Step();
    impl_->Execute("COMMIT");
  } catch (...) {
    // Without this the transaction would stay open, and the next BEGIN on this connection would
    // fail.
    impl_->Execute("ROLLBACK");
    throw;
  }
  return true;
}

std::optional<long long> Store::SetPoints(long long profile_id, long long points) {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->HasProfile(profile_id)) return std::nullopt;
  Statement(impl_->db, "UPDATE profiles SET points = ?1 WHERE id = ?2", {points, profile_id}).Step();
  // Read under the same lock, so no other request through this Store can change the points in
  // between.
  return impl_->WorldRank(profile_id);
}

std::optional<long long> Store::WorldRank(long long profile_id) {
  std::lock_guard lock(impl_->mutex);
  return impl_->WorldRank(profile_id);
}

std::optional<std::vector<TeamRecord>> Store::SeasonTeams(long long profile_id, int league, size_t limit) {
  std::lock_guard lock(impl_->mutex);
  auto own_rank = impl_->WorldRank(profile_id);
  if (!own_rank) return std::nullopt;
  // Takes each other player's latest season in this league, nearest in rank first. With an own
  // rank of 10, a limit of 3 and others at 8, 11, 12 and 13, it returns 11, 12 and 8: the tie
  // between 12 and 8 goes to the larger number, and 13 is cut.
  Statement query(impl_->db, kSeasonTeamsQuery, {league, profile_id, *own_rank, static_cast<long long>(limit)});
  std::vector<TeamRecord> teams;
  while (query.Step()) {
    teams.push_back({.profile_id = query.Integer(0),
                     .handle = query.Text(1),
                     .logo = static_cast<int>(query.Integer(2)),
                     .world_rank = query.Integer(3),
                     .truck_class = static_cast<int>(query.Integer(4)),
                     .truck_index = static_cast<int>(query.Integer(5)),
                     .results = SplitResults(query.Text(6))});
  }
  // Puts the worst rank first, so 11, 12 and 8 become 12, 11 and 8. Sorting has to follow the
  // query's limit, which needs the nearest first. Equal ranks go by profile id, which keeps the
  // order the same from one request to the next.
  std::sort(teams.begin(), teams.end(), [](const TeamRecord& a, const TeamRecord& b) {
    return a.world_rank != b.world_rank ? a.world_rank > b.world_rank : a.profile_id < b.profile_id;
  });
  return teams;
}

}  // namespace league_server
