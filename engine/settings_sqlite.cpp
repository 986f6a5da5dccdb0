// The on-disk settings store: one SQLite file, one committed transaction per write.
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/log.hpp"
#include "engine/settings.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out a checkpoint by another connection, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMs = 1000;

enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

// Why a file could not serve as the store. damaged is true only when SQLite reports the
// file itself as damaged or not ours; a file we may not read or write (permissions, a
// read-only medium), one another process holds, or an I/O error is never moved aside.
struct OpenError {
  std::string reason;
  bool damaged = false;
};

// Keeps one log line one line: integrity reports come back as several.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  constexpr std::size_t kMax = 240;
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

// Resets a cached statement on every way out, so no read transaction stays open
// and no bound key outlives the call.
class StatementUse {
public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

private:
  sqlite3_stmt* stmt_;
};

class SqliteSettings final : public SettingsBackend {
public:
  // Returns null and fills error when the file cannot serve as the store.
  static std::unique_ptr<SqliteSettings> open(const std::string& path, OpenError& error);

  ~SqliteSettings() override {
    for (sqlite3_stmt* stmt : {get_, set_, remove_, clear_}) sqlite3_finalize(stmt);
    // The last connection to close checkpoints the log back into the main file.
    sqlite3_close_v2(db_);
  }
  SqliteSettings(const SqliteSettings&) = delete;
  SqliteSettings& operator=(const SqliteSettings&) = delete;

  std::optional<SettingValue> get(std::string_view key) const override;
  void set(std::string_view key, const SettingValue& value) override;
  void remove(std::string_view key) override;
  void clear() override;

private:
  SqliteSettings(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

  int prepare(const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
  }
  [[noreturn]] void fail(std::string_view what) const {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db_) + " (in " + path_ + ")");
  }
  int bindKey(sqlite3_stmt* stmt, std::string_view key) const {
    // Keys are always bound, never spliced into SQL.
    return sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  }

  sqlite3* db_;
  std::string path_;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  mutable std::mutex mutex_;  // the connection is opened without SQLite's own locking
};

// Runs a statement whose first column of the first row is text (pragmas).
int queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    out.clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Checks the one table the store uses without writing anything, so a file that is not ours
// is moved aside untouched. Returns a reason when the file holds something else; sets empty
// when the database has no tables yet.
std::string checkSchema(sqlite3* db, int& rc, bool& empty) {
  empty = false;
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('settings') ORDER BY cid", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return sqlite3_errmsg(db);
  std::string columns;
  bool keyIsPrimary = false;
  int count = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(stmt, 0);
    std::string column = name ? reinterpret_cast<const char*>(name) : "";
    if (count == 0) keyIsPrimary = column == "key" && sqlite3_column_int(stmt, 1) == 1;
    if (count > 0) columns += ", ";
    columns += column;
    ++count;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
  rc = SQLITE_OK;

  if (count == 0) {
    std::string tables;
    rc = queryText(db, "SELECT count(*) FROM sqlite_master", tables);
    if (rc != SQLITE_OK) return sqlite3_errmsg(db);
    if (tables != "0") return "wrong schema: the database has no settings table";
    empty = true;
    return {};
  }
  if (columns != "key, type, value" || !keyIsPrimary) {
    return "wrong schema: the settings table has columns (" + columns + ")";
  }
  return {};
}

