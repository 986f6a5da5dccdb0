// Cameras: projection, which camera is main, the virtual-camera brain and its blends, fog.
#include <gtest/gtest.h>

#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/testing/test_engine.hpp"

using namespace eng;
using eng::testing::TestEngine;

namespace {

// The tolerance applies to each axis separately, not to the distance between the points.
void expectNear(Vec3 a, Vec3 b, float tol, const std::string& what = "") {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// The engine owns what these helpers create, and the returned references last until the object is
// destroyed. Virtual cameras share priority 10 unless told otherwise, so between them the latest
// activation decides, and adding the component already counts as one.
class CameraTest : public ::testing::Test {
protected:
  Camera& makeCamera(const std::string& name, const std::string& tag = "Untagged") {
    GameObject& g = engine.createObject(name);
    g.tag = tag;
    return g.addComponent<Camera>();
  }
  VirtualCamera& makeVirtual(const std::string& name, Vec3 at, int priority = 10) {
    GameObject& g = engine.createObject(name);
    g.transform().setPosition(at);
    auto& v = g.addComponent<VirtualCamera>();
    v.priority = priority;
    return v;
  }
  TestEngine engine;
};

// An empty screen value means the point must not project at all. Otherwise x and y are pixels with
// y growing upwards from the bottom edge, and z is the depth in front of the camera.
struct ProjectionCase {
  const char* name;
  Vec3 world;
  std::optional<Vec3> screen;
};

TEST_F(CameraTest, WorldToScreenProjectsKnownPoints) {
  Camera& cam = makeCamera("Cam");
  cam.fieldOfView = 90;  // focal length 1
  cam.nearClipPlane = 0.5f;
  // 200 × 100 pixels: aspect 2, so x spans ±2 units and y ±1 at depth 1.
  const ProjectionCase cases[] = {
      {"centre", {0, 0, 10}, Vec3{100, 50, 10}},
      {"top edge", {0, 10, 10}, Vec3{100, 100, 10}},
      {"bottom-left corner", {-10, -5, 5}, Vec3{0, 0, 5}},
      {"right edge", {20, 0, 10}, Vec3{200, 50, 10}},
      {"off screen still projects", {40, 0, 10}, Vec3{300, 50, 10}},
      {"behind", {0, 0, -3}, std::nullopt},
      {"nearer than the near plane", {0, 0, 0.4f}, std::nullopt},
  };
  // For the off-screen case, 40 / 10 is 4, divided by the aspect of 2 gives 2, and 100 + 2 × 100
  // is pixel 300: the result is not clamped to the screen. The assertion on has_value comes first
  // so that the expected value is dereferenced only when there is one.
  for (const auto& c : cases) {
    auto got = cam.worldToScreen(c.world, 200, 100);
    ASSERT_EQ(got.has_value(), c.screen.has_value()) << c.name;
    if (got) expectNear(*got, *c.screen, 1e-3f, c.name);
  }

  // Turned a quarter to the right and lifted, it looks along +x.
  cam.transform().setPosition({0, 2, 0});
  // After this yaw the camera's right is world -z. The point at z = -20 is therefore 20 to the
  // right at depth 10, which lands on the right edge at pixel 200.
  cam.transform().setRotation(Quat::euler(0, 90, 0));
  expectNear(*cam.worldToScreen({10, 2, 0}, 200, 100), {100, 50, 10}, 1e-3f, "turned");
  expectNear(*cam.worldToScreen({10, 2, -20}, 200, 100), {200, 50, 10}, 1e-3f, "right of a turned camera");

  // The inverses agree with the projection.
  Vec3 p{3, 1, 7};
  // From this camera the point is 3 deep, 7 to the left and 1 down, so it lands at about x = -850,
  // y = 320. The round trip is thus tested with a pixel well outside the screen.
  Vec3 s = *cam.worldToScreen(p, 540, 960);
  expectNear(cam.screenToWorld(s, 540, 960), p, 1e-3f, "screenToWorld");
  Ray r = cam.screenToRay(s.x, s.y, 540, 960);
  expectNear(r.origin, {0, 2, 0}, 1e-5f);
  // Walking the plain distance to the point along the ray reaches it only if the ray's direction
  // has unit length.
  expectNear(r.at((p - r.origin).length()), p, 1e-3f, "ray");
  expectNear(cam.screenToRay(270, 480, 540, 960).direction, {1, 0, 0}, 1e-5f, "centre ray");
}

// Two points one unit apart vertically at depth 8 are projected, and their pixel gap must equal
// pixelsPerUnit. With a 60 degree vertical field that is 480 / (8 × tan 30°), about 103.9 pixels.
TEST_F(CameraTest, PixelsPerUnitMatchesTheProjection) {
  Camera& cam = makeCamera("Cam");
  cam.fieldOfView = 60;
  auto top = cam.worldToScreen({0, 1, 8}, 540, 960);
  auto bottom = cam.worldToScreen({0, 0, 8}, 540, 960);
  EXPECT_NEAR(top->y - bottom->y, cam.pixelsPerUnit(8, 960), 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstActiveTaggedCameraElseTheFirstActive) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& a = makeCamera("A");
  Camera& b = makeCamera("B");
  EXPECT_EQ(Camera::main(), &a) << "untagged: the first made";
  Camera& tagged = makeCamera("Main", "MainCamera");
  Camera& tagged2 = makeCamera("Main2", "MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.setEnabled(false);
  EXPECT_EQ(Camera::main(), &tagged2);
  // Switching off the whole object must count like disabling the component. With both tagged
  // cameras out, the choice falls back to the untagged ones.
  tagged2.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), &a);
  a.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), &b);
  tagged.setEnabled(true);  // enabled again later, it still counts by creation order
  a.gameObject().setActive(true);
  EXPECT_EQ(Camera::main(), &tagged);
  // The other tagged camera is still inactive here, so the fallback is A again. The reference to
  // the destroyed camera must not be used after this.
  engine.destroyImmediate(tagged.gameObject());
  EXPECT_EQ(Camera::main(), &a);
}

