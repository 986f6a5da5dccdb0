// The test support itself: the one wait gives up on time whatever the game's clock does, and
// temporary folders are each their own and go away.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using eng::testing::TempDir;
using eng::testing::TestEngine;

TEST(RunUntil, StopsAtTheFirstFrameThatHoldsAndChecksBeforeAnyFrame) {
  TestEngine engine;
  const std::int64_t from = engine.time().frame();
  EXPECT_TRUE(engine.runUntil([] { return true; }, 1));
  EXPECT_EQ(engine.time().frame(), from) << "no frame when it holds already";
  // The condition is true at exactly seven frames and false again at eight. It would be missed if
  // runUntil ran two frames between checks.
  EXPECT_TRUE(engine.runUntil([&] { return engine.time().frame() - from == 7; }, 1));
  EXPECT_EQ(engine.time().frame() - from, 7);
}

TEST(RunUntil, GivesUpOnRealTimeWhileTheGameIsPausedOrAtAnyPace) {
  struct Case {
    const char* name;
    float timeScale;
    double dt;
    std::int64_t frames;  // frames run before it gives up after 0.5 s
  };
  // The limit counts each frame's dt before scaling, so a paused or slowed game runs the same 30
  // frames as a normal one: 30 / 60 = 0.5 s. Game time does follow the scale: 30 frames at 0.25
  // move it by 0.125 s, and a paused game by nothing.
  for (const Case& c : {Case{"running", 1, 1.0 / 60, 30}, Case{"paused", 0, 1.0 / 60, 30},
                        Case{"slowed", 0.25f, 1.0 / 60, 30}, Case{"long frames", 1, 0.1, 6}}) {
    SCOPED_TRACE(c.name);
    TestEngine engine;
    engine.time().setScale(c.timeScale);
    const std::int64_t from = engine.time().frame();
    const double gameFrom = engine.time().now();
    EXPECT_FALSE(engine.runUntil([] { return false; }, 0.5, {.dt = c.dt}));
    EXPECT_EQ(engine.time().frame() - from, c.frames);
    EXPECT_NEAR(engine.time().now() - gameFrom, double(c.frames) * c.dt * c.timeScale, 1e-3);
  }
}

TEST(RunUntil, WithTheClockHeldStillItWaitsForAnotherThreadOnTheWallClock) {
  TestEngine engine;
  std::atomic<bool> answered{false};
  std::thread worker([&] { answered = true; });
  const double gameFrom = engine.time().now();
  // The ten seconds are only an upper bound, as the wait ends once the flag is seen. EXPECT rather
  // than ASSERT lets a failure still reach join(), because destroying a joinable std::thread ends
  // the program.
  EXPECT_TRUE(engine.runUntil([&] { return answered.load(); }, 10, {.dt = 0, .worker = true}));
  worker.join();
  EXPECT_EQ(engine.time().now(), gameFrom) << "no game time passes while it waits";
  // Frames that move no clock still end the wait: its limit counts wall-clock time then.
  EXPECT_FALSE(engine.runUntil([] { return false; }, 0.05, {.dt = 0}));
  EXPECT_FALSE(engine.runUntil([] { return false; }, 0.05, {.dt = 0, .worker = true}));
}

TEST(WaitFor, HoldsOnlyWhenTheConditionDoes) {
  std::atomic<bool> up{false};
  std::thread worker([&] { up = true; });
  EXPECT_TRUE(eng::testing::waitFor([&] { return up.load(); }));
  worker.join();
  // A condition that never holds uses up the whole limit, so it is kept short.
  EXPECT_FALSE(eng::testing::waitFor([] { return false; }, 0.05));
}

TEST(TempDirTest, EachIsItsOwnAndGoesWithEverythingInIt) {
  fs::path kept;
  {
    // Both ask for the same name, so the difference in path has to come from TempDir itself.
    TempDir a("catwalk-support"), b("catwalk-support");
    EXPECT_NE(a.path(), b.path());
    ASSERT_TRUE(fs::is_directory(a.path()));
    EXPECT_TRUE(fs::is_empty(a.path()));
    // A nested folder and a file make sure that removal is recursive. The temporary stream closes
    // at the end of its statement, so the file is complete before the folder goes.
    fs::create_directories(a / "inner" / "deeper");
    std::ofstream(a / "inner" / "file.txt") << "text";
    // Copied to the outer scope because `a` and its path are gone once the block ends.
    kept = a.path();
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(TempDirTest, SitsUnderTestTmpdirWhenItIsSet) {
  TempDir outer("catwalk-support-root");
  std::optional<std::string> before;
  // The value is copied into a string since the pointer from getenv may not survive the setenv
  // below.
  if (const char* old = std::getenv("TEST_TMPDIR")) before = old;
  setenv("TEST_TMPDIR", (outer / "chosen").c_str(), 1);
  {
    TempDir inside("catwalk-support");
    EXPECT_EQ(inside.path().parent_path(), outer / "chosen");
  }
  // The environment belongs to the whole process. Left as it is, later tests would be sent to a
  // folder that disappears with `outer`. A variable that was not set is removed rather than set to
  // empty.
  if (before) {
    setenv("TEST_TMPDIR", before->c_str(), 1);
  } else {
    unsetenv("TEST_TMPDIR");
  }
}

}  // namespace
