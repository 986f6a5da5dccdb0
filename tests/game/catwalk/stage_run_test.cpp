// The stage around a run: the camera rig handing the view from the run camera to the grading
// close-ups and the back views, labels turned away from a point, the praise effect of a highly
// graded item and the hearts of a run, on the outfit test scene's real picker and grading show.
#include <gtest/gtest.h>

#include "catwalk/stage/camera_ui.hpp"
#include "core/items/item.hpp"
#include "core/player_data.hpp"
#include "engine/camera.hpp"
#include "tests/game/catwalk/outfit_run_scene.hpp"

using eng::testing::TestEngine;
using outfittest::RunScene;

namespace {

// Checks what the stage does while a run goes on, at the level of what the player would see. The
// camera tests let CamController choose a virtual camera and CameraBrain blend the main camera
// towards it, then measure the main camera's transform. The run tests use RunScene to enter
// platforms, tap and apply, and watch the effect, heart and camera instances react. Timing matters
// throughout: a view is measured after its blend has ended, and hearts are totalled between two
// counts.
constexpr float kEps = 1e-3f;

// Compares axis by axis, not by distance. A false result means that at least one axis is off by
// eps or more.
bool near(eng::Vec3 a, eng::Vec3 b, float eps = kEps) {
  return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
}

// The rig as the gameplay scene sets it up: the run camera live, the others off until chosen.
class CameraRigTest : public ::testing::Test {
protected:
  void SetUp() override {
    runtest::loadScene(engine, [this](eng::SceneBuilder& b) {
      auto& player = b.create("Player");
      player.tag = "Player";
      player.transform().setPosition({1.1f, 0, 40});
      auto& npc = b.create("Npc");
      npc.tag = "NPC";
      npc.transform().setPosition({-1.1f, 0, 40});
      auto& main = b.create("Main Camera");
      main.tag = "MainCamera";
      main.addComponent<eng::Camera>();
      brain = &main.addComponent<eng::CameraBrain>();
      // Blends last 0.8 s, so the tests advance 0.9 s before they expect the view to have arrived.
      brain->defaultBlendTime = 0.8f;
      cams = &b.create("CamController").addComponent<CamController>();
      auto cam = [&b](const char* name, eng::Vec3 offset, bool live) {
        auto& o = b.create(name);
        auto& v = o.addComponent<eng::VirtualCamera>();
        v.followOffset = offset;
        o.setActive(live);
        return &v;
      };
      // Offsets are added to the target's position: from the player at (1.1, 0, 40) this camera
      // stands at (0, 4.4, 33), centred on the catwalk and behind the player.
      cams->cameraFollowPlayer = cam("Follow", {-1.1f, 4.4f, -7}, true);
      cams->cameraEndEnemy = cam("EndEnemy", {0, 1.9f, 7.5f}, false);
      cams->cameraEndPlayer = cam("EndPlayer", {0, 1.9f, 7.5f}, false);
      cams->cameraBack = cam("Back", {0, 2.6f, 5}, false);
      cams->cameraBackWin = cam("BackWin", {0.6f, 2.4f, 4.4f}, false);
      finish = &b.create("EndPlatform").transform();
      finish->setPosition({0, 0, 48});
    });
  }
  eng::Transform& view() const { return brain->transform(); }
  eng::Vec3 of(const char* tag) const { return engine.findWithTag(tag)->transform().position(); }
  // The main camera is where `cam` is and looks at `target`.
  void expectAt(const eng::VirtualCamera& cam, eng::Vec3 target) const {
    EXPECT_TRUE(near(view().position(), cam.transform().position()));
    eng::Vec3 to = target - view().position();
    // Scales the direction to length 1 so it can be compared with forward(). The target must not
    // lie at the camera's own position, or this would divide by zero.
    to = to * (1.f / std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z));
    EXPECT_TRUE(near(view().forward(), to)) << view().forward().x << " " << view().forward().z;
  }

  TestEngine engine;
  CamController* cams = nullptr;
  eng::CameraBrain* brain = nullptr;
  eng::Transform* finish = nullptr;
};

