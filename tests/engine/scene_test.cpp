// Scene loads: when they apply, what survives them, and asynchronous progress.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/testing/test_engine.hpp"

using namespace eng;
using eng::testing::TestEngine;

namespace {

// The first Marker to awake while the shared handle is empty claims it; later ones leave it alone
// as long as that Marker lives.
struct Marker : Component {
  static inline Ref<Marker> instance;
  int frames = 0;
  void awake() override {
    if (!instance) instance = this;
  }
  void update() override { ++frames; }
};

struct Poller : Component {
  std::vector<float> seen;
  bool finished = false;
  // op is taken by value, so the coroutine frame shares ownership of it across suspensions.
  // Progress is recorded only while done() is false, so each entry is a reading from before
  // completion; finished is set by the first check that finds the operation done.
  Routine poll(std::shared_ptr<AsyncOp> op) {
    while (!op->done()) {
      seen.push_back(op->progress());
      co_await wait::nextFrame();
    }
    finished = true;
  }
};

class SceneTest : public ::testing::Test {
protected:
  SceneTest() {
    // The handle is static and outlives each fixture, so it is cleared before a test can mistake
    // an earlier test's Marker for its own.
    Marker::instance = nullptr;
    engine.scenes().registerScene(0, "Boot", [](SceneBuilder& b) {
      auto& keep = b.create("Keeper");
      keep.addComponent<Poller>();
      b.engine().dontDestroyOnLoad(keep);
    });
    engine.scenes().registerScene(1, "A", [](SceneBuilder& b) { b.create("A").addComponent<Marker>(); });
    engine.scenes().registerScene(2, "B", [](SceneBuilder& b) { b.create("B").addComponent<Marker>(); });
  }
  TestEngine engine;
};

TEST_F(SceneTest, PlainLoadAppliesNextFrameAndPersistentObjectsSurvive) {
  engine.scenes().load("Boot");
  engine.frames(1);
  auto* keeper = engine.findObjectOfType<Poller>();
  ASSERT_NE(keeper, nullptr);
  engine.scenes().load("A");
  EXPECT_EQ(engine.scenes().activeName(), "Boot");
  engine.frames(1);
  EXPECT_EQ(engine.scenes().activeName(), "A");
  // This copy keeps referring to A's Marker, whereas the static handle is refilled when B is
  // built.
  Ref<Marker> a = Marker::instance;
  ASSERT_TRUE(a.alive());
  engine.scenes().load(2);
  engine.frames(1);
  // A handle reads empty once its scene is gone, so the new scene's creation step refills the slot.
  EXPECT_FALSE(a.alive());
  ASSERT_TRUE(Marker::instance.alive());
  EXPECT_EQ(Marker::instance->gameObject().name, "B");
  EXPECT_EQ(engine.scenes().activeBuildIndex(), 2);
  // Equal addresses show that the same component came through both loads, not a rebuilt one.
  EXPECT_EQ(engine.findObjectOfType<Poller>(), keeper);
}

TEST_F(SceneTest, PersistentRoutinesKeepRunningAcrossLoads) {
  engine.scenes().load("Boot");
  engine.frames(1);
  struct Counter : Component {
    int ticks = 0;
    Routine run() {
      for (;;) {
        ++ticks;
        co_await wait::nextFrame();
      }
    }
  };
  auto* keeper = engine.findObjectOfType<Poller>();
  auto& counter = keeper->gameObject().addComponent<Counter>();
  counter.startRoutine(counter.run());
  engine.scenes().load("A");
  engine.frames(3);
  // One tick comes from startRoutine, which runs the body up to its first wait, and one from each
  // of the three frames: 1 + 3 = 4. The frame in which A replaces Boot costs no tick.
  EXPECT_EQ(counter.ticks, 4);
}

TEST_F(SceneTest, AsyncLoadShowsProgressBelowOneThenCompletes) {
  engine.scenes().load("Boot");
  engine.frames(1);
  auto* poller = engine.findObjectOfType<Poller>();
  auto op = engine.scenes().loadAsync("A");
  poller->startRoutine(poller->poll(op));
  engine.frames(1);
  EXPECT_FALSE(op->done());
  engine.frames(1);
  EXPECT_TRUE(op->done());
  EXPECT_EQ(engine.scenes().activeName(), "A");
  // The routine looks at done() only when it is resumed, so it gets one more frame to leave its
  // loop.
  engine.frames(1);
  EXPECT_TRUE(poller->finished);
  ASSERT_GE(poller->seen.size(), 2u);
  EXPECT_LT(poller->seen[1], 1.f);
}

TEST_F(SceneTest, AsyncMinimumHoldsTheLoadAndRequestsApplyInOrder) {
  engine.scenes().setAsyncMinimum(0.5);
  auto op = engine.scenes().loadAsync("A");
  engine.scenes().load("B");  // waits behind the asynchronous one
  engine.frames(10);
  EXPECT_FALSE(op->done());
  EXPECT_GT(op->progress(), 0.f);
  engine.frames(25);
  // After 35 frames in all the minimum has passed: A was applied first and B behind it, hence two
  // loads with B active.
  EXPECT_TRUE(op->done());
  EXPECT_EQ(engine.scenes().activeName(), "B");  // the last request wins
  EXPECT_EQ(engine.scenes().loadCount(), 2);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
  engine.scenes().load("A");
  engine.frames(1);
  engine.scenes().load("Nowhere");
  engine.frames(1);
  EXPECT_EQ(engine.scenes().activeName(), "A");
  EXPECT_TRUE(engine.logs().containsPart("'Nowhere' couldn't be loaded"));
}

// A pending load names its scene; registering more scenes meanwhile moves the list it was found in.
TEST_F(SceneTest, ScenesRegisteredWhileALoadIsPendingLeaveTheLoadIntact) {
  for (bool async : {false, true}) {
    SCOPED_TRACE(async ? "async" : "plain");
    // Each pass gets its own engine, so neither the registered scenes nor the active one carry
    // over.
    TestEngine fresh;
    std::string built;
    fresh.scenes().registerScene(0, "First", [&](SceneBuilder& b) {
      built = "First";
      b.create("First");
    });
    std::shared_ptr<AsyncOp> op;
    if (async) {
      op = fresh.scenes().loadAsync("First");
    } else {
      fresh.scenes().load("First");
    }
    for (int i = 1; i <= 16; ++i) fresh.scenes().registerScene(i, "More" + std::to_string(i), [](SceneBuilder&) {});
    fresh.frames(async ? 3 : 1);
    EXPECT_EQ(built, "First");
    EXPECT_EQ(fresh.scenes().activeName(), "First");
    EXPECT_TRUE(!op || op->done());
  }
}

TEST_F(SceneTest, APendingLoadBuildsTheSceneAsRegisteredWhenItIsApplied) {
  std::string built;
  engine.scenes().load("A");
  // Registering index 1 again under the same name replaces the builder while the load waits, and
  // the load then runs the new one.
  engine.scenes().registerScene(1, "A", [&](SceneBuilder& b) {
    built = "new A";
    b.create("A");
  });
  engine.frames(1);
  EXPECT_EQ(built, "new A");
  EXPECT_EQ(engine.scenes().activeName(), "A");

  // A scene that took B's build index leaves B's pending load nothing to build.
  engine.scenes().load("B");
  engine.scenes().registerScene(2, "C", [](SceneBuilder&) {});
  engine.frames(1);
  EXPECT_EQ(engine.scenes().activeName(), "A");
  // One error in the whole test: replacing A's builder logged none.
  EXPECT_EQ(engine.logs().count(LogLevel::Error), 1);
  EXPECT_TRUE(engine.logs().containsPart("Scene 'B' couldn't be loaded because another scene took its build index"));
}

TEST_F(SceneTest, ASceneMayRegisterScenesWhileItIsBuilt) {
  engine.scenes().registerScene(3, "Registers", [](SceneBuilder& b) {
    // Twenty registrations grow the scene list while one of its builders is running. The create
    // call after them must still work, so a running builder may not depend on the list staying
    // put.
    for (int i = 10; i < 30; ++i) b.engine().scenes().registerScene(i, "Late" + std::to_string(i), [](SceneBuilder&) {});
    b.create("After").addComponent<Marker>();
  });
  engine.scenes().load("Registers");
  engine.frames(1);
  EXPECT_EQ(engine.scenes().activeName(), "Registers");
  EXPECT_TRUE(Marker::instance.alive());
  EXPECT_TRUE(engine.scenes().has("Late29"));
}

}  // namespace
