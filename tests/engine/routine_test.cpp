// Routines, scheduled calls, time scale and the frame order.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/testing/test_engine.hpp"

using namespace eng;
using eng::testing::TestEngine;

namespace {

// Records what its routines do in log, so tests can compare the order of steps across frames.
struct Host : Component {
  std::vector<std::string> log;
  // Stays -1 until waitThen gets past its wait, which is how the table test recognises a routine
  // that never resumed.
  std::int64_t resumedAt = -1;
  // Picks one wait by kind. Any kind outside 0 to 2 matches no branch, so the routine would run to
  // its end without suspending.
  Routine waitThen(std::string tag, int kind, double seconds) {
    log.push_back(tag + " start");
    if (kind == 0) co_await wait::seconds(seconds);
    if (kind == 1) co_await wait::realSeconds(seconds);
    if (kind == 2) co_await wait::nextFrame();
    resumedAt = current().time().frame();
    log.push_back(tag + " resumed");
  }
  // Logs before each wait, so a count of 3 gives one entry at the start and two on later frames,
  // then needs a third resume to leave the loop and finish.
  Routine ticker(std::string tag, int count) {
    for (int i = 0; i < count; ++i) {
      log.push_back(tag + std::to_string(i));
      co_await wait::nextFrame();
    }
  }
  Routine child() {
    log.push_back("child");
    co_await wait::nextFrame();
    log.push_back("child done");
  }
  Routine parent() {
    log.push_back("parent");
    co_await child();
    log.push_back("parent done");
  }
};

// Reports its destruction through a pointer, so the flag has to outlive the routine that holds the
// guard.
struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

struct Thrower : Component {
  bool localsDestroyed = false;
  Routine failing() {
    Guard g{&localsDestroyed};
    co_await wait::nextFrame();
    throw std::runtime_error("routine failed");
  }
  Routine guarded() {
    Guard g{&localsDestroyed};
    // Never finishes by itself, so the guard above can only be destroyed by ending the routine
    // from outside.
    for (;;) co_await wait::nextFrame();
  }
};

class RoutineTest : public ::testing::Test {
protected:
  TestEngine engine;
  // Must stay declared after engine, because members initialise in declaration order and this one
  // is created from it.
  Host& host = engine.createObject("Host").addComponent<Host>();
};

TEST_F(RoutineTest, StartsEagerlyAndNextFrameNeverResumesInTheSameFrame) {
  host.startRoutine(host.ticker("t", 3));
  EXPECT_EQ(host.log, (std::vector<std::string>{"t0"}));
  engine.frames(1);
  EXPECT_EQ(host.log.size(), 2u);
  engine.frames(5);
  EXPECT_EQ(host.log.size(), 3u);
  EXPECT_EQ(engine.routineCount(), 0u);
}

struct WaitCase {
  const char* name;
  int kind;  // 0 game seconds, 1 real seconds, 2 next frame
  double seconds;
  float scale;
  int framesUntilResume;  // -1: never within 600 frames
};

class WaitTable : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTable, ResumesOnTheExpectedFrame) {
  const WaitCase& c = GetParam();
  engine.time().setScale(c.scale);
  engine.frames(1);
  // Read just before the routine starts, so the difference from resumedAt is the number of frames
  // waited.
  std::int64_t startFrame = engine.time().frame();
  host.startRoutine(host.waitThen("w", c.kind, c.seconds));
  // Well past the longest finite wait in the table, 180 frames, so a resumedAt still at -1 means
  // the wait is frozen and not merely slow.
  engine.frames(600);
  if (c.framesUntilResume < 0) {
    EXPECT_EQ(host.resumedAt, -1);
  } else {
    EXPECT_EQ(host.resumedAt - startFrame, c.framesUntilResume);
  }
}