TEST_F(CameraRigTest, TheViewGoesFromTheRunToTheRivalThenThePlayerAndStaysForLaterCalls) {
  EXPECT_EQ(brain->activeVirtualCamera(), cams->cameraFollowPlayer.get());
  EXPECT_TRUE(near(view().position(), of("Player") + eng::Vec3{-1.1f, 4.4f, -7}));

  cams->selecteModel(nullptr);
  engine.frames(1);
  EXPECT_EQ(brain->activeVirtualCamera(), cams->cameraEndEnemy.get());
  EXPECT_TRUE(brain->isBlending());
  engine.advance(0.4);
  // About halfway through the blend the view must still be visibly short of the close-up; a hard
  // cut would already be there.
  EXPECT_FALSE(near(view().position(), cams->cameraEndEnemy->transform().position(), 0.1f));
  // Brings the total to just over 0.85 s, past the 0.8 s blend.
  engine.advance(0.45);
  EXPECT_FALSE(brain->isBlending());
  expectAt(*cams->cameraEndEnemy, of("NPC"));

  cams->selecteModel(nullptr);
  engine.advance(0.9);
  EXPECT_EQ(brain->activeVirtualCamera(), cams->cameraEndPlayer.get());
  expectAt(*cams->cameraEndPlayer, of("Player"));

  cams->selecteModel(nullptr);
  engine.frames(1);
  EXPECT_EQ(cams->selectCount, 3);
  EXPECT_EQ(brain->activeVirtualCamera(), cams->cameraEndPlayer.get());
  // The third call changes no camera, so no new blend may start either.
  EXPECT_FALSE(brain->isBlending());
}

TEST_F(CameraRigTest, TheDecisionBacksTheViewOntoTheFinish) {
  // Both outcomes run in one scene, so the second also shows that the losing view takes over from
  // the winning one.
  for (bool win : {true, false}) {
    SCOPED_TRACE(win);
    cams->moveBack(win, *finish);
    engine.advance(0.9);
    const eng::VirtualCamera& back = win ? *cams->cameraBackWin : *cams->cameraBack;
    EXPECT_EQ(brain->activeVirtualCamera(), &back);
    EXPECT_EQ(cams->cameraBack->follow.get(), finish);
    EXPECT_EQ(cams->cameraBackWin->follow.get(), finish);
    // For a win the view ends at (0, 0, 48) + (0.6, 2.4, 4.4) = (0.6, 2.4, 52.4).
    EXPECT_TRUE(near(view().position(), finish->position() + back.followOffset));
  }
}

TEST(CameraUITest, TheLabelFacesAwayFromItsPointAndKeepsItsTurnWithoutOne) {
  TestEngine engine;
  CameraUI* label = nullptr;
  eng::Transform* point = nullptr;
  runtest::loadScene(engine, [&](eng::SceneBuilder& b) {
    point = &b.create("Point").transform();
    auto& o = b.create("Label");
    o.transform().setPosition({0, 0, 5});
    label = &o.addComponent<CameraUI>();
    label->mLookAt = point;
  });
  EXPECT_EQ(label->cachedTransform.get(), &label->transform());
  // The point is at the origin and the label at z = 5, so facing away means looking along +z.
  EXPECT_TRUE(near(label->transform().forward(), {0, 0, 1}));
  point->setPosition({5, 0, 5});
  engine.frames(1);
  // The point now lies on the +x side, so the label turns to -x.
  EXPECT_TRUE(near(label->transform().forward(), {-1, 0, 0}));
  label->mLookAt = nullptr;
  // Had the label still followed the point, this move would turn it back to +z; without a target
  // it must keep its turn.
  point->setPosition({0, 0, 0});
  engine.frames(1);
  EXPECT_TRUE(near(label->transform().forward(), {-1, 0, 0}));
}

// ---- a run on the outfit test scene -----------------------------------------------------------

class StageRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The flag is static and outlives a test, so it is set before each one and cleared again in
    // TearDown.
    PlayerData::isTutorial = false;
    // Hair (kind 3) grades 2, 5, 8.
    scene.build({runtest::makeLevel({3, 1}, {THREE, SIX, NINE})});
    auto& manager = *EffectManagerController::Instance();
    for (int i = 0; i < 6; ++i) {
      auto& o = engine.createObject("Praise" + std::to_string(i));
      auto& ps = o.addComponent<eng::ParticleSystem>();
      ps.playOnAwake = false;
      // With no particles emitted and times shorter than a frame, an effect ends almost at once.
      // That lets a test see it shown and then hidden within a few frames.
      ps.emissionCount = 0;
      ps.duration = ps.startLifetime = 0.01f;
      manager.deActiveEffDowns.emplace_back(&o.addComponent<DeActiveEffDown>());
      o.setActive(false);
    }
  }
  void TearDown() override { PlayerData::isTutorial = false; }
  // Counts the effects whose object is active, each adding 1.
  int effectsShown() const {
    int n = 0;
    for (auto& e : EffectManagerController::Instance()->deActiveEffDowns) n += e->gameObject().activeSelf();
    return n;
  }
  // Plays one platform: enter it, tap the option, apply it. An assertion that fails here returns
  // just from this helper, so the test goes on to its own checks.
  void apply(int kind, int option) {
    // Must be scripted before the platform is entered, since that value has to be waiting when the
    // rival draws.
    engine.random().script({0.2});  // the rival's delay
    scene.enterPlatform(kind);
    ASSERT_TRUE(scene.tapOption(option));
    ASSERT_TRUE(scene.tapApply(option));
  }

  TestEngine engine;
  RunScene scene{engine};
};