TEST_F(CameraTest, BrainTakesTheHighestPriorityThenTheLastActivated) {
  Camera& cam = makeCamera("Main", "MainCamera");
  auto& brain = cam.gameObject().addComponent<CameraBrain>();
  // With no blend time a change of camera is a cut, so one frame after each change is enough to
  // compare exact positions.
  brain.defaultBlendTime = 0;
  auto& wide = makeVirtual("Wide", {0, 5, -10});
  auto& close = makeVirtual("Close", {0, 2, -3});
  engine.frames(1);
  EXPECT_EQ(brain.activeVirtualCamera(), &close) << "equal priority: the last activated";
  // Activating a camera that is already active moves it to the front among equals, without
  // touching its priority.
  wide.activate();
  engine.frames(1);
  EXPECT_EQ(brain.activeVirtualCamera(), &wide);
  // Only the number changes, with no new activation, so the brain has to read priorities again as
  // frames run.
  close.priority = 11;
  engine.frames(1);
  EXPECT_EQ(brain.activeVirtualCamera(), &close) << "priority beats activation";
  EXPECT_EQ(cam.transform().position(), (Vec3{0, 2, -3}));
  close.setEnabled(false);
  engine.frames(1);
  EXPECT_EQ(brain.activeVirtualCamera(), &wide) << "only active virtual cameras count";
  wide.gameObject().setActive(false);
  engine.frames(1);
  EXPECT_EQ(brain.activeVirtualCamera(), nullptr);
  EXPECT_EQ(cam.transform().position(), (Vec3{0, 5, -10})) << "with none live the camera holds";
}

TEST_F(CameraTest, BrainBlendsOverTheBlendTimeWithEasingThenFollows) {
  Camera& cam = makeCamera("Main", "MainCamera");
  auto& brain = cam.gameObject().addComponent<CameraBrain>();
  brain.defaultBlendTime = 1;
  auto& a = makeVirtual("A", {0, 0, 0});
  auto& b = makeVirtual("B", {10, 0, 0});
  b.transform().setRotation(Quat::euler(0, 90, 0));
  // B was made later and would win at equal priority, so A is activated to be the starting shot.
  a.activate();
  engine.frames(1);
  EXPECT_EQ(cam.transform().position(), (Vec3{0, 0, 0})) << "the first camera is a cut";
  EXPECT_FALSE(brain.isBlending());

  b.activate();
  // At the default step of 1/60 s the blend takes 60 frames. At t = 0.25 the ease 3t² - 2t³ gives
  // 0.1875 - 0.03125 = 0.15625, and over the 10 units between the shots that is x = 1.5625.
  engine.frames(15);  // a quarter of the blend: eased to 0.15625
  EXPECT_TRUE(brain.isBlending());
  EXPECT_NEAR(cam.transform().position().x, 1.5625f, 0.01f);
  engine.frames(15);  // halfway, where the ease crosses the straight line
  EXPECT_NEAR(cam.transform().position().x, 5.f, 0.01f);
  EXPECT_NEAR(angleBetween(cam.transform().rotation(), Quat::euler(0, 45, 0)), 0.f, 0.2f);
  engine.frames(30);
  EXPECT_FALSE(brain.isBlending());
  EXPECT_EQ(cam.transform().position(), (Vec3{10, 0, 0}));

  // Then it follows exactly.
  b.transform().setPosition({12, 1, 0});
  engine.frames(1);
  EXPECT_EQ(cam.transform().position(), (Vec3{12, 1, 0}));
}

