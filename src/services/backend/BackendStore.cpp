/*
 * Keeps accounts, player and title data, inventories, currencies, statistics and leaderboards in
 * one SQLite file, and reports a refused request by throwing. A typical change checks its
 * arguments, opens a `Transaction`, confirms the account with `RequirePlayer`, runs its statements
 * and commits; an exception before the commit undoes the whole request. No timer runs here:
 * overdue leaderboard resets are applied when a request reaches `CurrentVersion`, so some reads
 * also write. Opening a store also prepares the schema and checks the file, and a damaged file is
 * reported with an identity that `SetAside` uses to move that very file away.
 */
#include "services/backend/BackendStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/SystemRandom.h"
#include "services/backend/Passwords.h"

using Json = nlohmann::ordered_json;

namespace {

// Runs at each opening, so every statement must be harmless on a file that already has its tables.
// The UNIQUE identifier columns of `players` accept any number of NULLs, which is why an account
// without, say, a device id stores NULL and not an empty text. `statistics` has the version in its
// key, so a reset starts a new set of rows and leaves the old ones in place. No table refers to
// another by a foreign key; the code keeps them in step.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id TEXT PRIMARY KEY, created REAL NOT NULL, display_name TEXT,
  custom_id TEXT UNIQUE, device_id TEXT UNIQUE, device_os TEXT, device_model TEXT, game_service_id TEXT UNIQUE,
  email TEXT UNIQUE, username TEXT UNIQUE COLLATE NOCASE, password_hash TEXT, contact_email TEXT, push_token TEXT,
  team INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS player_data(
  player TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, public INTEGER NOT NULL, updated REAL NOT NULL,
  PRIMARY KEY(player, key));
CREATE TABLE IF NOT EXISTS title_data(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS catalog_items(
  catalog TEXT NOT NULL, item_id TEXT NOT NULL, display_name TEXT NOT NULL, custom_data TEXT NOT NULL,
  item_class TEXT NOT NULL DEFAULT '', UNIQUE(catalog, item_id));
CREATE TABLE IF NOT EXISTS items(
  instance_id TEXT PRIMARY KEY, player TEXT NOT NULL, item_id TEXT NOT NULL, uses INTEGER, custom_data TEXT NOT NULL,
  annotation TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS currencies(
  player TEXT NOT NULL, code TEXT NOT NULL, amount INTEGER NOT NULL, PRIMARY KEY(player, code));
CREATE TABLE IF NOT EXISTS leaderboards(
  name TEXT PRIMARY KEY, version INTEGER NOT NULL, period REAL NOT NULL, next_reset REAL NOT NULL);
CREATE TABLE IF NOT EXISTS statistics(
  player TEXT NOT NULL, name TEXT NOT NULL, version INTEGER NOT NULL, value INTEGER NOT NULL, updated REAL NOT NULL,
  PRIMARY KEY(player, name, version));
CREATE TABLE IF NOT EXISTS segments(id TEXT PRIMARY KEY, name TEXT NOT NULL, everyone INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS segment_members(segment TEXT NOT NULL, player TEXT NOT NULL, PRIMARY KEY(segment, player));
CREATE TABLE IF NOT EXISTS team_contest(
  id INTEGER PRIMARY KEY CHECK(id = 1), contributions TEXT NOT NULL, totals TEXT NOT NULL, selection TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS backend_data(
  player TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, updated REAL NOT NULL, PRIMARY KEY(player, key));
)sql";

/// Player data that the backend sets and clients only read. A cloud script trusts these, so no client may forge one.
constexpr std::string_view BACKEND_KEYS[] = {"linked_playfab", "discord_link_code"};

/// How many ended contests the title data remembers.
constexpr size_t HISTORY_KEPT = 40;

/// Files of older stores kept the backend's keys among the clients' data, where any client could have written them.
constexpr const char* FORGET_UNTRUSTED_KEYS = "DELETE FROM player_data WHERE key = ?";

/// How long a second copy of the game may hold the file before a request gives up.
constexpr int BUSY_TIMEOUT_MS = 10'000;

// Thrown inside a request, this unwinds through the open `Transaction`, whose destructor rolls the
// changes back.
[[noreturn]] void Refuse(int code, const std::string& message) { throw BackendFailure(code, message); }

/// The storage's last failure as a refusal; a file that is no database, or is damaged inside, as `BackendDamaged`.
[[noreturn]] void RefuseStorage(sqlite3* db) {
  // Text and code belong to the connection's latest call, so both are taken before anything else
  // uses the handle.
  const std::string message = std::string("storage: ") + sqlite3_errmsg(db);
  // An extended result code carries its primary code in the low byte: 267, a kind of corruption,
  // gives 267 & 0xff = 11, which is SQLITE_CORRUPT.
  const int code = sqlite3_errcode(db) & 0xff;
  if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) throw BackendDamaged(message);
  Refuse(BackendCode::InternalError, message);
}

/// One prepared statement; values are bound as parameters, never spliced into the text.
class Statement {
 public:
  // When preparing fails, the constructor throws and the destructor does not run; SQLite leaves no
  // statement behind in that case.
  Statement(sqlite3* db, const char* sql) : db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // The fold runs left to right and SQLite numbers its parameters from 1, so `BindAll(player,
  // key)` gives `player` to the first "?" and `key` to the second. The order of the arguments must
  // follow the order in the SQL text.
  template <class... Values>
  Statement& BindAll(const Values&... values) {
    int index = 0;
    (Bind(++index, values), ...);
    return *this;
  }

  /// True while there is a row to read.
  bool Step() {
    // A statement without result rows does its work in the first call and returns false. Any
    // result other than a row or the end throws, including a lock that outlasted the busy timeout.
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) Fail();
    return false;
  }

  // NULL reads as empty text; a caller that must tell the two apart asks `IsNull` first.
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The length is asked for after the text, so that it counts the bytes of the UTF-8 form just
    // produced, and text with a zero byte inside keeps its full length.
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
  }
  // SQLite converts NULL to 0 here.
  int64_t Integer(int column) const { return sqlite3_column_int64(statement, column); }
  double Real(int column) const { return sqlite3_column_double(statement, column); }
  bool IsNull(int column) const { return sqlite3_column_type(statement, column) == SQLITE_NULL; }

 private:
  // SQLITE_TRANSIENT makes SQLite copy the text at once. Without the copy, a temporary such as
  // `Lower(email)` would be gone by the time `Step` reads it.
  void Bind(int index, std::string_view text) {
    Check(sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  }
  void Bind(int index, const std::string& text) { Bind(index, std::string_view(text)); }
  // A string literal needs this overload: the built-in conversion from pointer to bool outranks
  // the one to `std::string_view`, so the literal would otherwise be bound as 1.
  void Bind(int index, const char* text) { Bind(index, std::string_view(text)); }
  void Bind(int index, int value) { Check(sqlite3_bind_int64(statement, index, value)); }
  void Bind(int index, int64_t value) { Check(sqlite3_bind_int64(statement, index, value)); }
  void Bind(int index, double value) { Check(sqlite3_bind_double(statement, index, value)); }
  // Stored as 1 or 0, the form that queries such as `everyone = 1` compare with.
  void Bind(int index, bool value) { Check(sqlite3_bind_int(statement, index, value ? 1 : 0)); }
  void Bind(int index, std::nullptr_t) { Check(sqlite3_bind_null(statement, index)); }
  // An empty optional becomes NULL, which is how an item granted without a count of uses is
  // stored.
  void Bind(int index, const std::optional<int>& value) {
    if (value) {
      Bind(index, *value);
    } else {
      Bind(index, nullptr);
    }
  }

  void Check(int result) {
    if (result != SQLITE_OK) Fail();
  }
  [[noreturn]] void Fail() { RefuseStorage(db); }

  sqlite3* db;
  sqlite3_stmt* statement = nullptr;
};

std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

/// A plain check of the shape of an address: one "@", something before it, and a dotted domain after it.
bool LooksLikeEmail(std::string_view email) {
  const size_t at = email.find('@');
  if (at == 0 || at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos) return false;
  if (std::ranges::any_of(email, [](unsigned char c) { return std::isspace(c); })) return false;
  const std::string_view domain = email.substr(at + 1);
  const size_t dot = domain.rfind('.');
  return dot != std::string_view::npos && dot > 0 && dot + 3 <= domain.size();
}

// Parsing runs without exceptions, so broken JSON yields a discarded value, which is no object and
// gives an empty map. A value that is not a string is kept as its JSON text: {"a": 1, "b": "x"}
// becomes a = "1" and b = "x".
OrderedMap<std::string, std::string> ParseTextMap(const std::string& json) {
  OrderedMap<std::string, std::string> map;
  const Json parsed = Json::parse(json, nullptr, false);
  if (!parsed.is_object()) return map;
  for (const auto& [key, value] : parsed.items())
    map.insert_or_assign(key, value.is_string() ? value.get<std::string>() : value.dump());
  return map;
}

}  // namespace

// Owns the connection and holds the steps that several requests share. None of these methods opens
// a `Transaction` itself, because SQLite refuses a BEGIN inside another; a caller that needs
// several steps to succeed or fail together opens one around them.
struct BackendStore::Database {
  sqlite3* db = nullptr;

