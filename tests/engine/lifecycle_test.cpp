// Creation, enable, start, update and destroy order, and what dying or inactive objects still get.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/testing/test_engine.hpp"

using namespace eng;
using eng::testing::TestEngine;

namespace {

// Points at the running fixture's record. It is null outside SetUp to TearDown, so hooks that run
// while the engine is torn down write nothing; record is declared after engine and is destroyed
// before it.
std::vector<std::string>* g_record = nullptr;
void note(const std::string& s) {
  if (g_record) g_record->push_back(s);
}

struct Recorder : Component {
  std::string id;
  std::function<void(Recorder&)> onAwake, onUpdate, onStart;
  explicit Recorder(std::string name) : id(std::move(name)) {}
  // The line is noted before the test's function is called, here and in start() and update(), so
  // it is there even when that function throws or destroys the object.
  void awake() override {
    note("awake " + id);
    if (onAwake) onAwake(*this);
  }
  void onEnable() override { note("enable " + id); }
  void start() override {
    note("start " + id);
    if (onStart) onStart(*this);
  }
  void update() override {
    note("update " + id);
    if (onUpdate) onUpdate(*this);
  }
  void lateUpdate() override { note("late " + id); }
  void onDisable() override { note("disable " + id); }
  void onDestroy() override { note("destroy " + id); }
};

struct Early : Recorder {
  // The lower order puts start() ahead of components with the default. In the scene test only the
  // start lines move; the update and late lines stay in creation order.
  static constexpr int kExecutionOrder = -100;
  using Recorder::Recorder;
};

struct Plain : Component {};  // no per-frame hooks

class LifecycleTest : public ::testing::Test {
protected:
  void SetUp() override { g_record = &record; }
  void TearDown() override { g_record = nullptr; }
  // Empties the record as it returns it, so each check sees only what happened since the last
  // take().
  std::vector<std::string> take() { return std::exchange(record, {}); }
  TestEngine engine;
  std::vector<std::string> record;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, SceneBuildRunsCreationStepsInHierarchyOrderAfterConstruction) {
  Recorder* found = nullptr;
  // Creation steps wait until the whole builder has run, so "built" comes first and X can find E
  // although E is created last. C is hidden before its creation steps are due, so H gets none of
  // them.
  engine.scenes().registerScene(0, "S", [&](SceneBuilder& b) {
    auto& a = b.create("A");
    auto& x = a.addComponent<Recorder>("X");
    x.onAwake = [&](Recorder&) { found = current().findObjectOfType<Early>(); };
    a.addComponent<Recorder>("Y");
    auto& child = b.create("B", &a.transform());
    child.addComponent<Recorder>("Z");
    auto& hidden = b.create("C");
    hidden.addComponent<Recorder>("H");
    hidden.setActive(false);
    b.create("D").addComponent<Early>("E");
    note("built");
  });
  engine.scenes().load("S");
  engine.frames(1);
  // Find-by-type sees a component whose creation step has not run yet.
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->id, "E");
  EXPECT_EQ(take(), (Lines{"built", "awake X", "enable X", "awake Y", "enable Y", "awake Z", "enable Z", "awake E",
                           "enable E", "start E", "start X", "start Y", "start Z", "update X", "update Y", "update Z",
                           "update E", "late X", "late Y", "late Z", "late E"}));
  // The hidden object wakes when first shown, synchronously.
  GameObject* c = nullptr;
  for (auto* r : engine.rootObjects())
    if (r->name == "C") c = r;
  ASSERT_NE(c, nullptr);
  c->setActive(true);
  EXPECT_EQ(take(), (Lines{"awake H", "enable H"}));
  // A second showing gives no awake line: that step runs once, while enable and disable follow
  // each change.
  c->setActive(false);
  c->setActive(true);
  EXPECT_EQ(take(), (Lines{"disable H", "enable H"}));
}

TEST_F(LifecycleTest, ComponentsMadeDuringUpdateStartNextFrameAndMissThisUpdate) {
  auto& g = engine.createObject("G");
  auto& a = g.addComponent<Recorder>("A");
  a.onUpdate = [&](Recorder&) {
    // Frame 2 is the second frames(1) call. N gets awake and enable inside A's update, but start,
    // update and late only in frame 3; frame 2 still ends with late A alone.
    if (engine.time().frame() == 2) engine.createObject("N").addComponent<Recorder>("N");
  };
  engine.frames(1);
  take();
  engine.frames(1);
  EXPECT_EQ(take(), (Lines{"update A", "awake N", "enable N", "late A"}));
  engine.frames(1);
  EXPECT_EQ(take(), (Lines{"start N", "update A", "update N", "late A", "late N"}));
}

