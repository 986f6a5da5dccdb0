// The bootstrap object and the main-thread queue: frame-rate choice, persistence, draining order,
// work queued by work, failures and work from other threads.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/bootstrap/do_on_main_thread.hpp"
#include "core/bootstrap/package.hpp"
#include "core_test_support.hpp"
#include "engine/platform.hpp"

using core_test::playScene;
using eng::testing::TestEngine;

namespace {

// These tests play a small scene on a TestEngine, step frames by hand and then check what ran,
// what was logged and which screen settings were applied. The helper builds one object holding the
// bootstrap and, next to it, the queue component that drains work each frame. The pending work
// sits in a static queue, so it belongs to no single component and outlives the one that was meant
// to run it. The expected counts include one frame run by playing the scene itself.
struct Ticker : eng::Component {
  int updates = 0;
  void update() override { ++updates; }
};

// The bootstrap scene: the bootstrap with the queue on its object.
DoOnMainThread* playBootstrap(TestEngine& engine, bool withQueue = true) {
  // Stays null when the queue is left out. Otherwise it points at a component owned by the scene,
  // so it must not be used once that object is destroyed.
  DoOnMainThread* queue = nullptr;
  playScene(engine, "Bootstrap", [&](eng::SceneBuilder& b) {
    auto& go = b.create("PACKAGE");
    go.addComponent<PACKAGE>();
    if (withQueue) queue = &go.addComponent<DoOnMainThread>();
  });
  return queue;
}

TEST(PackageTest, FrameRateIsSixtyBelowSixtyOneHertzElseTheDisplayRate) {
  struct Case {
    int refreshRate, expected;
  };
  // The switch lies between 60 and 61: a display at 30 is raised to 60, while one at 61 is
  // followed exactly.
  for (Case c : {Case{60, 60}, Case{90, 90}, Case{120, 120}, Case{30, 60}, Case{61, 61}}) {
    SCOPED_TRACE(c.refreshRate);
    TestEngine engine;
    // The refresh rate must be set before the scene plays, because the bootstrap picks its frame
    // rate while starting.
    eng::screen().setMetrics(1080, 2400, c.refreshRate);
    playBootstrap(engine);
    EXPECT_EQ(eng::application().targetFrameRate(), c.expected);
    EXPECT_TRUE(eng::screen().neverSleep());
  }
}

TEST(PackageTest, TheBootstrapAndItsChildrenSurviveSceneLoads) {
  TestEngine engine;
  eng::GameObject* child = nullptr;
  playScene(engine, "Bootstrap", [&](eng::SceneBuilder& b) {
    auto& go = b.create("PACKAGE");
    go.addComponent<PACKAGE>();
    go.addComponent<DoOnMainThread>();
    child = &b.create("Loader", &go.transform());
  });
  // A Ref can be asked whether its object still lives after the second scene has loaded, which the
  // raw pointer cannot tell.
  eng::Ref<eng::GameObject> childRef(child);
  eng::Ref<DoOnMainThread> queue = DoOnMainThread::Instance();
  playScene(engine, "MainHome", [](eng::SceneBuilder& b) { b.create("Home"); });
  EXPECT_TRUE(childRef.alive());
  EXPECT_TRUE(queue.alive());
}

TEST(PackageTest, WithoutTheQueueItStopsBeforeTheScreenSettingsAndTheFrameGoesOn) {
  TestEngine engine;
  eng::screen().setMetrics(1080, 2400, 120);
  Ticker* ticker = nullptr;
  playScene(engine, "Bootstrap", [&](eng::SceneBuilder& b) {
    b.create("PACKAGE").addComponent<PACKAGE>();
    ticker = &b.create("Other").addComponent<Ticker>();
  });
  engine.frames(2);
  EXPECT_FALSE(eng::screen().neverSleep());
  // Still -1 because the start failed before it chose a frame rate.
  EXPECT_EQ(eng::application().targetFrameRate(), -1);
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 1);
  EXPECT_TRUE(engine.logs().containsPart("start of PACKAGE"));
  // One update from playing the scene plus two from the stepped frames: the failed start did not
  // stop other objects.
  EXPECT_EQ(ticker->updates, 3);
}

class DoOnMainThreadTest : public ::testing::Test {
protected:
  TestEngine engine;
  // Filled by the queued actions, which run inside the engine's frames on the test's thread, so it
  // needs no lock.
  std::vector<int> ran;
};