  // Also runs when the constructor of `BackendStore` throws, since the member already exists by
  // then. Closing a null handle does nothing, and a handle from a failed open still has to be
  // closed.
  ~Database() { sqlite3_close(db); }

  // Runs one statement to its end and drops any rows it returns. Outside a transaction the
  // statement commits by itself.
  template <class... Values>
  void Run(const char* sql, const Values&... values) {
    Statement statement(db, sql);
    statement.BindAll(values...);
    while (statement.Step()) {
    }
  }

  /// Writes hold the file from their start, so that two game copies never interleave inside one request.
  class Transaction {
   public:
    // If BEGIN fails, the object was never completed, so its destructor does not run and no
    // ROLLBACK is sent.
    explicit Transaction(Database& database) : database(database) { database.Run("BEGIN IMMEDIATE"); }
    ~Transaction() {
      // Goes straight to `sqlite3_exec` and ignores the result, because `Run` can throw, and
      // throwing from a destructor during unwinding would end the program.
      if (!committed) sqlite3_exec(database.db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
      // The flag is set only after COMMIT has succeeded; if it throws, the destructor still rolls
      // back.
      database.Run("COMMIT");
      committed = true;
    }

   private:
    Database& database;
    bool committed = false;
  };

  bool Exists(const char* sql, const std::string& value) {
    Statement statement(db, sql);
    statement.BindAll(value);
    return statement.Step();
  }

  // Tells apart a caller with no login from one whose account has since been removed, for example
  // by `DeleteAccount` while the login was still held.
  void RequirePlayer(const std::string& player) {
    if (player.empty()) Refuse(BackendCode::NotAuthenticated, "this request needs a login");
    if (!Exists("SELECT 1 FROM players WHERE id = ?", player)) {
      Refuse(BackendCode::InvalidLoginTicket, "the logged-in account no longer exists");
    }
  }

  /// Files made before a column was added get it, empty, so that they keep working. Another copy of the game may add
  /// it at the same moment, so only a column still missing afterwards is a failure.
  void AddMissingColumns() {
    // Called twice, before and after the change, because the answer afterwards decides success and
    // not the result of ALTER TABLE.
    const auto hasClass = [this] {
      return Exists("SELECT 1 FROM pragma_table_info('catalog_items') WHERE name = ?", "item_class");
    };
    if (hasClass()) return;
    // SQLite adds a NOT NULL column to a table with rows only when the column has a default that
    // is not NULL, so the empty default is required.
    sqlite3_exec(db, "ALTER TABLE catalog_items ADD COLUMN item_class TEXT NOT NULL DEFAULT ''", nullptr, nullptr,
                 nullptr);
    if (!hasClass()) Refuse(BackendCode::InternalError, std::string("storage: ") + sqlite3_errmsg(db));
  }

  /// The player holding a value in a column of identifiers, or empty.
  std::string Owner(const char* sql, const std::string& value) {
    Statement statement(db, sql);
    statement.BindAll(value);
    return statement.Step() ? statement.Text(0) : std::string();
  }

  // Creates a bare account: no identifiers, no names, and team 0 from the column's default.
  // Callers attach an identifier or a team within the same transaction, so a failure there leaves
  // no account that nobody can log in to.
  std::string NewPlayer() {
    std::string id;
    do {
      // A drawn id that is already taken is drawn again.
      id = SystemRandom::Hex(8, true);
    } while (Exists("SELECT 1 FROM players WHERE id = ?", id));
    Run("INSERT INTO players(id, created) VALUES(?, ?)", id, Clock::Utc());
    return id;
  }

  /// The statistics of the team contest, when the title runs one.
  std::optional<BackendStore::ContestBoards> Contest() {
    Statement read(db, "SELECT contributions, totals, selection FROM team_contest WHERE id = 1");
    if (!read.Step()) return std::nullopt;
    return BackendStore::ContestBoards{
        .contributions = read.Text(0), .totals = read.Text(1), .selection = read.Text(2)};
  }