std::unique_ptr<SqliteSettings> SqliteSettings::open(const std::string& path, OpenError& error) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  // Owns the handle from here on, so every early return closes it.
  std::unique_ptr<SqliteSettings> store(new SqliteSettings(raw, path));
  auto failed = [&](int code, std::string reason) {
    int primary = code & 0xff;
    error.reason = oneLine(std::move(reason));
    error.damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) error.reason += " (is the game running twice?)";
    return nullptr;
  };
  if (rc != SQLITE_OK) {
    std::string reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    if (int err = raw ? sqlite3_system_errno(raw) : 0) reason += std::string(" (") + std::strerror(err) + ")";
    return failed(rc, reason);
  }
  sqlite3_extended_result_codes(raw, 1);
  // A rejected file is moved aside with its -wal as found: closing must not fold the log in.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  if (sqlite3_db_readonly(raw, "main") == 1) return failed(SQLITE_READONLY, "the file is read-only");

  // Read-only checks first: nothing is written to a file that turns out not to be ours.
  std::string check;
  rc = queryText(raw, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(raw));
  if (check != "ok") return failed(SQLITE_CORRUPT, "integrity check failed: " + check);
  bool empty = false;
  std::string schemaProblem = checkSchema(raw, rc, empty);
  if (!schemaProblem.empty()) return failed(rc == SQLITE_OK ? SQLITE_CORRUPT : rc, schemaProblem);

  std::string mode;
  rc = queryText(raw, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(raw));
  if (mode != "wal") {
    // The data is fine; the folder's file system cannot share the log. Leave the file where it is.
    return failed(SQLITE_CANTOPEN, "cannot use write-ahead logging here (journal mode stays " + mode + ")");
  }
  // In WAL mode, NORMAL still appends every commit to the log with write() before the call
  // returns, so a killed process loses nothing it was told is stored; only a power cut or an
  // OS crash can drop the last commits, and even that never corrupts the file.
  rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(raw));
  if (empty) {
    rc = sqlite3_exec(raw,
                      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                      " WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(raw));
  }

  if ((rc = store->prepare("SELECT type, value FROM settings WHERE key = ?1", &store->get_)) != SQLITE_OK ||
      (rc = store->prepare("INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)"
                           " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           &store->set_)) != SQLITE_OK ||
      (rc = store->prepare("DELETE FROM settings WHERE key = ?1", &store->remove_)) != SQLITE_OK ||
      (rc = store->prepare("DELETE FROM settings", &store->clear_)) != SQLITE_OK) {
    return failed(rc, sqlite3_errmsg(raw));
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return store;
}

std::optional<SettingValue> SqliteSettings::get(std::string_view key) const {
  std::lock_guard lock(mutex_);
  StatementUse use(get_);
  int rc = bindKey(get_, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(get_);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    // A read the disk refuses reads as absent, so the game carries on with its default.
    log().error("settings: could not read \"" + std::string(key) + "\": " + sqlite3_errmsg(db_) + " (in " + path_ +
                ")");
    return std::nullopt;
  }
  int storage = sqlite3_column_type(get_, 1);
  switch (sqlite3_column_int(get_, 0)) {
    case kInt: {
      if (storage != SQLITE_INTEGER) return std::nullopt;
      sqlite3_int64 v = sqlite3_column_int64(get_, 1);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
      return SettingValue(static_cast<int>(v));
    }
    case kFloat:
      // SQLite keeps NaN as NULL.
      if (storage == SQLITE_NULL) return SettingValue(std::numeric_limits<float>::quiet_NaN());
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
      return SettingValue(static_cast<float>(sqlite3_column_double(get_, 1)));
    case kString: {
      if (storage != SQLITE_TEXT) return std::nullopt;
      const unsigned char* text = sqlite3_column_text(get_, 1);
      int size = sqlite3_column_bytes(get_, 1);
      return SettingValue(std::string(text ? reinterpret_cast<const char*>(text) : "", std::size_t(size)));
    }
    default:
      return std::nullopt;  // a row some later version wrote; the caller gets its default
  }
}

void SqliteSettings::set(std::string_view key, const SettingValue& value) {
  std::lock_guard lock(mutex_);
  StatementUse use(set_);
  int rc = bindKey(set_, key);
  if (rc == SQLITE_OK) {
    if (auto* i = std::get_if<int>(&value)) {
      rc = sqlite3_bind_int(set_, 2, kInt);
      if (rc == SQLITE_OK) rc = sqlite3_bind_int(set_, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
      rc = sqlite3_bind_int(set_, 2, kFloat);
      if (rc == SQLITE_OK) rc = sqlite3_bind_double(set_, 3, double(*f));
    } else {
      const std::string& s = std::get<std::string>(value);
      rc = sqlite3_bind_int(set_, 2, kString);
      if (rc == SQLITE_OK) rc = sqlite3_bind_text64(set_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
  }
  if (rc != SQLITE_OK) fail("cannot bind the value");
  // Autocommit: the statement is its own transaction, committed when step returns DONE.
  if (sqlite3_step(set_) != SQLITE_DONE) fail("write failed");
}

void SqliteSettings::remove(std::string_view key) {
  std::lock_guard lock(mutex_);
  StatementUse use(remove_);
  if (bindKey(remove_, key) != SQLITE_OK) fail("cannot bind the key");
  if (sqlite3_step(remove_) != SQLITE_DONE) fail("delete failed");
}

void SqliteSettings::clear() {
  std::lock_guard lock(mutex_);
  StatementUse use(clear_);
  if (sqlite3_step(clear_) != SQLITE_DONE) fail("clear failed");
}

bool anyExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Only files are moved aside; a folder standing where the store should be is left alone.
bool fileExists(const fs::path& p) {
  std::error_code ec;
  auto status = fs::symlink_status(p, ec);
  return fs::is_regular_file(status) || fs::is_symlink(status);
}

// Renames the store and its -wal/-shm companions to the first free "<file>.corrupt-<n>".
// The companions keep SQLite's suffixes, so the moved copy still opens with its log.
bool moveAside(const std::string& path, std::string& aside, std::string& problem) {
  static constexpr const char* kCompanions[] = {"", "-wal", "-shm"};
  for (int n = 1;; ++n) {
    std::string candidate = path + ".corrupt-" + std::to_string(n);
    bool taken = false;
    for (const char* suffix : kCompanions) taken = taken || anyExists(candidate + suffix);
    if (taken) continue;
    aside = candidate;
    break;
  }
  for (const char* suffix : kCompanions) {
    std::string from = path + suffix;
    if (!fileExists(from)) continue;
    std::error_code ec;
    fs::rename(from, aside + suffix, ec);
    if (ec) {
      problem = "cannot rename \"" + from + "\": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<SettingsBackend> openSqliteSettings(const std::string& path) {
  static constexpr const char* kInMemory = "; running on defaults in memory, progress will not be saved";
  auto inMemory = [](const std::string& line) {
    log().error(line + kInMemory);
    return std::make_unique<MemorySettings>();
  };
  if (path.empty()) return inMemory("settings: no store file given");

  fs::path file(path);
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      return inMemory("settings: cannot create the folder of store \"" + path + "\": " + ec.message());
    }
  }

  OpenError first;
  if (auto store = SqliteSettings::open(path, first)) return store;
  bool present = fileExists(path) || fileExists(path + "-wal") || fileExists(path + "-shm");
  if (!present) return inMemory("settings: cannot open store \"" + path + "\": " + first.reason);
  if (!first.damaged) {
    return inMemory("settings: cannot open store \"" + path + "\": " + first.reason + "; the file is left as it is");
  }

  std::string aside;
  std::string moveProblem;
  if (!moveAside(path, aside, moveProblem)) {
    return inMemory("settings: store \"" + path + "\" is unusable (" + first.reason +
                    ") and could not be moved aside: " + moveProblem);
  }
  OpenError second;
  auto store = SqliteSettings::open(path, second);
  if (!store) {
    return inMemory("settings: store \"" + path + "\" is unusable (" + first.reason + "); moved it to \"" + aside +
                    "\" but a fresh store failed too: " + second.reason);
  }
  log().error("settings: store \"" + path + "\" is unusable (" + first.reason + "); moved it to \"" + aside +
              "\" and started a fresh store on defaults");
  return store;
}

}  // namespace eng
