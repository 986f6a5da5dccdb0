// Kills a writing process at random moments and checks that no acknowledged write is lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>
#include <string>

#include "engine/log.hpp"
#include "engine/settings.hpp"

namespace fs = std::filesystem;

namespace {

// The child: writes "k<i>" = i and then COINS = i + 1, continuing from the stored COINS, and
// acknowledges i on the pipe only after both writes returned. It never returns.
[[noreturn]] void writeUntilKilled(const std::string& path, int ackFd) {
  auto backend = eng::openSqliteSettings(path);
  auto coins = backend->get("COINS");
  std::int32_t i = coins ? std::get<int>(*coins) : 0;
  for (;; ++i) {
    try {
      backend->set("k" + std::to_string(i), int(i));
      backend->set("COINS", int(i + 1));
    } catch (...) {
      ::_exit(3);  // not acknowledged; the parent sees the exit code
    }
    if (::write(ackFd, &i, sizeof i) != sizeof i) ::_exit(4);
  }
}

bool readAck(int fd, std::int32_t& value) {
  char* out = reinterpret_cast<char*>(&value);
  std::size_t got = 0;
  while (got < sizeof value) {
    ssize_t n = ::read(fd, out + got, sizeof value - got);
    if (n <= 0) return false;
    got += std::size_t(n);
  }
  return true;
}

struct QuietLog {
  std::vector<std::string> lines;
  int id;
  QuietLog() {
    id = eng::log().addSink([this](eng::LogLevel, std::string_view t) { lines.emplace_back(t); });
    eng::log().setConsole(false);
  }
  ~QuietLog() {
    eng::log().removeSink(id);
    eng::log().setConsole(true);
  }
};

struct TempDir {
  fs::path path;
  TempDir() {
    char name[] = "/tmp/catwalk-durability-XXXXXX";
    if (!::mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
    path = name;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string quickCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    } else {
      result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

TEST(SettingsDurability, KilledWriterLosesNoAcknowledgedWrite) {
  TempDir dir;
  const fs::path file = dir.path / "settings.db";

  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> acksBeforeKill(1, 400);
  std::int32_t acknowledged = 0;  // writes 0 .. acknowledged-1 were acknowledged over all rounds

  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      writeUntilKilled(file.string(), fds[1]);
    }
    ::close(fds[1]);

    int want = acksBeforeKill(rng);
    std::int32_t ack = -1;
    for (int n = 0; n < want; ++n) {
      if (!readAck(fds[0], ack)) break;
      acknowledged = std::max(acknowledged, ack + 1);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own, status " << status;

    EXPECT_EQ(quickCheck(file), "ok");
    {
      QuietLog log;
      eng::Settings s(eng::openSqliteSettings(file.string()));
      int coins = s.getInt("COINS", -1);
      ASSERT_GE(coins, acknowledged);
      // Commits land in order, so every write before the stored COINS is there too.
      for (int i = 0; i < coins; ++i) {
        ASSERT_EQ(s.getInt("k" + std::to_string(i), -1), i) << "key k" << i << " of " << coins;
      }
      EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
    for (auto& entry : fs::directory_iterator(dir.path)) {
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
  }
  EXPECT_GT(acknowledged, 25);
}

}  // namespace