// The counts follow from 60 frames per second: 0.5 s is 30 frames, and at scale 0.5 game time
// needs 60. Real seconds ignore the scale, so 1.2 s takes 72 frames even at scale 0. A zero wait
// still costs one frame.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitTable,
    ::testing::Values(WaitCase{"half_second_game", 0, 0.5, 1.f, 30}, WaitCase{"three_seconds_game", 0, 3.0, 1.f, 180},
                      WaitCase{"zero_still_one_frame", 0, 0.0, 1.f, 1}, WaitCase{"real_half", 1, 0.5, 1.f, 30},
                      WaitCase{"game_half_at_half_speed", 0, 0.5, 0.5f, 60},
                      WaitCase{"game_frozen_at_scale_zero", 0, 0.5, 0.f, -1},
                      WaitCase{"real_runs_at_scale_zero", 1, 1.2, 0.f, 72},
                      WaitCase{"next_frame_runs_at_scale_zero", 2, 0, 0.f, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RoutineTest, ResumeOrderFollowsSuspensionOrder) {
  host.startRoutine(host.ticker("a", 3));
  host.startRoutine(host.ticker("b", 3));
  engine.frames(2);
  EXPECT_EQ(host.log, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2", "b2"}));
}

TEST_F(RoutineTest, NestedRoutineIsAwaited) {
  host.startRoutine(host.parent());
  engine.frames(3);
  EXPECT_EQ(host.log, (std::vector<std::string>{"parent", "child", "child done", "parent done"}));
}

TEST_F(RoutineTest, StopByHandleAndWithOwner) {
  auto& t = engine.createObject("T").addComponent<Thrower>();
  auto h = t.startRoutine(t.guarded());
  EXPECT_TRUE(h.running());
  // Locals are destroyed inside this call; the checks below run with no frame in between.
  t.stopRoutine(h);
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(t.localsDestroyed);
  t.localsDestroyed = false;
  h = t.startRoutine(t.guarded());
  // From here the test looks only at the handle and the engine, not at t, whose object is being
  // destroyed.
  engine.destroy(t.gameObject());
  engine.frames(1);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAfterItsLocalsAreDestroyed) {
  auto& t = engine.createObject("T").addComponent<Thrower>();
  t.startRoutine(t.failing());
  engine.frames(2);
  EXPECT_TRUE(t.localsDestroyed);
  EXPECT_TRUE(engine.logs().containsPart("routine failed (in routine of T ("));
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, ScheduledCallsRunOnGameTimeInDueOrder) {
  std::vector<int> calls;
  // Registered in reverse of due order, so the final 0, 1, 2 can only come from sorting by due
  // time.
  host.invoke(0.5, [&] { calls.push_back(2); });
  host.invoke(0.25, [&] { calls.push_back(1); });
  host.invoke(0.0, [&] { calls.push_back(0); });
  engine.frames(1);
  EXPECT_EQ(calls, (std::vector<int>{0}));
  engine.time().setScale(0);
  engine.frames(120);
  EXPECT_EQ(calls.size(), 1u);  // frozen
  engine.time().setScale(1);
  // At 60 frames per second the 0.5 s call needs 30 frames of game time. One passed before the
  // freeze and the 120 frozen ones add nothing, so these 30 are enough.
  engine.frames(30);
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
  // A throwing call is logged and the rest still run.
  host.invoke(0.1, [] { throw std::runtime_error("late call failed"); });
  host.invoke(0.1, [&] { calls.push_back(3); });
  engine.frames(10);
  EXPECT_EQ(calls.back(), 3);
  EXPECT_TRUE(engine.logs().containsPart("late call failed"));
}

// One frame's fixed order, seen from the inside.
struct Phases : Subsystem {
  std::vector<std::string>* out;
  explicit Phases(Engine&) {}
  void run(Phase p) override {
    // Indexed by the numeric value of Phase, so the names must keep the enum's order and cover
    // every value passed to run.
    static const char* names[] = {"platform", "deliveries", "triggers", "ui", "tweens", "predraw", "draw", "end"};
    out->push_back(names[int(p)]);
  }
};

struct OrderProbe : Component {
  std::vector<std::string>* out;
  void start() override {
    out->push_back("start");
    // Runs loop up to its first wait and logs nothing yet, so "routine" first appears on the
    // second frame.
    startRoutine(loop());
    invoke(0, [this] { out->push_back("scheduled"); });
  }
  void update() override { out->push_back("update"); }
  void lateUpdate() override { out->push_back("late"); }
  Routine loop() {
    for (;;) {
      co_await wait::nextFrame();
      out->push_back("routine");
    }
  }
};

TEST(FrameOrder, FixedOrderOfSteps) {
  TestEngine engine;
  std::vector<std::string> seen;
  // Both out pointers start uninitialised and must be set before the first frame, when run and
  // start write through them.
  engine.subsystem<Phases>().out = &seen;
  engine.createObject("P").addComponent<OrderProbe>().out = &seen;
  engine.mainThread().post([&] { seen.push_back("posted"); });
  engine.frames(2);
  // The first frame alone has "posted" and "start". The routine and the zero-delay call, both set
  // up in start, wait for the second frame and run between update and tweens.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "platform", "posted", "deliveries", "start", "triggers", "ui", "update", "tweens", "late",
                      "predraw", "draw", "end",  //
                      "platform", "deliveries", "triggers", "ui", "update", "routine", "scheduled", "tweens", "late",
                      "predraw", "draw", "end"}));
}

