// Kills the store's process at random moments of every phase (creating the file, opening and
// recovering it, writing, closing and checkpointing) and checks that no acknowledged write is lost.
// CATWALK_KILL_ROUNDS sets the number of kills (a few dozen by default; hundreds take seconds).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "engine/testing/test_support.hpp"

namespace fs = std::filesystem;

namespace {

// Where the child is; it lives in memory shared with the parent, so the parent can aim a kill at
// a phase and read afterwards where the kill landed.
enum Phase : int { kCreating, kOpening, kWriting, kClosing, kPhaseCount };
constexpr std::array<const char*, kPhaseCount> kPhaseNames{"creating", "opening and recovering", "writing",
                                                           "closing and checkpointing"};

// The child: opens the store, writes "k<i>" = i and then COINS = i + 1 a few times (continuing
// from the stored COINS), acknowledging i on the pipe only after both writes returned, closes the
// store and starts over. It never returns.
[[noreturn]] void cycleUntilKilled(const std::string& path, int ackFd, std::atomic<int>& phase, unsigned seed) {
  std::minstd_rand rng(seed);
  std::int32_t i = -1;
  for (;;) {
    phase = fs::exists(path) ? kOpening : kCreating;
    {
      auto backend = eng::openSqliteSettings(path);
      if (i < 0) {
        auto coins = backend->get("COINS");
        i = coins ? std::get<int>(*coins) : 0;
      }
      phase = kWriting;
      for (int n = 1 + int(rng() % 8); n > 0; --n, ++i) {
        try {
          backend->set("k" + std::to_string(i), int(i));
          backend->set("COINS", int(i + 1));
        } catch (...) {
          ::_exit(3);  // not acknowledged; the parent sees the exit code
        }
        if (::write(ackFd, &i, sizeof i) != sizeof i) ::_exit(4);
      }
      phase = kClosing;
    }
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

using eng::testing::TempDir;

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

int killRounds() {
  const char* text = std::getenv("CATWALK_KILL_ROUNDS");
  return text && std::atoi(text) > 0 ? std::atoi(text) : 40;
}

TEST(SettingsDurability, KillsInEveryPhaseLoseNoAcknowledgedWrite) {
  TempDir dir{"catwalk-durability"};
  const fs::path file = dir.path() / "settings.db";
  void* shared = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto& phase = *new (shared) std::atomic<int>(kCreating);

  const int rounds = killRounds();
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayUs(0, 400);
  std::array<int, kPhaseCount> killsIn{};
  std::int32_t acknowledged = 0;  // writes 0 .. acknowledged-1 of the current file were acknowledged
  std::int32_t total = 0;         // acknowledged writes over all files

  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Each phase in turn; a creation round starts from no file at all.
    const Phase target = Phase(round % kPhaseCount);
    if (target == kCreating) {
      for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix);
      acknowledged = 0;
    }
    phase = fs::exists(file) ? kOpening : kCreating;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      cycleUntilKilled(file.string(), fds[1], phase, unsigned(round));
    }
    ::close(fds[1]);

    // Aim at the phase (it comes round again within milliseconds), then kill at once or a little later.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (phase.load() != target && std::chrono::steady_clock::now() < giveUp) {
    }
    const int delay = rng() % 2 ? delayUs(rng) : 0;
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(delay);
    while (std::chrono::steady_clock::now() < killAt) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the store's process ended on its own, status "
                                                                     << status;
    ++killsIn[phase.load()];
    // Every acknowledgement that reached the pipe counts, the ones sent just before the kill too.
    for (std::int32_t ack = -1; readAck(fds[0], ack);) {
      total += ack + 1 > acknowledged ? ack + 1 - acknowledged : 0;
      acknowledged = std::max(acknowledged, ack + 1);
    }
    ::close(fds[0]);

    if (fs::exists(file)) {
      EXPECT_EQ(quickCheck(file), "ok");
    } else {
      ASSERT_EQ(acknowledged, 0) << "the file is gone after acknowledged writes";
    }
    {
      QuietLog log;
      eng::Settings s(eng::openSqliteSettings(file.string()));
      int coins = s.getInt("COINS", 0);
      ASSERT_GE(coins, acknowledged);
      // Commits land in order, so every write before the stored COINS is there too.
      for (int i = 0; i < coins; ++i) {
        ASSERT_EQ(s.getInt("k" + std::to_string(i), -1), i) << "key k" << i << " of " << coins;
      }
      EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
    for (auto& entry : fs::directory_iterator(dir.path())) {
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
  }
  ::munmap(shared, sizeof(std::atomic<int>));

  std::string where;
  for (int p = 0; p < kPhaseCount; ++p) where += std::string(p ? ", " : "") + kPhaseNames[p] + " " + std::to_string(killsIn[p]);
  std::printf("%d kills (%s), %d acknowledged writes, none lost\n", rounds, where.c_str(), total);
  EXPECT_GT(total, rounds / 2);
  if (rounds >= 2 * kPhaseCount) {
    for (int p = 0; p < kPhaseCount; ++p) EXPECT_GT(killsIn[p], 0) << "no kill while " << kPhaseNames[p];
  }
}

}  // namespace