TEST_F(StageRunTest, OnlyAHighGradePraisesWithAnEffectAndItsWord) {
  apply(3, 1);  // grade 5
  EXPECT_EQ(effectsShown(), 0);
  // Kind 1 has the same grades as kind 3, so the grade alone makes the difference: 5 brings no
  // effect, 8 does.
  apply(1, 2);  // grade 8
  EXPECT_EQ(effectsShown(), 1);
  const EffectManagerController& manager = *EffectManagerController::Instance();
  // Which effect comes up is not scripted here, so the test reads the chosen index from the
  // manager and expects the word belonging to it.
  EXPECT_TRUE(manager.deActiveEffDowns[std::size_t(manager.effectIndex)]->gameObject().activeSelf());
  EXPECT_EQ(scene.playedCount(std::string(EffectManagerController::soundFor(manager.effectIndex))), 1);
  // Its particles end at once, so it hides itself again.
  engine.frames(3);
  EXPECT_EQ(effectsShown(), 0);
}

TEST_F(StageRunTest, HeartsComeEverySecondOfTheRunAndWithEachAppliedGrade) {
  PlayerData::LevelHeartBonus(3);
  // Needed for the counter to run at all; it must be set before the walk starts the counting.
  GameManager::instance->itemBonus = std::make_shared<SkinItem>();
  HeartController& hearts = *HeartController::Instance();
  scene.player->startWalkingDelay();
  // The first count comes with the start of the walk, before any time has passed.
  EXPECT_EQ(hearts.numberHeart, 3);
  engine.advance(0.5);
  apply(3, 2);  // grade 8
  // Brings the run to about 2.5 s, midway between the counts at 2 and 3 s, so a frame more or less
  // can't change the total. The two frames taken off allow for those used while applying.
  engine.advance(2.5 - 0.5 - 2.0 / 60);
  scene.enterFinish();
  // Counts at 0, 1 and 2 s of three hearts each, and the grade.
  EXPECT_EQ(hearts.numberHeart, 3 * 3 + 8);
  // Entering the finish has stopped the count; three more seconds would otherwise add nine hearts.
  engine.advance(3);
  EXPECT_EQ(hearts.numberHeart, 17);
  EXPECT_EQ(hearts.textHeart->text, "17");
  EXPECT_FALSE(hearts.isCoutingHeart);
}

TEST_F(StageRunTest, WithNoBonusItemOnlyTheGradesAddHearts) {
  GameManager::instance->itemBonus = nullptr;
  HeartController& hearts = *HeartController::Instance();
  scene.player->startWalkingDelay();
  // Long enough for the counts at 0 and 1 s, had there been a bonus item; the total below must be
  // 5 + 8 = 13 with nothing more.
  engine.advance(1.5);
  apply(3, 1);  // grade 5
  apply(1, 2);  // grade 8
  EXPECT_EQ(hearts.numberHeart, 13);
  EXPECT_FALSE(hearts.isStartCoutHeart);
}

TEST_F(StageRunTest, TheGradingShowHandsTheViewToEachTurnAndBacksOntoTheFinish) {
  apply(3, 2);
  scene.enterFinish();
  engine.frames(1);
  auto& rig = engine.subsystem<eng::Cameras>();
  const CamController& cams = *CamController::instance;
  // The rival is graded first, so its close-up is live a frame after the finish is entered.
  EXPECT_EQ(rig.liveVirtualCamera(), cams.cameraEndEnemy.get());
  EXPECT_EQ(cams.cameraEndEnemy->lookAt.get(), &scene.npc->transform());
  // Goes past the rival's turn, after which the show itself must have called for the next
  // close-up.
  engine.advance(5.1);
  EXPECT_EQ(rig.liveVirtualCamera(), cams.cameraEndPlayer.get());
  EXPECT_EQ(cams.cameraEndPlayer->lookAt.get(), &scene.player->transform());
  engine.advance(5);
  // One selection for each turn; switching to a back view goes through moveBack and is not
  // counted.
  EXPECT_EQ(cams.selectCount, 2);
  // The rival's score is not fixed by this test, so the winner is read from the player and the
  // expected back camera follows from it.
  const bool won = scene.player->kickNpc;
  EXPECT_EQ(rig.liveVirtualCamera(), won ? cams.cameraBackWin.get() : cams.cameraBack.get());
  EXPECT_EQ(cams.cameraBackWin->follow.get(), &scene.finish->transform());
}

}  // namespace