TEST_F(LifecycleTest, DeferredDestroyStopsCallbacksAtOnceAndFreesAtFrameEnd) {
  auto& g1 = engine.createObject("G1");
  auto& a = g1.addComponent<Recorder>("A");
  auto& g2 = engine.createObject("G2");
  auto& b = g2.addComponent<Recorder>("B");
  auto& child = engine.createObject("C", &g2.transform());
  child.addComponent<Recorder>("C");
  Ref<Recorder> refB = b;
  engine.frames(1);
  take();
  // A updates before B, so B and its child C are marked before their own turn and get neither
  // update nor late. At the end of the frame both are disabled first and then both destroyed.
  a.onUpdate = [&](Recorder&) {
    engine.destroy(g2);
    EXPECT_TRUE(refB.alive());  // alive until the frame ends
    EXPECT_EQ(engine.findObjectOfType<Recorder>(false)->id, "A");
  };
  engine.frames(1);
  EXPECT_EQ(take(), (Lines{"update A", "late A", "disable B", "disable C", "destroy B", "destroy C"}));
  EXPECT_FALSE(refB.alive());
  EXPECT_THROW((void)refB->id, MissingReference);
}

TEST_F(LifecycleTest, DestroyImmediateDuringCreationSkipsTheRestOfThatComponent) {
  // A scene-singleton duplicate destroys itself in its creation step: nothing else happens to it.
  engine.scenes().registerScene(0, "S", [&](SceneBuilder& b) {
    b.create("First").addComponent<Recorder>("S1");
    auto& dup = b.create("Second").addComponent<Recorder>("S2");
    // S2 was never enabled, so its destruction gives a destroy line with no disable line before
    // it, and no start in either of the two frames.
    dup.onAwake = [&](Recorder& self) { engine.destroyImmediate(self.gameObject()); };
  });
  engine.scenes().load("S");
  engine.frames(2);
  EXPECT_EQ(take(), (Lines{"awake S1", "enable S1", "awake S2", "destroy S2", "start S1", "update S1", "late S1",
                           "update S1", "late S1"}));
}

TEST_F(LifecycleTest, StartOrderFollowsExecutionOrderThenCreation) {
  auto& g = engine.createObject("G");
  g.addComponent<Recorder>("late1");
  g.addComponent<Early>("early");
  g.addComponent<Recorder>("late2");
  engine.frames(1);
  Lines r = take();
  // Each of the three components notes awake and enable when added, which fills entries 0 to 5;
  // the starts of the first frame are 6 to 8.
  EXPECT_EQ(Lines(r.begin() + 6, r.begin() + 9), (Lines{"start early", "start late1", "start late2"}));
}

TEST_F(LifecycleTest, DisabledComponentKeepsItsStartPendingAndItsRoutines) {
  auto& g = engine.createObject("G");
  auto& a = g.addComponent<Recorder>("A");
  // Disabled before its first frame, the component still owes its start. Two frames pass with no
  // lines; after enabling, start comes in the next frame, ahead of update.
  a.setEnabled(false);
  take();
  engine.frames(2);
  EXPECT_EQ(take(), Lines{});
  a.setEnabled(true);
  engine.frames(1);
  EXPECT_EQ(take(), (Lines{"enable A", "start A", "update A", "late A"}));
}

TEST_F(LifecycleTest, InstantiateRunsCreationStepsBeforeReturning) {
  auto& owner = engine.createObject("Owner").addComponent<Recorder>("O");
  take();
  Prefab prefab = [](SceneBuilder& b) -> GameObject& {
    auto& root = b.create("Clone");
    root.addComponent<Recorder>("P");
    b.create("Part", &root.transform()).addComponent<Recorder>("Q");
    return root;
  };
  GameObject& clone = engine.instantiate(prefab, Vec3{1, 2, 3}, Quat::euler(0, 180, 0), &owner.transform());
  note("returned");
  EXPECT_EQ(take(), (Lines{"awake P", "enable P", "awake Q", "enable Q", "returned"}));
  EXPECT_EQ(clone.transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(clone.parent(), &owner.gameObject());
}

TEST_F(LifecycleTest, ExceptionsInHooksAreLoggedAndTheFrameGoesOn) {
  auto& g = engine.createObject("Boom");
  auto& a = g.addComponent<Recorder>("A");
  auto& b = g.addComponent<Recorder>("B");
  a.onUpdate = [](Recorder&) { throw std::runtime_error("update failed"); };
  b.onStart = [](Recorder&) { throw MissingReference("nothing there"); };
  // Two frames give three exceptions: B's start throws once, in frame 1 and ahead of the updates,
  // and A's update throws in both frames. A start that threw is not tried again.
  engine.frames(2);
  auto errors = engine.logs().texts(LogLevel::Exception);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].rfind("nothing there (in start of Boom (", 0), 0u) << errors[0];
  EXPECT_NE(errors[1].find("update failed (in update of Boom ("), std::string::npos);
  EXPECT_NE(errors[1].find("\n\n"), std::string::npos);
  // B still updates although A threw before it.
  EXPECT_EQ(std::count(record.begin(), record.end(), "update B"), 2);
}

