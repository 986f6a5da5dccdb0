// Trigger physics: enter events once per entry on both sides, what takes part, shape overlap rules.
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/physics.hpp"
#include "engine/testing/test_engine.hpp"

using namespace eng;
using eng::testing::TestEngine;

namespace {

using Lines = std::vector<std::string>;

// Records "<receiver> < <other>" for every enter it sees.
struct Hits : Component {
  // Points at the fixture's list and does not own it; while null, nothing is recorded.
  Lines* out = nullptr;
  // Runs after the line is recorded, so a handler that throws or destroys its object still leaves
  // its entry in the list.
  std::function<void(Hits&, Collider&)> then;
  void onTriggerEnter(Collider& other) override {
    if (out) out->push_back(gameObject().name + " < " + other.gameObject().name);
    if (then) then(*this, other);
  }
};

class PhysicsTest : public ::testing::Test {
protected:
  // Makes an object with a recorder and one collider of type C, placed before any pass can see it.
  // The reference belongs to the engine and ends with the object.
  template <class C>
  C& make(const std::string& name, Vec3 at, bool trigger) {
    GameObject& g = engine.createObject(name);
    g.transform().setPosition(at);
    g.addComponent<Hits>().out = &hits;
    auto& c = g.addComponent<C>();
    c.isTrigger = trigger;
    return c;
  }
  // Empties the list as it hands it over, so each check covers just what came in since the one
  // before.
  Lines take() { return std::exchange(hits, {}); }