  /// Ends the contest's period once it is over: both of its leaderboards move to the next version together, and the
  /// title data names the teams' standing at the end and the winner, the team with the highest total above 0.
  void AdvanceContest(const BackendStore::ContestBoards& contest) {
    // The contributions board alone decides whether the period is over; the other two boards take
    // their version and time from it. Without its row there is nothing to advance.
    Statement read(db, "SELECT version, period, next_reset FROM leaderboards WHERE name = ?");
    read.BindAll(contest.contributions);
    if (!read.Step()) return;
    const int64_t version = read.Integer(0);
    const double period = read.Real(1);
    const double nextReset = read.Real(2);
    const double now = Clock::Utc();
    // A period of 0 or less means that the contest never ends. The moment `nextReset` itself
    // already counts as over.
    if (period <= 0 || now < nextReset) return;
    // Counts every period missed, so that one step brings the contest up to date. With a period of
    // 86400, `nextReset` at 1000 and now at 217000, 216000 / 86400 = 2.5 is cut to 2, plus 1 is 3:
    // the version rises by 3 and the next end is 1000 + 3 * 86400 = 260200, which lies ahead.
    const auto periods = static_cast<int64_t>((now - nextReset) / period) + 1;
    const double followingReset = nextReset + static_cast<double>(periods) * period;
    // Each player picks a team for each day: the picks move on with the totals.
    for (const std::string& board : {contest.contributions, contest.totals, contest.selection}) {
      // An insert that turns into an update, so a board without a row gets one here, and boards
      // whose versions had drifted apart are level again.
      Run("INSERT INTO leaderboards(name, version, period, next_reset) VALUES(?, ?, ?, ?) "
          "ON CONFLICT(name) DO UPDATE SET version = excluded.version, period = excluded.period, "
          "next_reset = excluded.next_reset",
          board, version + periods, period, followingReset);
    }
    Json teams = Json::array();
    int64_t winner = 0, best = 0;
    // The LEFT JOIN keeps a team that has no total for this version and COALESCE scores it 0, so
    // the summary lists every account that has a team number.
    Statement standing(db,
                       "SELECT p.team, COALESCE(s.value, 0) FROM players p LEFT JOIN statistics s ON s.player = p.id "
                       "AND s.name = ? AND s.version = ? WHERE p.team > 0 ORDER BY p.team");
    // Binds the version that has just ended. The boards have already moved on, and asking for
    // their current version would find the new, empty period.
    standing.BindAll(contest.totals, version);
    while (standing.Step()) {
      const int64_t team = standing.Integer(0), score = standing.Integer(1);
      teams.push_back(
          {{"teamID", team}, {"teamScore", score}, {"timeStampSelected", 0}, {"leaderboardVersion", version}});
      // The comparison is strict and the rows come in team order, so a tie goes to the lower
      // number: with 50 for team 1 and 50 for team 2, team 1 wins. If no team is above 0, `winner`
      // stays 0.
      if (score > best) best = score, winner = team;
    }
    const Json summary = {{"leaderboardVersion", version},
                          {"winningTeamId", winner},
                          {"listOfTeams", teams},
                          {"timeOfWinning", static_cast<int64_t>(nextReset)}};
    Statement history(db, "SELECT value FROM title_data WHERE key = 'teamHistoryWinnings'");
    Json root = history.Step() ? Json::parse(history.Text(0), nullptr, false) : Json::object();
    // A missing, unreadable or differently shaped history is replaced by an empty one, so bad
    // stored text cannot stop the contest. The `is_object` test comes first because the lookup by
    // name needs an object.
    if (!root.is_object() || !root["resultSummary"].is_array()) root = {{"resultSummary", Json::array()}};
    Json& summaries = root["resultSummary"];
    // `summaries` refers into `root`, so the additions and removals here are what `root.dump()`
    // writes. New results go to the end and the oldest leave from the front.
    summaries.push_back(summary);
    // A month of daily contests is more than any player waits to come back for a prize.
    while (summaries.size() > HISTORY_KEPT) summaries.erase(summaries.begin());
    Run("INSERT OR REPLACE INTO title_data(key, value) VALUES('teamHistoryWinnings', ?)", root.dump());
    // Holds just the latest result, in the same shape as one entry of the history.
    Run("INSERT OR REPLACE INTO title_data(key, value) VALUES('currentTeamStandings', ?)", summary.dump());
  }

  /// The version a statistic is kept at now, after any resets that are due.
  int CurrentVersion(const std::string& statistic) {
    // Whichever of the three contest boards is asked for, all of them advance together first and
    // the result is published. Afterwards their next reset lies ahead, so the general step below
    // leaves them alone.
    if (const auto contest = Contest(); contest && (statistic == contest->contributions ||
                                                    statistic == contest->totals || statistic == contest->selection))
      AdvanceContest(*contest);
    Statement read(db, "SELECT version, period, next_reset FROM leaderboards WHERE name = ?");
    read.BindAll(statistic);
    // A statistic without a leaderboard row is never reset and stays at version 0.
    if (!read.Step()) return 0;
    int64_t version = read.Integer(0);
    const double period = read.Real(1);
    double nextReset = read.Real(2);
    const double now = Clock::Utc();
    // Advancing the version is the whole reset: no value is deleted, but reads for the new version
    // find no rows. With version 4, period 3600, next reset 10000 and now 17200, 7200 / 3600 + 1 =
    // 3 periods have passed, giving version 7 and a next reset at 20800.
    if (period > 0 && now >= nextReset) {
      const auto periods = static_cast<int64_t>((now - nextReset) / period) + 1;
      version += periods;
      nextReset += static_cast<double>(periods) * period;
      Run("UPDATE leaderboards SET version = ?, next_reset = ? WHERE name = ?", version, nextReset, statistic);
    }
    return static_cast<int>(version);
  }

  // Empty for a statistic that has no leaderboard row or no period. It reads the stored time as it
  // is, so `CurrentVersion` has to run first if a reset may be due.
  std::optional<double> NextReset(const std::string& statistic) {
    Statement read(db, "SELECT period, next_reset FROM leaderboards WHERE name = ?");
    read.BindAll(statistic);
    if (!read.Step() || read.Real(0) <= 0) return std::nullopt;
    return read.Real(1);
  }