// A blend from behind a target to in front of it goes round its clearance sphere; the shots at
// both ends stay as they are, and a sphere holding one of them is left out.
TEST_F(CameraTest, BlendGoesRoundClearanceSpheresAndKeepsItsShots) {
  Camera& cam = makeCamera("Main", "MainCamera");
  auto& brain = cam.gameObject().addComponent<CameraBrain>();
  brain.defaultBlendTime = 1;
  GameObject& model = engine.createObject("Model");
  model.transform().setPosition({0, 0, 0});
  GameObject& far = engine.createObject("Far");
  far.transform().setPosition({0, 0, 10});
  // Each entry is a transform, an offset from it and a radius. The second sphere, centred on (0,
  // 0, 10) with radius 20, holds both shots, at about 16.1 and 4.1 from its centre, so it must not
  // bend the path. The first holds neither, as both lie about 6 from its centre.
  brain.clearances = {{&model.transform(), {0, 1, 0}, 2.5f}, {&far.transform(), {0, 0, 0}, 20.f}};
  auto& behind = makeVirtual("Behind", {0, 1.5f, -6});
  auto& front = makeVirtual("Front", {0, 1.f, 6});
  behind.activate();
  engine.frames(1);
  front.activate();
  float nearest = INFINITY;
  // Seventy frames outlast the 60-frame blend, and the distance is sampled after each one, so a
  // brief dip into the sphere is caught and the settled end shot is covered too.
  for (int f = 0; f < 70; ++f) {
    engine.frames(1);
    nearest = std::min(nearest, (cam.transform().position() - Vec3{0, 1, 0}).length());
  }
  EXPECT_GE(nearest, 2.5f - 1e-3f) << "the straight path runs 0.25 from the middle";
  EXPECT_FALSE(brain.isBlending());
  EXPECT_EQ(cam.transform().position(), (Vec3{0, 1, 6})) << "the end shot is unchanged";
}

TEST_F(CameraTest, BlendTracksAMovingSourceAndRestartsFromWhereItIsWhenInterrupted) {
  Camera& cam = makeCamera("Main", "MainCamera");
  auto& brain = cam.gameObject().addComponent<CameraBrain>();
  brain.defaultBlendTime = 1;
  auto& a = makeVirtual("A", {0, 0, 0});
  auto& b = makeVirtual("B", {10, 0, 0});
  auto& c = makeVirtual("C", {0, 10, 0});
  a.activate();
  engine.frames(1);
  b.activate();
  // Stopping one frame short of halfway lets the source move just before the 30th frame. A blend
  // that had stored A's old position would then show x = 5 instead of 0.
  engine.frames(29);
  a.transform().setPosition({-10, 0, 0});  // the camera left behind keeps moving
  engine.frames(1);
  EXPECT_NEAR(cam.transform().position().x, 0.f, 0.01f) << "halfway between -10 and 10";

  c.activate();
  engine.frames(1);
  // Read one frame into the new blend, when the ease has covered less than a thousandth of the
  // way. That small error is why the halfway check below allows 0.05, and why 29 more frames make
  // 30.
  const Vec3 start = cam.transform().position();
  EXPECT_NEAR(start.x, 0.f, 0.01f) << "an interrupted blend starts where the camera is";
  engine.frames(29);
  expectNear(cam.transform().position(), lerp(start, c.transform().position(), 0.5f), 0.05f);
  engine.frames(30);
  EXPECT_EQ(cam.transform().position(), (Vec3{0, 10, 0}));
}