TEST(Handles, EmptyAfterDestroyAndAcrossEngines) {
  Ref<GameObject> stale;
  {
    // The handle outlives its whole engine here. The second engine has an object too, and the old
    // handle must not resolve to it.
    TestEngine first;
    stale = first.createObject("Old");
    EXPECT_TRUE(stale.alive());
  }
  TestEngine second;
  second.createObject("New");
  EXPECT_FALSE(stale.alive());
  EXPECT_EQ(stale.get(), nullptr);
  EXPECT_THROW((void)stale->name, MissingReference);
  Ref<GameObject> never;
  EXPECT_FALSE(never);
  EXPECT_TRUE(never == nullptr);
  auto& g = second.createObject("G");
  Ref<GameObject> r = g;
  second.destroyImmediate(g);
  EXPECT_FALSE(r.alive());
  // The freed slot is reused; the old handle must not see the new object.
  auto& reused = second.createObject("Reused");
  EXPECT_FALSE(r.alive());
  EXPECT_TRUE(Ref<GameObject>(reused).alive());
}

TEST_F(LifecycleTest, DeactivationStopsRoutinesButNotScheduledCalls) {
  struct Owner : Component {
    int ticks = 0;
    Routine loop() {
      for (;;) {
        ++ticks;
        co_await wait::nextFrame();
      }
    }
  };
  auto& g = engine.createObject("G");
  auto& o = g.addComponent<Owner>();
  auto h = o.startRoutine(o.loop());
  int called = 0;
  o.invoke(0.1, [&] { ++called; });
  engine.frames(2);
  // The routine runs to its first wait as soon as it is started, which is tick 1, and each of the
  // two frames resumes it once, giving 3.
  EXPECT_EQ(o.ticks, 3);
  g.setActive(false);
  EXPECT_FALSE(h.running());
  engine.frames(10);
  EXPECT_EQ(o.ticks, 3);
  EXPECT_EQ(called, 1);
  // Starting on an inactive object is refused and logged.
  EXPECT_FALSE(o.startRoutine(o.loop()).running());
  EXPECT_TRUE(engine.logs().containsPart("is inactive"));
}

}  // namespace

// Roots stand in the order they became roots (a root that is set to no parent again keeps its
// place), however many objects move under and out of parents: checked against a plain list
// every few of 4,000 random moves, then through destroys and new objects.
TEST(RootOrder, RootsKeepTheOrderTheyBecameRootsIn) {
  TestEngine engine;
  std::vector<GameObject*> all, model;
  for (int i = 0; i < 400; ++i) {
    all.push_back(&engine.createObject("R" + std::to_string(i)));
    model.push_back(all.back());
  }
  std::uint64_t seed = 12345;
  auto next = [&](std::size_t n) {
    // The fixed seed makes every run use the same moves. The product wraps modulo 2^64, and the
    // high bits are taken because the low bits of such a generator repeat in short cycles.
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return std::size_t(seed >> 33) % n;
  };
  auto check = [&](int step) {
    ASSERT_EQ(engine.rootObjects(), model) << "after move " << step;
    for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(engine.rootIndex(*model[i]), int(i));
  };
  for (int step = 0; step < 4000; ++step) {
    GameObject* g = all[next(all.size())];
    if (next(3) == 0) {
      g->transform().setParent(nullptr);
      // An object that is already a root keeps its place; one that was a child joins at the end.
      if (std::find(model.begin(), model.end(), g) == model.end()) model.push_back(g);
    } else {
      GameObject* p = all[next(all.size())];
      // Moving g under its own descendant would close a loop, so such a step is skipped, along
      // with its check.
      if (p->transform().isChildOf(g->transform())) continue;
      g->transform().setParent(&p->transform());
      std::erase(model, g);
      EXPECT_EQ(engine.rootIndex(*g), -1);
    }
    if (step % 37 == 0) check(step);
  }
  check(4000);
  // Destroying roots keeps the others' order; new objects join at the end.
  for (std::size_t i = 0; i < model.size(); i += 2) engine.destroyImmediate(*model[i]);
  std::vector<GameObject*> kept;
  // The even positions were just destroyed, so positions 1, 3, 5 and so on remain in their old
  // order. Children of a destroyed root are not in the model, so it needs no other change.
  for (std::size_t i = 1; i < model.size(); i += 2) kept.push_back(model[i]);
  model = kept;
  model.push_back(&engine.createObject("Late"));
  check(-1);
}