  /// Every entry of the current version in rank order: highest first, and the earlier of two equal values first.
  Leaderboard Ranked(const std::string& statistic) {
    // May write, through the reset and through the teams' starting rows, so both callers hold a
    // transaction around it.
    Leaderboard board;
    // The version comes before the reset time, because finding the version is what moves an
    // overdue reset time forward.
    board.version = CurrentVersion(statistic);
    board.nextReset = NextReset(statistic);
    // Every team stands on the teams' leaderboard from the start of each day, at 0 until it is given hearts.
    if (const auto contest = Contest(); contest && statistic == contest->totals) {
      // IGNORE leaves a total that already exists untouched. The `updated` value of 0 sorts a
      // starting row ahead of a row that reached the same value later.
      Run("INSERT OR IGNORE INTO statistics(player, name, version, value, updated) "
          "SELECT id, ?, ?, 0, 0 FROM players WHERE team > 0",
          statistic, board.version);
    }
    // The inner join leaves out values whose player has no account row. The player id as last sort
    // key keeps the order the same between calls when value and time are both equal, which paging
    // relies on.
    Statement read(db,
                   "SELECT s.player, COALESCE(p.display_name, p.username, ''), s.value FROM statistics s "
                   "JOIN players p ON p.id = s.player WHERE s.name = ? AND s.version = ? "
                   "ORDER BY s.value DESC, s.updated ASC, s.player ASC");
    read.BindAll(statistic, board.version);
    while (read.Step()) {
      // The position is the number of entries already listed, so ranks count from 0.
      board.entries.push_back({.playerId = read.Text(0),
                               .displayName = read.Text(1),
                               .position = static_cast<int>(board.entries.size()),
                               .value = static_cast<int>(read.Integer(2))});
    }
    return board;
  }
};

namespace {

constexpr mode_t OWNER_ONLY = 0600;

/// Makes the file, readable by its owner only, before the storage opens it: the journal files that it makes beside
/// it take the same mode. A file left by an earlier version, or its journal, is made private too where it is ours.
StoreFileIdentity PrepareFile(const std::filesystem::path& file) {
  // Without O_TRUNC an existing store keeps its contents. The mode counts only when the call
  // creates the file, which is why an existing file is checked separately below.
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, OWNER_ONLY);
  if (descriptor < 0) {
    Refuse(BackendCode::InternalError, "cannot open the backend file: " + std::string(std::strerror(errno)));
  }
  struct stat status{};
  ::fstat(descriptor, &status);
  // 077 covers all rights of the group and of others. A file with mode 0644 gives 0644 & 077 =
  // 044, so it is changed to 0600; one with 0600 gives 0 and is left alone.
  if ((status.st_mode & 077) != 0) ::fchmod(descriptor, OWNER_ONLY);
  ::close(descriptor);
  // The results are ignored because the journals often do not exist yet.
  for (const char* journal : {"-wal", "-shm"}) ::chmod((file.string() + journal).c_str(), OWNER_ONLY);
  // Device and inode name the file itself and not its path, so a later file under the same name
  // can be told apart from this one.
  return {.device = static_cast<uint64_t>(status.st_dev), .inode = static_cast<uint64_t>(status.st_ino)};
}

/// The quick check's first finding, or empty for a sound file.
std::string FirstFinding(sqlite3* db) {
  // The argument 1 stops the check at its first problem. A sound file answers with the single row
  // "ok", which is turned into empty text here.
  Statement check(db, "PRAGMA quick_check(1)");
  const std::string finding = check.Step() ? check.Text(0) : std::string();
  return finding == "ok" ? std::string() : finding;
}

}  // namespace

// The order matters: the file is made private before SQLite touches it, the schema must exist
// before the statements that use its tables, and the content check comes before the first
// deletion.
BackendStore::BackendStore(const std::filesystem::path& file) : database(std::make_unique<Database>()) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  identity = PrepareFile(file);
  // NOMUTEX means that SQLite does not lock the connection itself, so two threads must not use one
  // store at the same time.
  if (sqlite3_open_v2(file.c_str(), &database->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    Refuse(BackendCode::InternalError, "cannot open the backend file");
  }
  // Set before the first statement, since switching the journal mode and creating tables can
  // already meet another copy's lock.
  sqlite3_busy_timeout(database->db, BUSY_TIMEOUT_MS);
  try {
    // Opening does not yet read the contents, so a file that is no database shows itself at one of
    // these first statements.
    if (sqlite3_exec(database->db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(database->db, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) {
      RefuseStorage(database->db);
    }
    if (const std::string finding = FirstFinding(database->db); !finding.empty()) {
      throw BackendDamaged("the file fails its check: " + finding);
    }
    // Runs at every opening. The trusted values are in `backend_data`, which this does not touch.
    for (const std::string_view key : BACKEND_KEYS) database->Run(FORGET_UNTRUSTED_KEYS, key);
  } catch (const BackendDamaged& damage) {
    // The code that finds the damage knows only the connection, so the identity is added here,
    // where it is known. Other failures, such as a busy file, pass unchanged and do not mark the
    // file as damaged.
    throw BackendDamaged(damage.what(), identity);
  }
  database->AddMissingColumns();
}

// Moves a damaged file into a ".corrupt" folder beside it and returns its new path, or nothing
// when the file was left where it is.
std::optional<std::filesystem::path> BackendStore::SetAside(const std::filesystem::path& file,
                                                            StoreFileIdentity damaged) {
  struct stat status{};
  // Between the failed opening and this call, another copy of the game may have moved the damaged
  // file and made a new one under the same name. The comparison keeps that new file from being
  // moved as well.
  if (::stat(file.c_str(), &status) != 0 || static_cast<uint64_t>(status.st_dev) != damaged.device ||
      static_cast<uint64_t>(status.st_ino) != damaged.inode) {
    return std::nullopt;
  }
  const std::filesystem::path quarantine = file.parent_path() / ".corrupt";
  std::filesystem::create_directories(quarantine);
  std::filesystem::path target;
  // The stamp rises until the name is free, so an earlier damaged file is not overwritten: if
  // "store-500.db" exists, "store-501.db" is tried next.
  for (int64_t stamp = static_cast<int64_t>(Clock::Utc());; ++stamp) {
    target = quarantine / (file.stem().string() + "-" + std::to_string(stamp) + file.extension().string());
    if (!std::filesystem::exists(target)) break;
  }
  std::filesystem::rename(file, target);
  // A journal left beside a fresh file would be played into it.
  for (const char* journal : {"-wal", "-shm"}) {
    std::error_code absent;
    // Renaming with an error code does not throw, so a journal that does not exist is passed over.
    // The journals keep the name of their database, so that they still belong to it in the new
    // place.
    std::filesystem::rename(file.string() + journal, target.string() + journal, absent);
  }
  return target;
}

BackendStore::~BackendStore() = default;

// Logging in

LoginResult BackendStore::LoginWithCustomId(const std::string& customId, bool create) {
  // An empty id is refused before the lookup; otherwise it would become an identifier shared by
  // everyone who sends none.
  if (customId.empty()) Refuse(BackendCode::InvalidParams, "a custom id login needs an id");
  // Lookup and creation share one transaction, so two copies of the game that log in with the same
  // new id cannot both find it missing and both create an account.
  Database::Transaction transaction(*database);
  LoginResult result{.playerId = database->Owner("SELECT id FROM players WHERE custom_id = ?", customId)};
  if (result.playerId.empty()) {
    if (!create) Refuse(BackendCode::AccountNotFound, "no account has this custom id");
    result = {.playerId = database->NewPlayer(), .newlyCreated = true};
    database->Run("UPDATE players SET custom_id = ? WHERE id = ?", customId, result.playerId);
  }
  transaction.Commit();
  return result;
}

LoginResult BackendStore::LoginWithDevice(const DeviceIdentity& device, bool create) {
  if (device.deviceId.empty()) Refuse(BackendCode::InvalidParams, "a device login needs a device id");
  Database::Transaction transaction(*database);
  LoginResult result{.playerId = database->Owner("SELECT id FROM players WHERE device_id = ?", device.deviceId)};
  if (result.playerId.empty()) {
    if (!create) Refuse(BackendCode::AccountNotFound, "no account has this device");
    result = {.playerId = database->NewPlayer(), .newlyCreated = true};
    // System and model are stored when the account is created; a later login from the same device
    // leaves them as they are, while `LinkDevice` rewrites them.
    database->Run("UPDATE players SET device_id = ?, device_os = ?, device_model = ? WHERE id = ?", device.deviceId,
                  device.operatingSystem, device.model, result.playerId);
  }
  transaction.Commit();
  return result;
}

// Has no option to create an account: an e-mail login exists once `AddUsernamePassword` has stored
// one. It only reads, so it takes no write lock while the password is being compared.
LoginResult BackendStore::LoginWithEmail(const std::string& email, const std::string& password) {
  if (email.empty() || password.empty()) Refuse(BackendCode::InvalidParams, "an e-mail login needs both fields");
  if (!LooksLikeEmail(email)) Refuse(BackendCode::InvalidEmailAddress, "that is not an e-mail address");
  Statement read(database->db, "SELECT id, password_hash FROM players WHERE email = ?");
  // The column holds lower-case addresses, so the lookup has to use the same form.
  read.BindAll(Lower(email));
  if (!read.Step()) Refuse(BackendCode::AccountNotFound, "no account logs in with this address");
  if (!Passwords::Matches(password, read.Text(1))) {
    Refuse(BackendCode::InvalidEmailOrPassword, "the address and the password do not match");
  }
  return {.playerId = read.Text(0)};
}

LoginResult BackendStore::LoginWithGameService(const std::string& serverAuthCode, bool create) {
  if (serverAuthCode.empty()) Refuse(BackendCode::InvalidParams, "a game-service login needs a code");
  Database::Transaction transaction(*database);
  // The code itself is what `game_service_id` holds, so the same text has to come again to reach
  // the same account.
  LoginResult result{.playerId = database->Owner("SELECT id FROM players WHERE game_service_id = ?", serverAuthCode)};
  if (result.playerId.empty()) {
    if (!create) Refuse(BackendCode::AccountNotFound, "no account has this game-service account");
    result = {.playerId = database->NewPlayer(), .newlyCreated = true};
    database->Run("UPDATE players SET game_service_id = ? WHERE id = ?", serverAuthCode, result.playerId);
  }
  transaction.Commit();
  return result;
}

// Linking

namespace {

/// Gives `player` an identifier in `column`, taking it from another account only when forced.
template <class Database>
void Link(Database& database, const std::string& player, const char* ownerSql, const char* currentSql,
          const char* clearSql, const char* setSql, const std::string& value, bool force) {
  // Needs an open transaction, because the identifier belongs to nobody between the clearing and
  // the setting. Suppose A holds "x" and B holds "y". Giving "x" to B is refused as claimed
  // without force; with force A is left with NULL, B holds "x" and "y" becomes free.
  const std::string owner = database.Owner(ownerSql, value);
  // Linking what the player already holds succeeds and changes nothing, forced or not.
  if (owner == player) return;
  if (!owner.empty()) {
    if (!force) Refuse(BackendCode::IdentifierClaimed, "another account has already claimed this identifier");
    // The column is UNIQUE, so the other account has to give up the value before this one can take
    // it. That account stays, with its data and its other identifiers.
    database.Run(clearSql, owner);
  }
  // Without force, a player who already has another identifier of this kind keeps it. With force,
  // the final update overwrites it.
  if (!force && !database.Owner(currentSql, player).empty()) {
    Refuse(BackendCode::AccountAlreadyLinked, "this account is already linked to another one of these");
  }
  database.Run(setSql, value, player);
}

}  // namespace

void BackendStore::LinkCustomId(const std::string& player, const std::string& customId, bool force) {
  if (customId.empty()) Refuse(BackendCode::InvalidParams, "a link needs a custom id");
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  Link(*database, player, "SELECT id FROM players WHERE custom_id = ?",
       "SELECT custom_id FROM players WHERE id = ? AND custom_id IS NOT NULL",
       "UPDATE players SET custom_id = NULL WHERE id = ?", "UPDATE players SET custom_id = ? WHERE id = ?", customId,
       force);
  transaction.Commit();
}

void BackendStore::LinkDevice(const std::string& player, const DeviceIdentity& device, bool force) {
  if (device.deviceId.empty()) Refuse(BackendCode::InvalidParams, "a link needs a device id");
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  Link(*database, player, "SELECT id FROM players WHERE device_id = ?",
       "SELECT device_id FROM players WHERE id = ? AND device_id IS NOT NULL",
       "UPDATE players SET device_id = NULL WHERE id = ?", "UPDATE players SET device_id = ? WHERE id = ?",
       device.deviceId, force);
  // Runs also when `Link` had nothing to change, so linking the same device again refreshes its
  // system and model.
  database->Run("UPDATE players SET device_os = ?, device_model = ? WHERE id = ?", device.operatingSystem, device.model,
                player);
  transaction.Commit();
}

void BackendStore::LinkGameService(const std::string& player, const std::string& serverAuthCode, bool force) {
  if (serverAuthCode.empty()) Refuse(BackendCode::InvalidParams, "a link needs a code");
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  Link(*database, player, "SELECT id FROM players WHERE game_service_id = ?",
       "SELECT game_service_id FROM players WHERE id = ? AND game_service_id IS NOT NULL",
       "UPDATE players SET game_service_id = NULL WHERE id = ?", "UPDATE players SET game_service_id = ? WHERE id = ?",
       serverAuthCode, force);
  transaction.Commit();
}

// The account

AccountInfo BackendStore::GetAccountInfo(const std::string& player) {
  // Refuses an unknown player with the proper code, so the query below has a row to read.
  // Identifiers that are not set come back as empty text.
  database->RequirePlayer(player);
  Statement read(database->db,
                 "SELECT id, COALESCE(custom_id, ''), COALESCE(email, ''), COALESCE(username, ''), "
                 "COALESCE(contact_email, ''), created FROM players WHERE id = ?");
  read.BindAll(player);
  read.Step();
  return {.playerId = read.Text(0),
          .customId = read.Text(1),
          .email = read.Text(2),
          .username = read.Text(3),
          .contactEmail = read.Text(4),
          .created = read.Real(5)};
}

void BackendStore::AddUsernamePassword(const std::string& player, const std::string& username, const std::string& email,
                                       const std::string& password) {
  if (username.empty() || email.empty() || password.empty()) Refuse(BackendCode::InvalidParams, "a field is empty");
  if (!LooksLikeEmail(email)) Refuse(BackendCode::InvalidEmailAddress, "that is not an e-mail address");
  // The limits here and for the name count bytes, so a character outside ASCII counts more than
  // once.
  if (password.size() < 6 || password.size() > 100) {
    Refuse(BackendCode::InvalidPassword, "a password has 6 to 100 characters");
  }
  if (username.size() < 3 || username.size() > 20) Refuse(BackendCode::InvalidParams, "a name has 3 to 20 characters");
  // Hashing takes a while, so it is done before the file is held.
  const std::string hash = Passwords::Hash(password);
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  // An account gets its e-mail login once; this method does not replace an existing address, name
  // or password.
  if (!database->Owner("SELECT email FROM players WHERE id = ? AND email IS NOT NULL", player).empty()) {
    Refuse(BackendCode::AccountAlreadyLinked, "this account already logs in by e-mail");
  }
  // The UNIQUE columns would stop a duplicate too, but only as an internal error. Asking first,
  // under the same lock as the update, gives the caller the specific reason.
  if (database->Exists("SELECT 1 FROM players WHERE email = ?", Lower(email))) {
    Refuse(BackendCode::EmailAddressNotAvailable, "another account uses this address");
  }
  // The column compares without regard to ASCII case, so "Anna" also blocks "anna". The name is
  // still stored as typed.
  if (database->Exists("SELECT 1 FROM players WHERE username = ?", username)) {
    Refuse(BackendCode::UsernameNotAvailable, "another account uses this name");
  }
  database->Run("UPDATE players SET email = ?, username = ?, password_hash = ? WHERE id = ?", Lower(email), username,
                hash, player);
  transaction.Commit();
}

// This address is separate from the login address: it is stored as typed, may be the same for
// several accounts and cannot be used by `LoginWithEmail`.
void BackendStore::SetContactEmail(const std::string& player, const std::string& email) {
  if (!LooksLikeEmail(email)) Refuse(BackendCode::InvalidEmailAddress, "that is not an e-mail address");
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  database->Run("UPDATE players SET contact_email = ? WHERE id = ?", email, player);
  transaction.Commit();
}

// Only answers by returning or refusing; it sends nothing and changes nothing.
void BackendStore::CheckRecoveryAddress(const std::string& email) {
  if (!LooksLikeEmail(email)) Refuse(BackendCode::InvalidEmailAddress, "that is not an e-mail address");
  if (!database->Exists("SELECT 1 FROM players WHERE email = ?", Lower(email))) {
    Refuse(BackendCode::AccountNotFound, "no account logs in with this address");
  }
}

void BackendStore::RegisterPushToken(const std::string& player, const std::string& token) {
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  // An account has one token, so a new one replaces the old.
  database->Run("UPDATE players SET push_token = ? WHERE id = ?", token, player);
  transaction.Commit();
}

void BackendStore::DeleteAccount(const std::string& player) {
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  // The database removes nothing by itself, so a new table with a row per player has to be added
  // to this list. Leftover rows in `statistics`, for instance, would stay after their account is
  // gone.
  for (const char* sql : {"DELETE FROM player_data WHERE player = ?", "DELETE FROM backend_data WHERE player = ?",
                          "DELETE FROM items WHERE player = ?", "DELETE FROM currencies WHERE player = ?",
                          "DELETE FROM statistics WHERE player = ?", "DELETE FROM segment_members WHERE player = ?",
                          "DELETE FROM players WHERE id = ?"}) {
    database->Run(sql, player);
  }
  transaction.Commit();
}

// Player and title data

PlayerData BackendStore::GetPlayerData(const std::string& player, const std::vector<std::string>& keys) {
  database->RequirePlayer(player);
  PlayerData data;
  // The parameter ?1 appears twice and is bound once. Rows of `backend_data` get 0 in the place of
  // `public`, so clients see them as private entries beside their own.
  Statement read(database->db,
                 "SELECT key, value, public, updated FROM player_data WHERE player = ?1 "
                 "UNION ALL SELECT key, value, 0, updated FROM backend_data WHERE player = ?1 ORDER BY key");
  read.BindAll(player);
  while (read.Step()) {
    const std::string key = read.Text(0);
    // An empty list of keys asks for everything. A key that does not exist is just absent from the
    // result and is no failure.
    if (!keys.empty() && std::ranges::find(keys, key) == keys.end()) continue;
    data.insert_or_assign(
        key, PlayerDataRecord{.value = read.Text(1),
                              .permission = read.Integer(2) ? DataPermission::Public : DataPermission::Private,
                              .lastUpdated = read.Real(3)});
  }
  return data;
}

void BackendStore::UpdatePlayerData(const std::string& player, const OrderedMap<std::string, std::string>& set,
                                    const std::vector<std::string>& remove, DataPermission permission) {
  // All keys are checked before the transaction begins, so one forbidden key refuses the whole
  // update and nothing of it is stored.
  for (const std::string& key : remove) {
    if (set.contains(key)) Refuse(BackendCode::InvalidParams, "a key cannot be set and removed at once");
    if (IsBackendKey(key)) Refuse(BackendCode::InvalidParams, key + " is the backend's to set");
  }
  for (const auto& [key, value] : set) {
    if (IsBackendKey(key)) Refuse(BackendCode::InvalidParams, key + " is the backend's to set");
  }
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  for (const auto& [key, value] : set) {
    // The row is replaced as a whole: the one permission given to the call applies to every key it
    // sets, including keys that had another permission before.
    database->Run("INSERT OR REPLACE INTO player_data(player, key, value, public, updated) VALUES(?, ?, ?, ?, ?)",
                  player, key, value, permission == DataPermission::Public, Clock::Utc());
  }
  // Removing a key that does not exist is no failure.
  for (const std::string& key : remove)
    database->Run("DELETE FROM player_data WHERE player = ? AND key = ?", player, key);
  transaction.Commit();
}

bool BackendStore::IsBackendKey(std::string_view key) {
  return std::ranges::find(BACKEND_KEYS, key) != std::end(BACKEND_KEYS);
}

// Writes to `backend_data`, a table that `UpdatePlayerData` does not touch, so the value stays out
// of reach of a client's update.
void BackendStore::SetBackendValue(const std::string& player, const std::string& key, const std::string& value) {
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  database->Run("INSERT OR REPLACE INTO backend_data(player, key, value, updated) VALUES(?, ?, ?, ?)", player, key,
                value, Clock::Utc());
  transaction.Commit();
}

// An unknown player, a missing key and a stored empty text all give the same empty answer.
std::string BackendStore::BackendValue(const std::string& player, const std::string& key) {
  Statement read(database->db, "SELECT value FROM backend_data WHERE player = ? AND key = ?");
  read.BindAll(player, key);
  return read.Step() ? read.Text(0) : std::string();
}

TitleData BackendStore::GetTitleData(const std::vector<std::string>& keys) {
  // A contest day that is over publishes its result before anyone reads the title data, as the hosted service ends
  // it on its own clock.
  if (const auto contest = database->Contest()) database->CurrentVersion(contest->contributions);
  TitleData data;
  Statement read(database->db, "SELECT key, value FROM title_data ORDER BY key");
  while (read.Step()) {
    const std::string key = read.Text(0);
    if (keys.empty() || std::ranges::find(keys, key) != keys.end()) data.insert_or_assign(key, read.Text(1));
  }
  return data;
}

// Catalogue, inventory and currency

std::vector<CatalogItem> BackendStore::GetCatalog(const std::string& catalog) {
  std::vector<CatalogItem> items;
  // The order of rowid is the order in which the items were added.
  Statement read(database->db,
                 "SELECT item_id, display_name, custom_data, item_class FROM catalog_items WHERE catalog = ? "
                 "ORDER BY rowid");
  read.BindAll(catalog);
  while (read.Step()) {
    items.push_back(
        {.itemId = read.Text(0), .displayName = read.Text(1), .customData = read.Text(2), .itemClass = read.Text(3)});
  }
  return items;
}

Inventory BackendStore::GetInventory(const std::string& player) {
  database->RequirePlayer(player);
  Inventory inventory;
  // An instance is of the class its item has in the first catalogue that lists it.
  Statement items(database->db,
                  "SELECT i.item_id, i.instance_id, i.custom_data, i.annotation, i.uses, "
                  "COALESCE((SELECT c.item_class FROM catalog_items c WHERE c.item_id = i.item_id "
                  "ORDER BY c.rowid LIMIT 1), '') FROM items i WHERE i.player = ? ORDER BY i.rowid");
  items.BindAll(player);
  while (items.Step()) {
    inventory.items.push_back(
        {.itemId = items.Text(0),
         .instanceId = items.Text(1),
         .itemClass = items.Text(5),
         .customData = ParseTextMap(items.Text(2)),
         .annotation = items.Text(3),
         .remainingUses = items.IsNull(4) ? std::nullopt : std::optional<int>(static_cast<int>(items.Integer(4)))});
  }
  Statement currencies(database->db, "SELECT code, amount FROM currencies WHERE player = ? ORDER BY code");
  currencies.BindAll(player);
  while (currencies.Step()) {
    inventory.virtualCurrency.insert_or_assign(currencies.Text(0), static_cast<int>(currencies.Integer(1)));
  }
  return inventory;
}

CurrencyChange BackendStore::SubtractVirtualCurrency(const std::string& player, const std::string& code, int amount) {
  // An amount of 0 passes. A negative one would raise the balance, and so is refused.
  if (amount < 0) Refuse(BackendCode::InvalidParams, "a subtraction is of a positive amount");
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  Statement read(database->db, "SELECT amount FROM currencies WHERE player = ? AND code = ?");
  read.BindAll(player, code);
  // A currency the player never had counts as a balance of 0. From a balance of 30, subtracting 10
  // leaves 20 and reports a change of -10, while subtracting 40 is refused and leaves 30.
  const int64_t balance = read.Step() ? read.Integer(0) : 0;
  if (balance < amount) Refuse(BackendCode::InsufficientFunds, "the balance is lower than the amount");
  database->Run("INSERT OR REPLACE INTO currencies(player, code, amount) VALUES(?, ?, ?)", player, code,
                balance - amount);
  transaction.Commit();
  return {.code = code, .balance = static_cast<int>(balance - amount), .balanceChange = -amount};
}

ConsumeResult BackendStore::ConsumeItem(const std::string& player, const std::string& instanceId, int count) {
  if (count < 1) Refuse(BackendCode::InvalidParams, "at least one unit is consumed");
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  Statement read(database->db, "SELECT uses FROM items WHERE player = ? AND instance_id = ?");
  // The instance must belong to this player, so another player's instance id is answered as not
  // found.
  read.BindAll(player, instanceId);
  if (!read.Step()) Refuse(BackendCode::ItemNotFound, "the player holds no such item");
  // An item stored without a count of uses is a single unit here: consuming 1 removes it, and
  // consuming 2 is refused.
  const int64_t uses = read.IsNull(0) ? 1 : read.Integer(0);
  if (uses < count) Refuse(BackendCode::InsufficientFunds, "the item has fewer units left");
  // An item with no units left is deleted and not kept at 0. Of 3 uses, consuming 2 leaves a row
  // with 1; consuming 3 removes the row and returns 0.
  if (uses == count) {
    database->Run("DELETE FROM items WHERE instance_id = ?", instanceId);
  } else {
    database->Run("UPDATE items SET uses = ? WHERE instance_id = ?", uses - count, instanceId);
  }
  transaction.Commit();
  return {.instanceId = instanceId, .remainingUses = static_cast<int>(uses - count)};
}

// Statistics, leaderboards and segments

std::vector<StatisticValue> BackendStore::GetStatistics(const std::string& player) {
  database->RequirePlayer(player);
  std::vector<std::pair<std::string, int64_t>> stored;
  {
    // The names are collected and the statement closed before the loop below, because
    // `CurrentVersion` may write to the file.
    Statement names(database->db, "SELECT DISTINCT name FROM statistics WHERE player = ? ORDER BY name");
    names.BindAll(player);
    while (names.Step()) stored.emplace_back(names.Text(0), 0);
  }
  std::vector<StatisticValue> values;
  for (const auto& [name, unused] : stored) {
    const int version = database->CurrentVersion(name);
    Statement read(database->db, "SELECT value FROM statistics WHERE player = ? AND name = ? AND version = ?");
    read.BindAll(player, name, version);
    // A statistic whose values all belong to versions that have ended is left out, not reported as
    // 0.
    if (read.Step()) values.push_back({.name = name, .value = static_cast<int>(read.Integer(0)), .version = version});
  }
  return values;
}

void BackendStore::UpdateStatistics(const std::string& player, const OrderedMap<std::string, int>& values, bool add) {
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  for (const auto& [name, value] : values) {
    // Due resets are applied first, so a value that arrives after the end of a period counts for
    // the new one and leaves the finished standing alone.
    const int version = database->CurrentVersion(name);
    Statement read(database->db, "SELECT value FROM statistics WHERE player = ? AND name = ? AND version = ?");
    read.BindAll(player, name, version);
    const int64_t old = read.Step() ? read.Integer(0) : 0;
    // The sum is formed in 64 bits and then limited to the range of int: 2147483647 plus 1 stays
    // 2147483647 and does not wrap to a negative value. Without `add`, the new value replaces the
    // old one.
    const int64_t updated = std::clamp<int64_t>(add ? old + value : value, INT32_MIN, INT32_MAX);
    // The time is renewed on every write, even when the value stays the same, so a player who
    // writes again falls behind others with an equal value.
    database->Run("INSERT OR REPLACE INTO statistics(player, name, version, value, updated) VALUES(?, ?, ?, ?, ?)",
                  player, name, version, updated, Clock::Utc());
  }
  transaction.Commit();
}

// The whole board is ranked first and the page is cut afterwards, so the entries keep their
// positions on the full board: a start of 10 with 5 results returns positions 10 to 14. Negative
// arguments count as 0, and a start past the end gives an empty page.
Leaderboard BackendStore::GetLeaderboard(const std::string& statistic, int startPosition, int maxResults) {
  Database::Transaction transaction(*database);
  Leaderboard board = database->Ranked(statistic);
  transaction.Commit();
  const auto start = static_cast<size_t>(std::max(0, startPosition));
  const auto count = static_cast<size_t>(std::max(0, maxResults));
  std::vector<LeaderboardEntry> page;
  for (size_t i = start; i < board.entries.size() && page.size() < count; ++i) page.push_back(board.entries[i]);
  board.entries = std::move(page);
  return board;
}

Leaderboard BackendStore::GetLeaderboardAroundPlayer(const std::string& player, const std::string& statistic,
                                                     int maxResults) {
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  Leaderboard board = database->Ranked(statistic);
  transaction.Commit();
  auto mine = std::ranges::find(board.entries, player, &LeaderboardEntry::playerId);
  if (mine == board.entries.end()) {
    // A player without a value still stands on the board, behind everyone who has one.
    board.entries.push_back({.playerId = player, .position = static_cast<int>(board.entries.size())});
    mine = std::prev(board.entries.end());
  }
  const int total = static_cast<int>(board.entries.size());
  // The player has an entry by now, so `total` is at least 1 and the range for the clamp is valid.
  // Even a request for 0 results returns the player's own entry.
  const int count = std::clamp(maxResults, 1, total);
  const int at = static_cast<int>(mine - board.entries.begin());
  // Centres the window on the player and shifts it at either end of the board so that it stays
  // full. Of 10 entries with a count of 5, position 5 starts at 3, position 0 would start at -2
  // and is moved to 0, and position 9 would start at 7 and is moved to 5. An even count shows one
  // more entry below the player than above.
  const int first = std::clamp(at - (count - 1) / 2, 0, total - count);
  board.entries = std::vector(board.entries.begin() + first, board.entries.begin() + first + count);
  return board;
}

std::vector<Segment> BackendStore::GetSegments(const std::string& player) {
  database->RequirePlayer(player);
  std::vector<Segment> segments;
  // A segment for everyone needs no rows in `segment_members`; the others are found through them.
  Statement read(database->db,
                 "SELECT id, name FROM segments WHERE everyone = 1 OR id IN "
                 "(SELECT segment FROM segment_members WHERE player = ?) ORDER BY rowid");
  read.BindAll(player);
  while (read.Step()) segments.push_back({.id = read.Text(0), .name = read.Text(1)});
  return segments;
}

// Ordinary players have team 0. An unknown id gives false and no refusal.
bool BackendStore::IsTeamAccount(const std::string& player) {
  return database->Exists("SELECT 1 FROM players WHERE id = ? AND team > 0", player);
}

std::optional<BackendStore::ContestBoards> BackendStore::Contest() { return database->Contest(); }

// Of the three contest boards, only the teams' totals count as the backend's own; contributions
// and selection do not. Without a contest the answer is false for every name.
bool BackendStore::IsBackendStatistic(const std::string& statistic) {
  const auto contest = database->Contest();
  return contest && statistic == contest->totals;
}

// Several accounts can share a team number, and the lowest id is chosen so that the answer stays
// the same. Ask with a number above 0, because 0 is what ordinary players have.
std::string BackendStore::TeamAccount(int team) {
  Statement read(database->db, "SELECT id FROM players WHERE team = ? ORDER BY id LIMIT 1");
  read.BindAll(team);
  return read.Step() ? read.Text(0) : std::string();
}

std::string BackendStore::PlayerWithCustomId(const std::string& customId) {
  return database->Owner("SELECT id FROM players WHERE custom_id = ?", customId);
}

// The operators' side

void BackendStore::SetTitleData(const std::string& key, const std::string& value) {
  // A single statement is complete or absent by itself, so this and the similar setters below need
  // no `Transaction`.
  database->Run("INSERT OR REPLACE INTO title_data(key, value) VALUES(?, ?)", key, value);
}

void BackendStore::AddCatalogItem(const std::string& catalog, const CatalogItem& item) {
  // Replacing an item gives it a new rowid, so it moves to the end of the order in `GetCatalog`,
  // and another catalogue may then be the first to list it for `GetInventory`.
  database->Run(
      "INSERT OR REPLACE INTO catalog_items(catalog, item_id, display_name, custom_data, item_class) "
      "VALUES(?, ?, ?, ?, ?)",
      catalog, item.itemId, item.displayName, item.customData, item.itemClass);
}

void BackendStore::GrantCurrency(const std::string& player, const std::string& code, int amount) {
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  // Adds to an existing balance or starts one: granting 20 to a player with 30 leaves 50, and to a
  // player without this currency leaves 20.
  database->Run(
      "INSERT INTO currencies(player, code, amount) VALUES(?, ?, ?) "
      "ON CONFLICT(player, code) DO UPDATE SET amount = amount + excluded.amount",
      player, code, amount);
  transaction.Commit();
}

std::string BackendStore::GrantItem(const std::string& player, const std::string& itemId, const std::string& annotation,
                                    std::optional<int> uses) {
  Database::Transaction transaction(*database);
  database->RequirePlayer(player);
  const std::string instance = SystemRandom::Hex(8, true);
  // The item id is not compared with any catalogue. The custom data starts as an empty JSON
  // object, which `GetInventory` reads as an empty map.
  database->Run(
      "INSERT INTO items(instance_id, player, item_id, uses, custom_data, annotation) VALUES(?, ?, ?, ?, '{}', ?)",
      instance, player, itemId, uses, annotation);
  transaction.Commit();
  return instance;
}

void BackendStore::DefineLeaderboard(const std::string& statistic, double periodSeconds, double firstReset) {
  // Defining a leaderboard again changes its timing but keeps its version, so the current values
  // still count. A period of 0 or less makes a board that never resets.
  database->Run(
      "INSERT INTO leaderboards(name, version, period, next_reset) VALUES(?, 0, ?, ?) "
      "ON CONFLICT(name) DO UPDATE SET period = excluded.period, next_reset = excluded.next_reset",
      statistic, periodSeconds, firstReset);
}

void BackendStore::DefineSegment(const Segment& segment, bool everyone) {
  database->Run("INSERT OR REPLACE INTO segments(id, name, everyone) VALUES(?, ?, ?)", segment.id, segment.name,
                everyone);
}

void BackendStore::AddToSegment(const std::string& player, const std::string& segmentId) {
  // Adding the same player twice changes nothing. A membership in a segment that is not defined
  // stays invisible, as `GetSegments` lists only rows of `segments`.
  database->Run("INSERT OR IGNORE INTO segment_members(segment, player) VALUES(?, ?)", segmentId, player);
}

// Makes an account with a newly drawn id and team number 1, whereas `SetUpTeamContest` uses the
// ids and numbers that it is given.
std::string BackendStore::CreateTeamAccount(const std::string& displayName) {
  Database::Transaction transaction(*database);
  const std::string player = database->NewPlayer();
  database->Run("UPDATE players SET team = 1, display_name = ? WHERE id = ?", displayName, player);
  transaction.Commit();
  return player;
}

void BackendStore::SetUpTeamContest(const TeamContest& contest) {
  Database::Transaction transaction(*database);
  for (const TeamContest::Team& team : contest.teams) {
    // An existing account is kept with its data, and the update that follows sets its number and
    // name either way. Setting up the same contest again is therefore harmless and also applies a
    // changed name.
    database->Run("INSERT OR IGNORE INTO players(id, created) VALUES(?, ?)", team.playerId, Clock::Utc());
    database->Run("UPDATE players SET team = ?, display_name = ? WHERE id = ?", team.id, team.name, team.playerId);
  }
  // The table holds one row, with id 1, so a new contest definition takes the place of the old
  // one.
  database->Run("INSERT OR REPLACE INTO team_contest(id, contributions, totals, selection) VALUES(1, ?, ?, ?)",
                contest.boards.contributions, contest.boards.totals, contest.boards.selection);
  // A contest under way keeps its version and its next end; only a new one starts from the authored time.
  for (const std::string& board : {contest.boards.contributions, contest.boards.totals, contest.boards.selection}) {
    database->Run("INSERT OR IGNORE INTO leaderboards(name, version, period, next_reset) VALUES(?, 0, ?, ?)", board,
                  contest.periodSeconds, contest.firstReset);
  }
  transaction.Commit();
}

// Gives no contest when the file cannot be opened, when it holds no JSON object or when a board is
// unnamed, so a caller gets either a usable definition or nothing.
std::optional<BackendStore::TeamContest> BackendStore::ReadTeamContest(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  const Json json = Json::parse(in, nullptr, false);
  if (!json.is_object() || !json["teams"].is_array()) return std::nullopt;
  TeamContest contest;
  contest.boards.contributions = json.value("contributionsLeaderboard", "");
  contest.boards.totals = json.value("teamsLeaderboard", "");
  contest.boards.selection = json.value("selectionStatistic", "");
  // A missing period becomes 0, which makes a contest that never ends.
  contest.periodSeconds = json.value("periodSeconds", 0.0);
  contest.firstReset = json.value("firstReset", 0.0);
  for (const Json& team : json["teams"]) {
    if (!team.is_object() || !team["id"].is_number_integer() || !team["playerId"].is_string()) return std::nullopt;
    contest.teams.push_back(
        {.id = team["id"].get<int>(), .playerId = team["playerId"].get<std::string>(), .name = team.value("name", "")});
  }
  // All three names are needed, because the boards are advanced together under these names.
  if (contest.boards.contributions.empty() || contest.boards.totals.empty() || contest.boards.selection.empty())
    return std::nullopt;
  return contest;
}