TEST_F(CameraTest, BlendRunsOnScaledTimeUnlessTimeScaleIsIgnored) {
  Camera& cam = makeCamera("Main", "MainCamera");
  auto& brain = cam.gameObject().addComponent<CameraBrain>();
  brain.defaultBlendTime = 1;
  makeVirtual("A", {0, 0, 0}).activate();
  engine.frames(1);
  // Creating B is enough to start the blend, since adding the component makes it the last
  // activated at equal priority.
  auto& b = makeVirtual("B", {10, 0, 0});
  engine.frames(30);
  // Held halfway through the blend. The 30 frames at scale 0 must add nothing, so the 30 unscaled
  // ones that follow are exactly what is left of the 60.
  const float held = cam.transform().position().x;
  engine.time().setScale(0);
  engine.frames(30);
  EXPECT_EQ(cam.transform().position().x, held);
  brain.ignoreTimeScale = true;
  engine.frames(30);
  EXPECT_EQ(cam.transform().position(), b.transform().position());
}

TEST_F(CameraTest, VirtualCameraFollowsWithAWorldOffsetAndLooksAtItsTarget) {
  auto& model = engine.createObject("Model");
  model.transform().setPosition({0, 0, 20});
  // With the offset taken in world axes the rig sits at z = 20 - 6 = 14. Had it turned with the
  // target, it would be at 26.
  model.transform().setRotation(Quat::euler(0, 180, 0));  // turning the target does not swing the rig
  auto& head = engine.createObject("Head", &model.transform());
  head.transform().setLocalPosition({0, 1.5f, 0});
  auto& v = makeVirtual("Rig", {0, 0, 0});
  v.follow = model.transform();
  v.lookAt = head.transform();
  v.followOffset = {0, 3, -6};
  Camera& cam = makeCamera("Main", "MainCamera");
  cam.gameObject().addComponent<CameraBrain>();
  engine.frames(1);
  EXPECT_EQ(v.transform().position(), (Vec3{0, 3, 14}));
  EXPECT_EQ(cam.transform().position(), (Vec3{0, 3, 14}));
  // The head is at (0, 1.5, 20) in the world. Landing on the middle of a 540 × 960 screen shows
  // that the rig aims at the lookAt target, not at the one it follows, and that the camera took
  // the rotation as well as the position.
  auto onScreen = cam.worldToScreen(head.transform().position(), 540, 960);
  ASSERT_TRUE(onScreen);
  EXPECT_NEAR(onScreen->x, 270, 0.01f);
  EXPECT_NEAR(onScreen->y, 480, 0.01f);

  model.transform().setPosition({0, 0, 30});
  engine.frames(1);
  EXPECT_EQ(cam.transform().position(), (Vec3{0, 3, 24}));
  engine.destroyImmediate(model);
  engine.frames(1);
  // The rig keeps its last followed position, 30 - 6 = 24, rather than applying its offset from
  // the origin.
  EXPECT_EQ(cam.transform().position(), (Vec3{0, 3, 24})) << "a lost target leaves the rig in place";
}

TEST_F(CameraTest, RenderSettingsFogAndSceneReset) {
  RenderSettings& rs = renderSettings();
  EXPECT_EQ(rs.fogAmount(50), 0.f) << "fog off";
  rs.fogEnabled = true;
  rs.fogStart = 10;
  rs.fogEnd = 30;
  EXPECT_EQ(rs.fogAmount(5), 0.f);
  // Fog grows linearly between start and end, (20 - 10) / (30 - 10) = 0.5, and is held at 0 before
  // the start and 1 beyond the end.
  EXPECT_EQ(rs.fogAmount(20), 0.5f);
  EXPECT_EQ(rs.fogAmount(40), 1.f);
  rs.skybox.material = "Sunset";
  // The scene's builder is empty, so the default values found after the load come from the scene
  // change itself. The frame after load() lets the change take effect before they are read.
  engine.scenes().registerScene(0, "Next", [](SceneBuilder&) {});
  engine.scenes().load("Next");
  engine.frames(1);
  EXPECT_FALSE(renderSettings().fogEnabled);
  EXPECT_EQ(renderSettings().skybox.material, "");
}

}  // namespace
