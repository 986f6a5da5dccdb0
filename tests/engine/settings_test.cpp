/*
 * Checks a typed key/value settings store through its front, eng::Settings, first over an
 * in-memory and a SQLite backend alike, then for what only the SQLite file can meet: damage,
 * missing permissions, refused writes and several threads. The shared cases run once per backend,
 * and reopening drops the store and opens another on the same folder or shared map, so values must
 * come back from storage. The file cases prepare a path in a temporary folder, open it, and
 * compare the values read, the captured log lines and the files left on disk. A log capture has to
 * exist before the store is opened, or the lines written while opening are missed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "engine/testing/test_support.hpp"

namespace fs = std::filesystem;

namespace {

// Collects log lines and keeps the console quiet while a test provokes errors.
struct LogCapture {
  std::vector<std::pair<eng::LogLevel, std::string>> lines;
  int id;
  LogCapture() {
    // The sink holds this, so the capture must stay at one address while it is registered. The
    // text arrives as a view and is copied, since the lines are read long after the call.
    id = eng::log().addSink([this](eng::LogLevel l, std::string_view t) { lines.emplace_back(l, std::string(t)); });
    eng::log().setConsole(false);
  }
  ~LogCapture() {
    // Without this the log would go on calling a lambda whose object is gone.
    eng::log().removeSink(id);
    eng::log().setConsole(true);
  }
  std::string all() const {
    std::string text;
    for (auto& [level, line] : lines) text += std::string(eng::toString(level)) + ": " + line + "\n";
    return text;
  }
};

using eng::testing::TempDir;

// A file that cannot be opened reads as an empty string, not as an error, so callers that compare
// contents must make sure there was something to read.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& p, const std::string& bytes, std::streamoff at = 0) {
  // Opening for both reading and writing keeps the bytes outside the written range, but fails when
  // the file is missing. Only then does the second open, without the read flag, create it.
  std::fstream out(p, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(p, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The same length and seed give the same bytes each time, so a test can call this again to get the
// expected contents instead of keeping a copy. The unsigned arithmetic wraps around by definition.
std::string garbage(std::size_t n, unsigned seed) {
  std::string bytes(n, '\0');
  for (auto& c : bytes) {
    seed = seed * 1103515245u + 12345u;
    c = char(seed >> 16);
  }
  return bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void execOn(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before sqlite3_free releases it, and the connection is closed before the
  // last ASSERT, which returns from this function when it fails.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// One way of making a store; open() called twice on one fixture reopens the same store.
struct BackendKind {
  std::string name;
  // A kind uses just one of the arguments: the SQLite store lives in the folder, the memory store
  // in the shared map.
  std::function<std::unique_ptr<eng::SettingsBackend>(const fs::path& dir, eng::MemorySettings& shared)> open;
};

// Lets GoogleTest print the parameter by name in failure messages rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const BackendKind& k) { return os << k.name; }

class SettingsOverBackend : public ::testing::TestWithParam<BackendKind> {
protected:
  std::unique_ptr<eng::Settings> open() {
    store.reset();  // close before reopening, as a new run would
    return std::make_unique<eng::Settings>(GetParam().open(dir.path(), shared));
  }
  void reopen() { store = open(); }
  void SetUp() override { store = open(); }

  TempDir dir{"catwalk-settings"};
  eng::MemorySettings shared;
  // Declared last and so destroyed first: the store closes before the folder and the map it was
  // opened on go away.
  std::unique_ptr<eng::Settings> store;
};

TEST_P(SettingsOverBackend, AbsentKeysReadTheirDefaults) {
  EXPECT_EQ(store->getInt("COINS"), 0);
  EXPECT_EQ(store->getInt("COINS", 250), 250);
  EXPECT_EQ(store->getFloat("VOLUME", 0.75f), 0.75f);
  EXPECT_EQ(store->getString("NAME", "Guest"), "Guest");
  EXPECT_EQ(store->getString("NAME"), "");
  // Reading with a default stores nothing, so the key is still absent after the reads above.
  EXPECT_FALSE(store->hasKey("COINS"));
}

struct RoundTrip {
  std::string key;
  eng::SettingValue value;
};

// The literals choose the type under test: 1250 is held as int, 0.3f as float, and text is wrapped
// in std::string. The value with an embedded NUL passes its length, 3, because construction from
// the bare literal would stop after "a".
const std::vector<RoundTrip>& roundTrips() {
  static const std::vector<RoundTrip> cases = {
      {"COINS", 1250},
      {"INT_MIN", INT_MIN},
      {"INT_MAX", INT_MAX},
      {"ZERO", 0},
      {"VOLUME", 0.3f},
      {"TINY", std::numeric_limits<float>::denorm_min()},
      {"HUGE", std::numeric_limits<float>::max()},
      {"NEG", -1.5f},
      {"INF", std::numeric_limits<float>::infinity()},
      {"NAME", std::string("Ana")},
      {"EMPTY", std::string()},
      {"Ümlaut ключ 名前 😺", std::string("Zoë — ファッション 👗")},
      {"quote'key\"", std::string("it's \"quoted\"")},
      {"x' OR '1'='1", std::string("'); DROP TABLE settings; --")},
      {"NUL", std::string("a\0b", 3)},
      {"LONG", std::string(100000, 'x')},
  };
  return cases;
}

// The fallbacks 42, 42.f and "default" occur nowhere in the table, so a key that is lost or stored
// under another type cannot pass by accident. Floats are compared exactly, because a round trip
// must not change a bit of precision.
void expectHolds(const eng::Settings& s, const RoundTrip& c) {
  SCOPED_TRACE(c.key);
  EXPECT_TRUE(s.hasKey(c.key));
  if (auto* i = std::get_if<int>(&c.value)) {
    EXPECT_EQ(s.getInt(c.key, 42), *i);
  } else if (auto* f = std::get_if<float>(&c.value)) {
    EXPECT_EQ(s.getFloat(c.key, 42.f), *f);
  } else {
    EXPECT_EQ(s.getString(c.key, "default"), std::get<std::string>(c.value));
  }
}

TEST_P(SettingsOverBackend, ValuesRoundTripAtOnceAndAfterReopen) {
  for (auto& c : roundTrips()) {
    if (auto* i = std::get_if<int>(&c.value)) store->setInt(c.key, *i);
    if (auto* f = std::get_if<float>(&c.value)) store->setFloat(c.key, *f);
    if (auto* s = std::get_if<std::string>(&c.value)) store->setString(c.key, *s);
    expectHolds(*store, c);
  }
  // NaN differs from itself, so the equality check in expectHolds could not accept it; it is
  // tested apart from the table.
  store->setFloat("NAN", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(store->getFloat("NAN", 1.f)));
  reopen();
  for (auto& c : roundTrips()) expectHolds(*store, c);
  EXPECT_TRUE(std::isnan(store->getFloat("NAN", 1.f)));
  // The quoted keys are keys, not SQL: the plain look-alikes stay absent.
  EXPECT_FALSE(store->hasKey("x"));
  EXPECT_FALSE(store->hasKey("quote"));
  EXPECT_FALSE(store->hasKey("a"));
}

TEST_P(SettingsOverBackend, KeyStoredUnderAnotherTypeReadsTheDefault) {
  store->setInt("LEVEL", 7);
  store->setFloat("VOLUME", 0.5f);
  // Text that would parse as a number shows that no conversion takes place: getInt must give -1,
  // not 12.
  store->setString("NAME", "12");
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "same run" : "after reopen");
    EXPECT_EQ(store->getFloat("LEVEL", -1.f), -1.f);
    EXPECT_EQ(store->getString("LEVEL", "d"), "d");
    EXPECT_EQ(store->getInt("VOLUME", -1), -1);
    EXPECT_EQ(store->getString("VOLUME", "d"), "d");
    EXPECT_EQ(store->getInt("NAME", -1), -1);
    EXPECT_EQ(store->getFloat("NAME", -1.f), -1.f);
    EXPECT_TRUE(store->hasKey("LEVEL"));
    // Closing the first pass with a reopen makes the second one read the types back from storage.
    reopen();
  }
}

TEST_P(SettingsOverBackend, OverwriteKeepsTheLastValueAndType) {
  store->setInt("KEY", 1);
  store->setInt("KEY", 2);
  EXPECT_EQ(store->getInt("KEY"), 2);
  store->setString("KEY", "now text");
  EXPECT_EQ(store->getInt("KEY", -1), -1);
  EXPECT_EQ(store->getString("KEY"), "now text");
  // The key has now been int, text and float; after the reopen only the last type may answer.
  store->setFloat("KEY", 2.5f);
  reopen();
  EXPECT_EQ(store->getFloat("KEY"), 2.5f);
  EXPECT_EQ(store->getString("KEY", "d"), "d");
}

TEST_P(SettingsOverBackend, DeleteKeyAndDeleteAllLastAcrossReopen) {
  store->setInt("A", 1);
  store->setInt("B", 2);
  store->setString("x' OR '1'='1", "v");
  store->deleteKey("' OR 1=1 --");  // never stored: deletes nothing
  store->deleteKey("A");
  store->deleteKey("never there");
  EXPECT_FALSE(store->hasKey("A"));
  EXPECT_EQ(store->getInt("A", -1), -1);
  reopen();
  EXPECT_FALSE(store->hasKey("A"));
  EXPECT_EQ(store->getInt("B"), 2);
  EXPECT_EQ(store->getString("x' OR '1'='1"), "v");

  store->deleteAll();
  EXPECT_FALSE(store->hasKey("B"));
  // A write after deleteAll shows that the store stays usable, and the reopen that the deletion
  // did not take the later key with it.
  store->setInt("C", 3);
  reopen();
  EXPECT_FALSE(store->hasKey("B"));
  EXPECT_FALSE(store->hasKey("x' OR '1'='1"));
  EXPECT_EQ(store->getInt("C"), 3);
}

// The last argument builds the suffix of each test name from the kind's name, so names must be
// unique and made of characters GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Backends, SettingsOverBackend,
    ::testing::Values(
        BackendKind{"Memory",
                    [](const fs::path&, eng::MemorySettings& shared) -> std::unique_ptr<eng::SettingsBackend> {
                      return std::make_unique<eng::MemorySettings>(shared);  // copies share one map
                    }},
        BackendKind{"Sqlite",
                    [](const fs::path& dir, eng::MemorySettings&) { return eng::openSqliteSettings(dir / "p.db"); }}),
    [](const auto& kind) { return kind.param.name; });

// ---- SQLite store only ----

class SqliteSettingsFile : public ::testing::Test {
protected:
  // The "player" folder does not exist at first. The store creates it on opening, but a test that
  // writes the file directly must create it beforehand.
  fs::path file() const { return dir.path() / "player" / "settings.db"; }
  // In the system's temporary folder: one case opens the store as another user, who cannot
  // pass through a private TEST_TMPDIR.
  TempDir dir{"catwalk-settings", fs::temp_directory_path()};
};

TEST_F(SqliteSettingsFile, CreatesMissingFoldersAndOpensQuietly) {
  // Placed ahead of both opens, so the final check covers creating the file as well as reopening
  // it.
  LogCapture log;
  {
    eng::Settings s(eng::openSqliteSettings(file().string()));
    s.setInt("COINS", 5);
  }
  EXPECT_TRUE(fs::is_regular_file(file()));
  eng::Settings again(eng::openSqliteSettings(file().string()));
  EXPECT_EQ(again.getInt("COINS"), 5);
  EXPECT_TRUE(log.lines.empty()) << log.all();
}

struct Corruption {
  std::string name;
  // Runs when the "player" folder has just been removed, so it must create the folder itself or go
  // through the store, which does.
  std::function<void(const fs::path&)> damage;
  std::string reason;  // part of the log line
};

// 400 values of 200 characters make about 80,000 bytes, enough for the file to reach well past the
// pages that are overwritten later. The store closes on return, so the damage is done to a file
// nobody has open.
void fillStore(const fs::path& file) {
  eng::Settings s(eng::openSqliteSettings(file.string()));
  for (int i = 0; i < 400; ++i) s.setString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
}

const std::vector<Corruption>& corruptions() {
  static const std::vector<Corruption> cases = {
      {"GarbageFile",
       [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         writeBytes(f, garbage(8192, 1));
         // The two side files are there to check that they are moved along with the main file.
         writeBytes(fs::path(f.string() + "-wal"), garbage(1000, 2));
         writeBytes(fs::path(f.string() + "-shm"), garbage(1000, 3));
       },
       "file is not a database"},
      {"DamagedPages",
       [](const fs::path& f) {
         fillStore(f);
         // Writes 12,288 bytes from offset 8,192, so bytes 8,192 to 20,479 are replaced and the
         // file still opens as a database; only the integrity check finds the damage.
         writeBytes(f, garbage(3 * 4096, 4), 2 * 4096);  // keep the header page, wreck the tree below it
       },
       "integrity check failed"},
      {"ForeignDatabase",
       [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         // The file is a sound database that belongs to something else, so it must be told apart
         // by its tables, not by its condition.
         execOn(f, "CREATE TABLE scores (who TEXT, points INTEGER)");
       },
       "no settings table"},
      {"WrongColumns",
       [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         execOn(f, "CREATE TABLE settings (name TEXT, data BLOB)");
       },
       "wrong schema"},
  };
  return cases;
}

TEST_F(SqliteSettingsFile, CorruptFilesAreMovedAsideWithOneErrorAndAFreshStoreStarts) {
  for (auto& c : corruptions()) {
    SCOPED_TRACE(c.name);
    // Earlier copies go too, which is why each case can expect the number 1.
    fs::remove_all(dir.path() / "player");
    c.damage(file());
    // Contents and side files are recorded before the store opens, because opening moves them
    // away.
    std::string before = readBytes(file());
    bool hadWal = fs::exists(file().string() + "-wal");
    std::string aside = file().string() + ".corrupt-1";

    LogCapture log;
    {
      eng::Settings s(eng::openSqliteSettings(file().string()));
      // ASSERT rather than EXPECT, since the checks below index the first line.
      ASSERT_EQ(log.lines.size(), 1u) << log.all();
      EXPECT_EQ(log.lines[0].first, eng::LogLevel::Error);
      EXPECT_NE(log.lines[0].second.find('"' + file().string() + '"'), std::string::npos) << log.all();
      EXPECT_NE(log.lines[0].second.find(aside), std::string::npos) << log.all();
      EXPECT_NE(log.lines[0].second.find(c.reason), std::string::npos) << log.all();
      EXPECT_EQ(log.lines[0].second.find('\n'), std::string::npos);

      // Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of binary data.
      EXPECT_TRUE(readBytes(aside) == before) << "the moved copy differs from the damaged file";
      if (hadWal) {
        EXPECT_TRUE(fs::exists(aside + "-wal"));
        EXPECT_TRUE(fs::exists(aside + "-shm"));
      }
      // In the DamagedPages case key1 had been stored, so its absence shows that the new store
      // starts empty.
      EXPECT_FALSE(s.hasKey("key1"));
      EXPECT_EQ(s.getInt("COINS", 100), 100);
      s.setInt("COINS", 7);
    }
    // The fresh store is a real file that reopens without complaint.
    eng::Settings again(eng::openSqliteSettings(file().string()));
    EXPECT_EQ(again.getInt("COINS"), 7);
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
  }
}

TEST_F(SqliteSettingsFile, MovedAsideCopiesTakeTheFirstFreeNumber) {
  fs::create_directories(file().parent_path());
  writeBytes(file().string() + ".corrupt-1", "earlier");
  // Number 2 is taken by a side file alone. A number counts as free only if nothing uses it, so
  // with 1 and 2 taken the next copy must be 3.
  writeBytes(file().string() + ".corrupt-2-wal", "earlier log");
  writeBytes(file(), garbage(4096, 9));
  LogCapture log;
  eng::Settings s(eng::openSqliteSettings(file().string()));
  ASSERT_EQ(log.lines.size(), 1u) << log.all();
  EXPECT_NE(log.lines[0].second.find(file().string() + ".corrupt-3"), std::string::npos) << log.all();
  EXPECT_EQ(readBytes(file().string() + ".corrupt-1"), "earlier");
  EXPECT_TRUE(readBytes(file().string() + ".corrupt-3") == garbage(4096, 9));
}

TEST_F(SqliteSettingsFile, UnopenablePathsFallBackToMemoryWithOneError) {
  writeBytes(dir.path() / "blocker", "a file, not a folder");
  // The folder has something inside, so the end of the test can tell whether it was disturbed.
  fs::create_directories(dir.path() / "folder.db" / "inside");
  struct Case {
    std::string name;
    fs::path path;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"ParentIsAFile", dir.path() / "blocker" / "settings.db", "Not a directory"},
      {"PathIsAFolder", dir.path() / "folder.db", "Is a directory"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    eng::Settings s(eng::openSqliteSettings(c.path.string()));
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_EQ(log.lines[0].first, eng::LogLevel::Error);
    EXPECT_NE(log.lines[0].second.find('"' + c.path.string() + '"'), std::string::npos) << log.all();
    EXPECT_NE(log.lines[0].second.find(c.reason), std::string::npos) << log.all();
    // The cast gives null for any other backend, so this confirms that the store really fell back
    // to memory.
    EXPECT_NE(dynamic_cast<eng::MemorySettings*>(&s.backend()), nullptr);
    // The game goes on: defaults, and writes readable for this run.
    EXPECT_EQ(s.getInt("COINS", 100), 100);
    s.setInt("COINS", 150);
    EXPECT_EQ(s.getInt("COINS"), 150);
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
  }
  // Nothing in the way was moved or changed.
  EXPECT_EQ(readBytes(dir.path() / "blocker"), "a file, not a folder");
  EXPECT_TRUE(fs::is_directory(dir.path() / "folder.db" / "inside"));
  // A path that cannot be opened is not treated as corruption, so no numbered copy may appear.
  EXPECT_FALSE(fs::exists(dir.path() / "folder.db.corrupt-1"));
}

// Runs `body` in a child process as an ordinary user (nobody, when the test runs as root) and
// returns what it wrote; nullopt, with the reason in `skip`, when privileges cannot be dropped.
std::optional<std::string> asOrdinaryUser(const std::function<std::string()>& body, std::string& skip) {
  int fds[2];
  if (::pipe(fds) != 0) {
    skip = "no pipe";
    return std::nullopt;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    std::string out;
    int code = 0;
    // Groups and group id go before the user id: once setuid has given up root, the process may no
    // longer change them. A run that is not root skips all three calls and keeps its own user.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      out = std::string("cannot become user 65534: ") + std::strerror(errno);
      // Any exit code but 0 makes the parent return nullopt and use the text from the pipe as the
      // reason for skipping.
      code = 77;
    } else {
      out = body();
    }
    // write may accept only part of the text, so the loop continues from the first unsent byte.
    for (std::size_t at = 0; at < out.size();) {
      const ssize_t n = ::write(fds[1], out.data() + at, out.size() - at);
      if (n <= 0) break;
      at += std::size_t(n);
    }
    ::_exit(code);
  }
  ::close(fds[1]);
  std::string out;
  char buffer[4096];
  // Reads to the end before waiting for the child; a child blocked on a full pipe would otherwise
  // never exit. The end is seen only because the parent has closed its own writing end.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, std::size_t(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A failed fork is tested first, because status then says nothing about a child of this call.
  if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    skip = child < 0 ? "fork failed" : out.empty() ? "the child did not finish" : out;
    return std::nullopt;
  }
  return out;
}

TEST_F(SqliteSettingsFile, AStoreThePlayerMayNotReadOrWriteStaysInPlaceUntouched) {
  struct Case {
    std::string name;
    fs::perms file, folder;
    std::string reason;  // part of the log line
  };
  using fs::perms;
  const std::vector<Case> cases = {
      {"NoPermission", perms::none, perms::all, "Permission denied"},
      {"ReadOnlyFile", perms::owner_read | perms::group_read | perms::others_read, perms::all, "read-only"},
      // What a read-only medium looks like from inside: nothing in the folder may change.
      {"ReadOnlyFolder", perms::owner_read | perms::group_read | perms::others_read,
       perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec | perms::others_read |
           perms::others_exec,
       "read-only"},
  };
  // The other user has to pass through this folder to reach the store at all.
  fs::permissions(dir.path(), perms::all);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(file().parent_path());
    {
      eng::Settings s(eng::openSqliteSettings(file().string()));
      s.setInt("COINS", 42);
    }
    const std::string before = readBytes(file());
    // Guards the later comparison, which two unreadable, and therefore empty, files would pass.
    ASSERT_FALSE(before.empty());
    fs::permissions(file(), c.file);
    fs::permissions(file().parent_path(), c.folder);

    std::string skip;
    const auto out = asOrdinaryUser(
        [&] {
          // The capture and the store live in the child, where failed checks would not reach the
          // parent's test result. The child therefore reports as text: backend, coins before and
          // after the write, then the log lines.
          LogCapture log;
          eng::Settings s(eng::openSqliteSettings(file().string()));
          std::string text = dynamic_cast<eng::MemorySettings*>(&s.backend()) ? "memory\n" : "file\n";
          text += std::to_string(s.getInt("COINS", 100)) + "\n";
          s.setInt("COINS", 5);  // the run goes on in memory
          text += std::to_string(s.getInt("COINS", 100)) + "\n";
          for (auto& [level, line] : log.lines) text += std::string(eng::toString(level)) + ": " + line + "\n";
          return text;
        },
        skip);
    // Access is restored ahead of the skip and the checks, so that the file can be read again and
    // the folder removed. The folder comes first, as the file is reached through it.
    fs::permissions(file().parent_path(), perms::all);
    fs::permissions(file(), perms::owner_read | perms::owner_write);
    // Skipping leaves the whole test, so the remaining cases do not run either.
    if (!out) GTEST_SKIP() << "cannot run as an ordinary user: " << skip;

    // rfind from position 0 tests for a prefix. The child must have used memory, read the default
    // 100 instead of the stored 42, and then read back its own 5.
    EXPECT_EQ(out->rfind("memory\n100\n5\n", 0), 0u) << *out;
    // substr throws when it starts past the end; the minimum turns output shorter than the
    // 13-character prefix into an empty log.
    const std::string log = out->substr(std::min(out->size(), std::string("memory\n100\n5\n").size()));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;  // one line
    EXPECT_EQ(log.rfind("error: ", 0), 0u) << log;
    EXPECT_NE(log.find('"' + file().string() + '"'), std::string::npos) << log;
    EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    EXPECT_NE(log.find("left as it is"), std::string::npos) << log;
    EXPECT_NE(log.find("in memory"), std::string::npos) << log;
    // In place, byte for byte, with nothing beside it; the player's coins are still there.
    EXPECT_TRUE(readBytes(file()) == before);
    EXPECT_FALSE(fs::exists(file().string() + ".corrupt-1"));
    EXPECT_FALSE(fs::exists(file().string() + "-wal"));
    eng::Settings again(eng::openSqliteSettings(file().string()));
    // 42, not 5: what the child wrote stayed in its memory.
    EXPECT_EQ(again.getInt("COINS"), 42);
  }
}

TEST_F(SqliteSettingsFile, RefusedWriteThrowsTheSqliteMessageAndTheFrontKeepsTheValue) {
  eng::Settings s(eng::openSqliteSettings(file().string()));
  // Stored before the trigger exists, so there is an older value for the refused writes to leave
  // in place.
  s.setInt("COINS", 10);
  // Another connection makes every insert fail, as a full or broken disk would.
  execOn(file(),
         "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'disk says no'); END");

  try {
    // Goes past the front straight to the backend, where the exception can be seen; the same
    // failure through setInt below ends as a log line.
    s.backend().set("COINS", 20);
    ADD_FAILURE() << "set did not throw";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("disk says no"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(file().string()), std::string::npos) << e.what();
  }

  LogCapture log;
  s.setInt("COINS", 30);
  ASSERT_EQ(log.lines.size(), 1u) << log.all();
  EXPECT_EQ(log.lines[0].first, eng::LogLevel::Error);
  EXPECT_NE(log.lines[0].second.find("disk says no"), std::string::npos) << log.all();
  // Front and backend now differ on purpose: this run goes on with 30 while storage still has 10.
  EXPECT_EQ(s.getInt("COINS"), 30);
  EXPECT_EQ(s.backend().get("COINS"), eng::SettingValue(10));  // the disk kept the last stored value
}

TEST_F(SqliteSettingsFile, ConcurrentCallersAllLand) {
  eng::Settings s(eng::openSqliteSettings(file().string()));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is copied because the loop changes it while threads run; s can be a reference because the
    // threads are joined before it is destroyed.
    threads.emplace_back([&s, t] {
      for (int i = 0; i < 100; ++i) {
        // Keys carry the thread number, so the 4 x 100 keys are distinct and a wrong value cannot
        // be explained by another thread's write.
        std::string key = "t" + std::to_string(t) + "-" + std::to_string(i);
        s.setInt(key, i);
        if (s.getInt(key, -1) != i) ADD_FAILURE() << key;
      }
    });
  }
  // The final reads start only after all writers have ended, so each of the 400 keys must be
  // there.
  for (auto& th : threads) th.join();
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 100; ++i) EXPECT_EQ(s.getInt("t" + std::to_string(t) + "-" + std::to_string(i), -1), i);
  }
}

}  // namespace