TEST(Events, SnapshotDuplicatesAndExactRemoval) {
  Event<void(int)> e;
  std::vector<std::string> seen;
  Connection second;
  e.add([&](int v) {
    seen.push_back("a" + std::to_string(v));
    // Adds a listener while the event is being invoked; invoke works on a snapshot, so the new one
    // first runs on the next call.
    e.add([&](int w) { seen.push_back("late" + std::to_string(w)); });
  });
  auto dupe = [&](int v) { seen.push_back("b" + std::to_string(v)); };
  e.add(dupe);
  // The same callable is registered twice, and the connection identifies this registration alone,
  // so removing it leaves the other "b" in place.
  second = e.add(dupe);
  e.invoke(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "b1"}));  // the late one waits
  seen.clear();
  EXPECT_TRUE(e.remove(second));
  e.invoke(2);
  // The first listener adds another late one during this call too, yet only the one from the first
  // call runs.
  EXPECT_EQ(seen, (std::vector<std::string>{"a2", "b2", "late2"}));
  Event<void()> throwing;
  int after = 0;
  throwing.add([] { throw std::runtime_error("listener failed"); });
  throwing.add([&] { ++after; });
  // Unlike a scheduled call, a throwing listener passes its exception to the caller and the
  // listeners after it are skipped.
  EXPECT_THROW(throwing.invoke(), std::runtime_error);
  EXPECT_EQ(after, 0);
}

TEST(RandomDraws, SeededScriptedAndBounds) {
  Random a(7), b(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
  Random r(1);
  bool sawMin = false;
  for (int i = 0; i < 1000; ++i) {
    // The integer range excludes its upper bound, while rangeInclusive and the float overload may
    // return theirs.
    int v = r.range(0, 3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
    sawMin |= v == 0;
    int w = r.rangeInclusive(5, 7);
    EXPECT_GE(w, 5);
    EXPECT_LE(w, 7);
    float f = r.range(0.f, 1.5f);
    EXPECT_GE(f, 0.f);
    EXPECT_LE(f, 1.5f);
  }
  EXPECT_TRUE(sawMin);
  // An empty range returns its lower bound.
  EXPECT_EQ(r.range(4, 4), 4);
  // Scripted values are handed out in order as results, not as fractions of the range: 0.75 comes
  // back as 0.75, not as half of 1.5 scaled again.
  r.script({2, 0.75});
  EXPECT_EQ(r.range(0, 3), 2);
  EXPECT_FLOAT_EQ(r.range(0.f, 1.5f), 0.75f);
  eng::testing::LogCapture logs;
  // 9 lies above the largest result of range(0, 3), so it is clamped to 2 and a message is logged.
  r.script({9});
  EXPECT_EQ(r.range(0, 3), 2);  // clamped, and said so
  EXPECT_TRUE(logs.containsPart("outside [0, 2]"));
}

}  // namespace