TEST_F(DoOnMainThreadTest, ActionsQueuedFromAWorkerRunInOrderInTheNextFrame) {
  DoOnMainThread* queue = playBootstrap(engine);
  std::thread worker([&] {
    for (int i = 1; i <= 3; ++i) queue->QueueOnMainThread([this, i] { ran.push_back(i); });
  });
  // Joining first means all three actions are surely queued when the next check finds that none
  // has run.
  worker.join();
  EXPECT_TRUE(ran.empty());  // nothing runs off the main thread
  engine.frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(DoOnMainThread::taskQueue.Count(), 0u);
}

TEST_F(DoOnMainThreadTest, WorkQueuedByAnActionRunsInTheSameFrameAfterWhatWasAlreadyQueued) {
  DoOnMainThread* queue = playBootstrap(engine);
  // The queue goes from [1, 2] to [2, 3] while 1 runs, and 3 adds 4 behind itself. The drain
  // therefore goes on until the queue is empty, not just through the entries present at its start.
  queue->QueueOnMainThread([&] {
    ran.push_back(1);
    queue->QueueOnMainThread([&] {
      ran.push_back(3);
      queue->QueueOnMainThread([&] { ran.push_back(4); });
    });
  });
  queue->QueueOnMainThread([&] { ran.push_back(2); });
  engine.frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(DoOnMainThreadTest, AFailingActionEndsThisFramesDrainAndTheRestRunNextFrame) {
  DoOnMainThread* queue = playBootstrap(engine);
  queue->QueueOnMainThread([&] { ran.push_back(1); });
  queue->QueueOnMainThread([] { throw std::runtime_error("callback failed"); });
  queue->QueueOnMainThread([&] { ran.push_back(2); });
  queue->QueueOnMainThread([&] { ran.push_back(3); });
  engine.frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 1);
  EXPECT_TRUE(engine.logs().containsPart("callback failed (in update of PACKAGE"));
  engine.frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  // A third frame shows that the throwing action left the queue when it was taken; otherwise the
  // count would reach 2.
  engine.frames(1);
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 1);  // the failed one is not retried
}

TEST_F(DoOnMainThreadTest, WorkLeftWithoutAComponentRunsUnderTheNextOne) {
  DoOnMainThread* queue = playBootstrap(engine);
  eng::current().destroyImmediate(queue->gameObject());
  // The component is gone, so the action goes straight into the static queue instead of through
  // the old pointer.
  DoOnMainThread::taskQueue.Enqueue([&] { ran.push_back(7); });
  engine.frames(2);
  EXPECT_TRUE(ran.empty());
  playScene(engine, "Again", [](eng::SceneBuilder& b) { b.create("Queue").addComponent<DoOnMainThread>(); });
  EXPECT_EQ(ran, (std::vector<int>{7}));
}

TEST_F(DoOnMainThreadTest, AnEmptyActionIsRefusedWhenQueued) {
  DoOnMainThread* queue = playBootstrap(engine);
  EXPECT_THROW(queue->QueueOnMainThread(nullptr), std::invalid_argument);
  EXPECT_EQ(DoOnMainThread::taskQueue.Count(), 0u);
}

TEST_F(DoOnMainThreadTest, ManyWorkersQueueingWhileFramesRunLoseNothingAndKeepEachWorkersOrder) {
  DoOnMainThread* queue = playBootstrap(engine);
  constexpr int kWorkers = 4, kEach = 2000;
  std::vector<std::vector<int>> seen(kWorkers);
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      // Worker and index are copied into the action, since it runs later. The append happens on
      // the main thread, so the vectors are never written by two threads at once.
      for (int i = 0; i < kEach; ++i) queue->QueueOnMainThread([&seen, w, i] { seen[std::size_t(w)].push_back(i); });
    });
  }
  auto total = [&] {
    std::size_t n = 0;
    for (auto& s : seen) n += s.size();
    return n;
  };
  engine.runUntil([&] { return total() >= std::size_t(kWorkers * kEach); }, 30, {.worker = true});
  // Each thread must be joined before its std::thread is destroyed, or the program terminates.
  for (auto& t : workers) t.join();
  engine.frames(1);
  // The wait accepts 8000 or more; this exact check after one more frame also catches an action
  // run twice.
  ASSERT_EQ(total(), std::size_t(kWorkers * kEach));
  for (auto& s : seen) {
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(s[std::size_t(i)], i);
  }
}

}  // namespace