  TestEngine engine;
  Lines hits;
};

TEST_F(PhysicsTest, EnterFiresOncePerEntryOnBothSides) {
  // The gate is 1 deep around z 10, so its faces are at 9.5 and 10.5. The model, with radius 0.5
  // at the origin, reaches z 0.5 and starts well clear.
  auto& gate = make<BoxCollider>("Gate", {0, 0, 10}, true);
  gate.size = {4, 4, 1};
  auto& model = make<SphereCollider>("Model", {0, 0, 0}, false);
  model.radius = 0.5f;
  engine.frames(2);
  EXPECT_EQ(take(), Lines{});

  model.transform().setPosition({0, 0, 9.6f});  // sphere reaches into the box's near face
  engine.frames(1);
  EXPECT_EQ(take(), (Lines{"Gate < Model", "Model < Gate"}));
  model.transform().setPosition({0, 0, 10});
  engine.frames(5);
  EXPECT_EQ(take(), Lines{}) << "staying inside raises nothing";

  // At z 12 the sphere begins at 11.5, past the far face at 10.5. The frame run here lets a pass
  // see the pair apart; without it the move back would look like staying inside.
  model.transform().setPosition({0, 0, 12});
  engine.frames(1);
  model.transform().setPosition({0, 0, 10});
  engine.frames(1);
  EXPECT_EQ(take(), (Lines{"Gate < Model", "Model < Gate"})) << "a new entry after leaving";
}

TEST_F(PhysicsTest, OnlyPairsWithATriggerAmongEnabledActiveCollidersTakePart) {
  make<BoxCollider>("SolidA", {0, 0, 0}, false);
  make<BoxCollider>("SolidB", {0.5f, 0, 0}, false);
  // Zone and Walker share one spot 50 units from the solids, so the disabled collider is what
  // keeps this pair silent.
  auto& zone = make<BoxCollider>("Zone", {50, 0, 0}, true);
  auto& walker = make<BoxCollider>("Walker", {50, 0, 0}, false);
  walker.setEnabled(false);
  engine.frames(2);
  EXPECT_EQ(take(), Lines{}) << "two solids never raise; a disabled collider is ignored";

  walker.setEnabled(true);
  engine.frames(1);
  EXPECT_EQ(take(), (Lines{"Zone < Walker", "Walker < Zone"}));

  // Switching off while inside and on again counts as a new entry.
  walker.setEnabled(false);
  // This pass finds the pair gone, which is what makes the next one an entry.
  engine.frames(1);
  walker.setEnabled(true);
  engine.frames(1);
  EXPECT_EQ(take().size(), 2u);

  // The walker leaves and comes back while the zone is inactive, and neither move is heard.
  // Activating the zone with the walker already inside then counts as an entry, one line for each
  // side.
  zone.gameObject().setActive(false);
  walker.transform().setPosition({60, 0, 0});
  engine.frames(1);
  walker.transform().setPosition({50, 0, 0});
  engine.frames(1);
  EXPECT_EQ(take(), Lines{}) << "an inactive object's collider is ignored";
  zone.gameObject().setActive(true);
  engine.frames(1);
  EXPECT_EQ(take().size(), 2u);
}

TEST_F(PhysicsTest, TriggerDestroyedByItsFirstHandlerFiresOnce) {
  auto& coin = make<SphereCollider>("Coin", {0, 0, 0}, true);
  int collected = 0;
  coin.gameObject().getComponent<Hits>()->then = [&](Hits& self, Collider&) {
    ++collected;
    // destroy() is called in the middle of a pass in which the coin also overlaps Right. The pair
    // being delivered is finished for both sides, but no later pair of the coin is raised.
    engine.destroy(self.gameObject());
  };
  make<BoxCollider>("Left", {-0.2f, 0, 0}, false);
  make<BoxCollider>("Right", {0.2f, 0, 0}, false);
  engine.frames(3);
  EXPECT_EQ(collected, 1);
  // The coin saw only Left; Left still heard of it; Right, second in line, heard nothing.
  EXPECT_EQ(take(), (Lines{"Coin < Left", "Left < Coin"}));
  EXPECT_EQ(engine.subsystem<Physics>().colliderCount(), 2u);
}

TEST_F(PhysicsTest, HandlerFailureIsLoggedAndTheOtherSideStillHears) {
  auto& trap = make<BoxCollider>("Trap", {0, 0, 0}, true);
  // The recorder adds its line before this throws, so Trap's entry is still expected below, and
  // the exception must not keep Victim from being told.
  trap.gameObject().getComponent<Hits>()->then = [](Hits&, Collider&) { throw std::runtime_error("trap broke"); };
  make<BoxCollider>("Victim", {0, 0, 0}, false);
  engine.frames(1);
  EXPECT_EQ(take(), (Lines{"Trap < Victim", "Victim < Trap"}));
  EXPECT_TRUE(engine.logs().containsPart("trap broke (in onTriggerEnter of Trap ("));
}

TEST_F(PhysicsTest, ColliderDestroyedImmediatelyInAHandlerIsNotDeliveredAgain) {
  auto& a = make<BoxCollider>("A", {0, 0, 0}, true);
  auto& b = make<BoxCollider>("B", {0, 0, 0}, false);
  b.gameObject().addComponent<BoxCollider>();  // a second collider on one object pairs only with others
  // B goes at once, in the middle of delivery. It must not hear of A, and its second collider,
  // which overlaps A as well, must not reach this handler again.
  a.gameObject().getComponent<Hits>()->then = [&](Hits&, Collider& other) {
    engine.destroyImmediate(other.gameObject());
  };
  engine.frames(2);
  EXPECT_EQ(take(), (Lines{"A < B"}));
}

TEST_F(PhysicsTest, BoundsAreValidRightAfterInstantiate) {
  auto& holder = engine.createObject("Holder");
  holder.transform().setLocalScale({2, 2, 2});
  Prefab prefab = [](SceneBuilder& b) -> GameObject& {
    auto& root = b.create("Box");
    auto& box = root.addComponent<BoxCollider>();
    box.size = {1, 2, 3};
    box.center = {0, 1, 0};
    box.isTrigger = true;
    auto& ball = b.create("Ball", &root.transform()).addComponent<SphereCollider>();
    ball.radius = 0.25f;
    return root;
  };
  // The position is a world position: taken as local, the holder's scale of 2 would have put the
  // box at {10, 0, 14}.
  GameObject& made = engine.instantiate(prefab, Vec3{5, 0, 7}, Quat::identity(), &holder.transform());
  // No frame has run: the bounds already follow the placement and the holder's scale.
  Bounds box = made.getComponent<BoxCollider>()->bounds();
  // The offset {0, 1, 0} doubles to 2 above the object and the size {1, 2, 3} doubles to {2, 4,
  // 6}. The ball's radius of 0.25 becomes 0.5, so its bounds are 1 on each axis.
  EXPECT_EQ(box.center, (Vec3{5, 2, 7}));
  EXPECT_EQ(box.size, (Vec3{2, 4, 6}));
  Bounds ball = made.getComponentInChildren<SphereCollider>()->bounds();
  EXPECT_EQ(ball.center, (Vec3{5, 0, 7}));
  EXPECT_EQ(ball.size, (Vec3{1, 1, 1}));

  // Something already standing there hears of it on the first pass.
  make<SphereCollider>("Bystander", {5, 2, 7}, false);
  engine.frames(1);
  // The prefab's objects carry no Hits, so the bystander alone can record the meeting.
  EXPECT_EQ(take(), (Lines{"Bystander < Box"}));
}

// One row of the overlap table: two shapes, where they stand and whether they should meet. Each
// row is tried both ways round, so the order of a and b must not matter.
struct OverlapCase {
  const char* name;
  bool aSphere;
  Vec3 aAt;
  float aSize;  // radius of a sphere, edge of a cube
  bool bSphere;
  Vec3 bAt;
  float bSize;
  bool expected;
};

TEST_F(PhysicsTest, ShapeOverlapTable) {
  // Touching counts: a sphere at 1.5 with radius 0.5 just reaches the cube's face at 1. At a
  // corner the true distance decides: 1.4 on each axis is 0.4 x √3 = 0.69 from the corner, too far
  // for 0.5, while 1.25 gives 0.43. The diagonal spheres are 1.70 apart with radii adding up to
  // 1.5.
  const OverlapCase cases[] = {
      {"sphere inside box", true, {0, 0, 0}, 0.5f, false, {0, 0, 0}, 2, true},
      {"sphere touching face", true, {1.5f, 0, 0}, 0.5f, false, {0, 0, 0}, 2, true},
      {"sphere clear of face", true, {1.6f, 0, 0}, 0.5f, false, {0, 0, 0}, 2, false},
      // Within the corner of the boxes' bounds but off the rounded corner: a sphere misses.
      {"sphere beside corner", true, {1.4f, 1.4f, 1.4f}, 0.5f, false, {0, 0, 0}, 2, false},
      {"sphere on corner", true, {1.25f, 1.25f, 1.25f}, 0.5f, false, {0, 0, 0}, 2, true},
      {"box then sphere", false, {0, 0, 0}, 2, true, {1.4f, 1.4f, 0}, 0.5f, false},
      {"spheres touching", true, {0, 0, 0}, 1, true, {1.5f, 0, 0}, 0.5f, true},
      {"spheres diagonal gap", true, {0, 0, 0}, 1, true, {1.2f, 1.2f, 0}, 0.5f, false},
      {"boxes overlapping", false, {0, 0, 0}, 2, false, {1.9f, 1.9f, 1.9f}, 2, true},
      {"boxes apart on z", false, {0, 0, 0}, 2, false, {0, 0, 2.1f}, 2, false},
  };
  for (const auto& c : cases) {
    auto build = [&](const char* name, bool sphere, Vec3 at, float size) -> Collider& {
      GameObject& g = engine.createObject(name);
      g.transform().setPosition(at);
      if (sphere) {
        auto& s = g.addComponent<SphereCollider>();
        s.radius = size;
        return s;
      }
      auto& b = g.addComponent<BoxCollider>();
      b.size = {size, size, size};
      return b;
    };
    Collider& a = build("A", c.aSphere, c.aAt, c.aSize);
    Collider& b = build("B", c.bSphere, c.bAt, c.bSize);
    // One trigger is enough for the pair to take part in the pass below.
    a.isTrigger = true;
    EXPECT_EQ(overlaps(a, b), c.expected) << c.name;
    EXPECT_EQ(overlaps(b, a), c.expected) << c.name << " (swapped)";
    engine.frames(1);
    // The direct call and the pass in the running engine must agree, so a pair that the pass
    // wrongly leaves out shows here.
    EXPECT_EQ(engine.subsystem<Physics>().overlapCount(), c.expected ? 1u : 0u) << c.name << " (in a pass)";
    // Both go before the next row, so that its count of 0 or 1 covers its own pair alone.
    engine.destroyImmediate(a.gameObject());
    engine.destroyImmediate(b.gameObject());
  }
}

TEST_F(PhysicsTest, ScaledSphereUsesItsLargestAxis) {
  auto& ball = make<SphereCollider>("Ball", {0, 0, 0}, true);
  ball.radius = 1;
  // The scales differ in size and sign: the largest by magnitude, 3, sets the radius, giving 1 x 3
  // = 3. The box below starts at 3.9 - 1 = 2.9, so the sphere just reaches it.
  ball.transform().setLocalScale({1, 3, -2});
  EXPECT_FLOAT_EQ(ball.worldRadius(), 3);
  EXPECT_TRUE(sphereOverlapsBox(ball.worldSphereCenter(), ball.worldRadius(), Bounds{{0, 3.9f, 0}, {2, 2, 2}}));
}

}  // namespace
