// Heart counter, rank badge, stage cameras and one-shot effects around the run.
#include <gtest/gtest.h>

#include "catwalk/hearts/heart_controller.hpp"
#include "catwalk/level/game_manager.hpp"
#include "catwalk/rank/rank_ingame.hpp"
#include "catwalk/stage/cam_controller.hpp"
#include "catwalk/stage/effect_manager_controller.hpp"
#include "catwalk/ui/de_active_eff_down.hpp"
#include "core/items/item.hpp"
#include "core/player_data.hpp"
#include "home/audio/audio_manager.hpp"
#include "tests/game/catwalk/run_fixtures.hpp"

using eng::testing::TestEngine;

namespace {

// Tests the parts around the run in isolation, each in a minimal scene made by runtest::loadScene.
// The builder callback adds the component and fills its public fields by hand, standing in for the
// authored scene; the test then calls the component directly, advances engine time and reads its
// fields back. Heart and praise managers are fetched through their Instance() after loading, while
// the rank, camera and effect tests keep a pointer taken inside the callback. Randomness is
// scripted where a test needs a certain effect, and sounds are observed through the log.
class HeartTest : public ::testing::Test {
protected:
  void build(bool bonusOnOffer) {
    runtest::loadScene(engine, [](eng::SceneBuilder& b) {
      b.create("GameManager").addComponent<GameManager>();
      auto& player = b.create("Player");
      player.tag = "Player";
      player.transform().setPosition({1, 0, 4});
      auto& counter = b.create("HeartCounter");
      auto& hearts = counter.addComponent<HeartController>();
      // The offset is subtracted from the player's position: with the player at height 0, -2 puts
      // the counter at height 2, as the follow test checks.
      hearts.offset = {0, -2, 0};
      auto& visual = b.create("Visual", &counter.transform());
      // The visual starts 50 to the side so that tests can tell its states apart: it moves to zero
      // while hearts are counted and back to 50 after the stop.
      visual.transform().setLocalPosition({50, 0, 0});
      hearts.heartObj = &visual;
      hearts.textHeart = &b.create("Text", &visual.transform()).addComponent<eng::Text>();
    });
    // The heart bonus item is whatever the configuration answers; here it is set directly.
    GameManager::instance->itemBonus = bonusOnOffer ? std::make_shared<SkinItem>() : nullptr;
    // Turns the instance handle into a plain pointer, valid as long as this scene stays loaded.
    hearts = &*HeartController::Instance();
  }
  TestEngine engine;
  HeartController* hearts = nullptr;
};

TEST_F(HeartTest, OneHeartASecondFromTheStartThroughTheFinish) {
  build(true);
  hearts->StartAddHeart(0);
  EXPECT_EQ(hearts->numberHeart, 1);
  hearts->AddHeart(5);
  // The first heart comes at the start itself, so 20.5 s hold the counts at 0, 1, up to 20 s,
  // which makes 21. Ending on a half second keeps the total away from a count boundary.
  engine.advance(20.5);
  hearts->StopAddHeart();
  // Three more seconds after the stop must add nothing; they also give the visual time to slide
  // back to its place.
  engine.advance(3);
  EXPECT_EQ(hearts->numberHeart, 21 + 5);
  EXPECT_EQ(hearts->textHeart->text, "26");
  EXPECT_NEAR(hearts->heartObj->transform().localPosition().x, 50.f, 1e-4);
}

TEST_F(HeartTest, RateIsTheBonusPlusOneAndCountingStartsOnce) {
  build(true);
  hearts->StartAddHeart(2);
  EXPECT_EQ(hearts->numberHeart, 3);
  engine.advance(0.6);
  EXPECT_EQ(hearts->heartObj->transform().localPosition(), eng::Vec3::zero());
  // This second start must be ignored. The first one goes on at 2 + 1 = 3 hearts a count, so at
  // 1.05 s the second count has come and the total is 6; a restart would have changed xBonus to 5.
  hearts->StartAddHeart(5);
  engine.advance(0.45);
  EXPECT_EQ(hearts->numberHeart, 6);
  EXPECT_EQ(hearts->xBonus, 2);
}

TEST_F(HeartTest, NoBonusItemNoCountButGradesStillAdd) {
  build(false);
  hearts->StartAddHeart(0);
  engine.advance(3);
  EXPECT_EQ(hearts->numberHeart, 0);
  EXPECT_FALSE(hearts->isStartCoutHeart);
  // The visual has not moved from its starting place, so the counter never slid in.
  EXPECT_EQ(hearts->heartObj->transform().localPosition().x, 50.f);
  hearts->AddHeart(7);
  EXPECT_EQ(hearts->numberHeart, 7);
  EXPECT_EQ(hearts->textHeart->text, "7");
}

TEST_F(HeartTest, CounterFollowsThePlayerAfterItMoves) {
  build(true);
  eng::GameObject* player = engine.findWithTag("Player");
  player->transform().setPosition({1, 0, 10});
  engine.frames(1);
  EXPECT_EQ(hearts->transform().position(), (eng::Vec3{1, 2, 10}));
}

// ---- rank badge -----------------------------------------------------------------------------

struct RankCase {
  // The value stored in PlayerData, used as an index into the badges; -1 stands for no badge at
  // all.
  int tier;
  std::vector<bool> shown;
};

class RankTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankTest, StoredTierShowsItsBadgeAlone) {
  TestEngine engine;
  // Stored before the scene loads, because the badges are checked straight after loading without
  // any call to the component in between.
  PlayerData::LevelArchivementNumber(GetParam().tier);
  RankIngame* rank = nullptr;
  runtest::loadScene(engine, [&rank](eng::SceneBuilder& b) {
    auto& root = b.create("Rank");
    rank = &root.addComponent<RankIngame>();
    for (int i = 0; i < 3; ++i) {
      auto& badge = b.create("Badge" + std::to_string(i), &root.transform());
      // The badges start hidden, so one found active must have been switched on by RankIngame.
      badge.setActive(false);
      rank->rankingShows.emplace_back(&badge);
    }
  });
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(rank->rankingShows[i]->activeSelf(), GetParam().shown[i]) << i;
  rank->OffRanking();
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(rank->rankingShows[i]->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Tiers, RankTest,
                         ::testing::Values(RankCase{-1, {false, false, false}}, RankCase{0, {true, false, false}},
                                           RankCase{2, {false, false, true}},
                                           // Past the last badge: none shown, an error instead.
                                           RankCase{5, {false, false, false}}));

// ---- stage cameras --------------------------------------------------------------------------

TEST(CamControllerTest, CloseUpsInTurnThenNothingAndBackViews) {
  TestEngine engine;
  CamController* cams = nullptr;
  runtest::loadScene(engine, [&cams](eng::SceneBuilder& b) {
    b.create("Player").tag = "Player";
    b.create("Npc").tag = "NPC";
    cams = &b.create("Cams").addComponent<CamController>();
    // Makes a virtual camera on its own object. Whether that object is active decides if the
    // camera can be live, so just Follow starts active.
    auto cam = [&b](const char* name, bool live) {
      auto& o = b.create(name);
      auto& v = o.addComponent<eng::VirtualCamera>();
      o.setActive(live);
      return &v;
    };
    cams->cameraFollowPlayer = cam("Follow", true);
    cams->cameraEndEnemy = cam("EndEnemy", false);
    cams->cameraEndPlayer = cam("EndPlayer", false);
    cams->cameraBack = cam("Back", false);
    cams->cameraBackWin = cam("BackWin", false);
  });
  auto& rig = engine.subsystem<eng::Cameras>();
  // The test sets no targets itself: the controller has found them by the Player and NPC tags
  // while the scene started.
  EXPECT_EQ(cams->cameraFollowPlayer->follow.get(), &engine.findWithTag("Player")->transform());
  EXPECT_EQ(cams->cameraEndEnemy->lookAt.get(), &engine.findWithTag("NPC")->transform());
  EXPECT_EQ(rig.liveVirtualCamera(), cams->cameraFollowPlayer.get());
  cams->selecteModel(nullptr);
  EXPECT_EQ(rig.liveVirtualCamera(), cams->cameraEndEnemy.get());
  cams->selecteModel(nullptr);
  EXPECT_EQ(rig.liveVirtualCamera(), cams->cameraEndPlayer.get());
  // The third call is still counted, but there is no close-up left, so the player's stays live.
  cams->selecteModel(nullptr);
  EXPECT_EQ(rig.liveVirtualCamera(), cams->cameraEndPlayer.get());
  EXPECT_EQ(cams->selectCount, 3);
  eng::Transform& platform = engine.createObject("Platform").transform();
  cams->moveBack(true, platform);
  EXPECT_EQ(rig.liveVirtualCamera(), cams->cameraBackWin.get());
  // The winning view is live here, yet the other back camera has been given the platform as well;
  // both are aimed whichever is chosen.
  EXPECT_EQ(cams->cameraBack->follow.get(), &platform);
  cams->moveBack(false, platform);
  EXPECT_EQ(rig.liveVirtualCamera(), cams->cameraBack.get());
}

// ---- one-shot effect ------------------------------------------------------------------------

TEST(DeActiveEffDownTest, HidesInTheFirstFrameAfterTheParticlesStop) {
  TestEngine engine;
  DeActiveEffDown* eff = nullptr;
  runtest::loadScene(engine, [&eff](eng::SceneBuilder& b) {
    auto& o = b.create("Praise");
    auto& ps = o.addComponent<eng::ParticleSystem>();
    ps.duration = 1.5f;
    ps.startLifetime = 0.5f;
    ps.playOnAwake = false;
    eff = &o.addComponent<DeActiveEffDown>();
    // Hidden to begin with, so that PlayEff has to activate the object as well as start the
    // particles.
    o.setActive(false);
  });
  eff->PlayEff();
  EXPECT_TRUE(eff->gameObject().activeSelf());
  const std::int64_t from = engine.time().frame();
  auto frames = [&] { return int(engine.time().frame() - from); };
  int stoppedAt = -1;
  engine.runUntil([&] {
    // Records the first frame in which the particles are found stopped. The frames() > 0 test
    // skips a check made before any frame has run, and stoppedAt < 0 keeps later frames from
    // overwriting the value.
    if (frames() > 0 && stoppedAt < 0 && !eff->effectParticle->isPlaying()) stoppedAt = frames();
    return !eff->gameObject().activeSelf();
  }, 10);
  EXPECT_FALSE(eff->gameObject().activeSelf());
  // The particles stop after 2 s; the object is hidden in the next frame's check.
  EXPECT_NEAR(stoppedAt / 60.0, 2.0, 1.5 / 60);
  // With 1.5 s of emission and 0.5 s of lifetime the particles stop around frame 120, and the
  // object must be hidden exactly one frame after the recorded one.
  EXPECT_EQ(frames(), stoppedAt + 1);
}

// ---- praise effects -------------------------------------------------------------------------

TEST(PraiseWords, TwoEffectsToAWordAndNoneFrom26) {
  // Index / 2 selects the word, so 13 words cover 0 to 25, and Awesome appears twice, at 2 and at
  // 22. The -1 case matters because halving it in integers gives 0, the slot of Amazing.
  const std::pair<int, std::string_view> cases[] = {{0, "Amazing"}, {1, "Amazing"}, {2, "Awesome"}, {6, "Greate"},
                                                    {13, "Wow"},    {21, "Stunning"}, {22, "Awesome"}, {25, "Fabulous"},
                                                    {26, ""},       {-1, ""}};
  for (const auto& [index, word] : cases) EXPECT_EQ(EffectManagerController::soundFor(index), word) << index;
}

class PraiseTest : public ::testing::Test {
protected:
  void build(int effects) {
    runtest::loadScene(engine, [effects](eng::SceneBuilder& b) {
      b.create("Audio").addComponent<AudioManager>();
      auto& manager = b.create("Praise").addComponent<EffectManagerController>();
      for (int i = 0; i < effects; ++i) {
        auto& o = b.create("Effect" + std::to_string(i));
        o.addComponent<eng::ParticleSystem>().playOnAwake = false;
        manager.deActiveEffDowns.emplace_back(&o.addComponent<DeActiveEffDown>());
        o.setActive(false);
      }
    });
    manager = &*EffectManagerController::Instance();
  }
  // Counts requests for a word. The AudioManager here has been given no sounds, so each request
  // leaves a "not found" line, and the comparison adds 1 for every match.
  int wordsAsked(std::string_view word) {
    int n = 0;
    for (const auto& line : engine.logs().lines()) n += line.text == "Sound: " + std::string(word) + " not found!";
    return n;
  }
  TestEngine engine;
  EffectManagerController* manager = nullptr;
};

TEST_F(PraiseTest, TwentyFourEffectsNeverSayFabulous) {
  build(24);
  engine.random().script({30});  // clamped to the last effect, 23
  manager->SpawRDEffect();
  // Effect 23 maps to word slot 11, Awesome; Fabulous needs index 24 or 25, which a list of 24
  // does not have.
  EXPECT_EQ(manager->effectIndex, 23);
  EXPECT_TRUE(manager->deActiveEffDowns[23]->gameObject().activeSelf());
  EXPECT_EQ(wordsAsked("Awesome"), 1);
  EXPECT_EQ(wordsAsked("Fabulous"), 0);
}

TEST_F(PraiseTest, SoundSwitchOffShowsTheEffectWithoutItsWord) {
  build(26);
  // The stored switch is inverted: 1 silences the sounds and 0 lets them play.
  engine.settings().setInt("Sound", 1);
  engine.random().script({8});
  manager->SpawRDEffect();
  EXPECT_TRUE(manager->deActiveEffDowns[8]->gameObject().activeSelf());
  EXPECT_EQ(wordsAsked("Like"), 0);
  engine.settings().setInt("Sound", 0);
  // Asks for the word of the effect already chosen, without drawing again: index 8 gives slot 4,
  // Like.
  manager->SpawnSound();
  EXPECT_EQ(wordsAsked("Like"), 1);
}

TEST_F(PraiseTest, NoEffectsIsAnErrorNotACrash) {
  build(0);
  manager->SpawRDEffect();
  EXPECT_TRUE(engine.logs().containsPart("deActiveEffDowns is empty"));
}

}  // namespace
