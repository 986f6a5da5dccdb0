// The ranking ladder on the real "AchievementRanking" scene: its layout of 500 blocks with their
// rivals and red blocks, the start block of the stored points, the count-up that stores the new
// total, the walk to the block it reaches, the rank tiers and the way home.
#include <algorithm>
#include <string>

#include "core/player_data.hpp"
#include "engine/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/testing/test_support.hpp"
#include "engine/ui/canvas.hpp"
#include "levelend/ladder/archivement_manager.hpp"
#include "levelend/ladder/block_controller.hpp"
#include "levelend/ladder/block_manager.hpp"
#include "levelend/ladder/player_rank_controller.hpp"
#include "levelend/ladder/ui_controller.hpp"
#include "tests/game/levelend/levelend_fixtures.hpp"
#include "scenes/ladder/ladder_scene.hpp"

namespace {

using levelend_test::LevelEndTest;

// The fixture registers the real ladder scene under the name "Ladder", and open() stores points,
// tier and stars before loading it, because the ladder takes its start block, lit icons and new
// total from them. Tests then advance time to a known moment of the sequence: start block,
// count-up, pause, walk, new-battle button. The helpers read the result from the live scene
// objects, so they are valid only once the scene has loaded. Block, occupant and rival points
// share one index, with 0 at the bottom.
class LadderTest : public LevelEndTest {
protected:
  std::shared_ptr<scenes::LadderContent> content = std::make_shared<scenes::LadderContent>();
  // Changes the authored points before the ladder is made (null: as the scene authors them).
  std::function<void(BlockManager&)> author;

  // The content is loaded once per test and kept in a shared pointer, so a test that opens the
  // ladder several times rebuilds the scene from the same data. A failed load stops here, before
  // the scene is registered.
  void SetUp() override {
    eng::LoadReport report = scenes::loadLadderContent(*content);
    ASSERT_TRUE(report.ok()) << report.text();
    engine.scenes().registerScene(scenes::kAchievementRankingBuildIndex, "Ladder", [this](eng::SceneBuilder& b) {
      built.push_back("Ladder");
      scenes::buildAchievementRankingFrom(b, content);
      // Runs inside the scene builder, after the objects exist and before the first frame, so the
      // changed points are what the ladder is made from. A test must therefore set author before
      // it loads the scene.
      if (author) author(*b.engine().findObjectOfType<BlockManager>(true));
    });
    boot();
  }
  // Opens the ladder with the stored points and tier and the stars of the level just won.
  void open(int stored, int stars, int tier = -1) {
    // All three values must be in place before the load. The stored points are the total before
    // this win; the stars are added to it by the count-up.
    PlayerData::NumberArchivement(stored);
    PlayerData::LevelArchivementNumber(tier);
    PlayerData::levelStarValue = stars;
    engine.scenes().load("Ladder");
    engine.frames(1);
    ASSERT_TRUE(ladder().ready());
  }
  BlockManager& ladder() { return *engine.findObjectOfType<BlockManager>(); }
  ArchivementManager& flow() { return *ArchivementManager::Instance(); }
  UIController& overlay() { return *flow().uIController; }
  bool buttonShown() { return flow().btnNewBattle->gameObject().activeSelf(); }
  // Frames until the new-battle button shows; the seconds it took.
  double untilButton(double limit = 40) {
    // Measured on the unscaled clock, since the sequence contains a pause that runs in real time.
    const double from = engine.time().unscaledNow();
    EXPECT_TRUE(engine.runUntil([&] { return buttonShown(); }, limit)) << "no new-battle button";
    return engine.time().unscaledNow() - from;
  }
  eng::Vec3 playerAt() { return ladder().player->transform().position(); }
  eng::Vec3 occupantAt(int i) { return ladder().occupants[std::size_t(i)]->transform().position(); }
  std::vector<int> litIcons() {
    std::vector<int> lit;
    // Besides collecting the lit icons, this checks that each icon shows exactly one of its two
    // pictures, so a half-switched icon fails in any test that asks.
    for (int i = 0; i < overlay().iconCount(); ++i) {
      if (overlay().iconOn[std::size_t(i)]->gameObject().activeSelf()) lit.push_back(i);
      EXPECT_NE(overlay().iconOn[std::size_t(i)]->gameObject().activeSelf(),
                overlay().iconOff[std::size_t(i)]->gameObject().activeSelf());
    }
    return lit;
  }
  int shownBadge() {
    const auto& badges = PlayerRankController::instance->rankingShows;
    // Stays -1 when no badge is active. More than one active badge fails the check below, and the
    // last one found is returned.
    int shown = -1, count = 0;
    for (std::size_t i = 0; i < badges.size(); ++i) {
      if (badges[i]->activeSelf()) {
        shown = int(i);
        ++count;
      }
    }
    EXPECT_LE(count, 1);
    return shown;
  }
};

TEST_F(LadderTest, TheSceneLaysOutFiveHundredBlocksWithTheirRivalsAndRedBlocks) {
  open(0, 0);
  BlockManager& l = ladder();
  // Fatal checks, because the loop below indexes both lists up to 499.
  ASSERT_EQ(l._countBlock, 500);
  ASSERT_EQ(l._block.size(), 500u);
  ASSERT_EQ(l.occupants.size(), 500u);
  EXPECT_GT(engine.objectCount(), 1000u);
  for (int i = 0; i < 500; ++i) {
    BlockController& block = *l._block[std::size_t(i)];
    // Every hundredth block is red: indices 99, 199, 299, 399 and 499.
    const bool red = (i + 1) % 100 == 0;
    EXPECT_EQ(block.gameObject().name, red ? "BlockRed" : "Block") << i;
    EXPECT_FLOAT_EQ(block.transform().position().z, float(i) * scenes::kLadderBlockDepth) << i;
    EXPECT_FLOAT_EQ(block.transform().position().y, 0.02f);
    // The label is the rank counted from the top: block 0 reads 500 and block 498 reads 2. Block
    // 499 is red and has no label.
    EXPECT_EQ(block.rankCount->text, red ? "" : std::to_string(500 - i)) << i;
    EXPECT_FALSE(block.displayName.empty()) << i;  // a random name from the pool
    eng::GameObject& occupant = *l.occupants[std::size_t(i)];
    // rfind() with position 0 returning 0 is a starts-with test, so the occupant's name may carry
    // a suffix.
    EXPECT_EQ(occupant.name.rfind(red ? "RankIcon" : "Npc", 0), 0u) << i << " " << occupant.name;
    EXPECT_FLOAT_EQ(occupant.transform().position().z, block.transform().position().z);
    if (!red) {
      EXPECT_EQ(occupant.getComponent<ShowPointController>()->txt_Point->text, std::to_string(i));
    }
  }
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0) << exceptions();
}

TEST_F(LadderTest, FromZeroPointsThePlayerStartsAtTheBottomCountsUpAndWalksToItsBlock) {
  open(0, 12);
  // The moments below add up to 0.55, 1.05, 1.55, 2.15 and 5.15 s after open(): start block
  // placed, count-up about to move, halfway, finished, walking.
  engine.advance(0.55);
  EXPECT_FALSE(ladder()._block[0]->gameObject().activeSelf());  // the start block stands there
  EXPECT_EQ(ladder().startIndex, 0);
  EXPECT_EQ(playerAt(), occupantAt(0));
  engine.advance(0.5);
  EXPECT_EQ(ladder().playerPointView->txt_Point->text, "0");
  engine.advance(0.5);
  // Halfway from 0 to 12 is 6; one either way allows for the frame on which the label is read.
  EXPECT_NEAR(std::stoi(ladder().playerPointView->txt_Point->text), 6, 1);
  engine.advance(0.6);  // the count-up has ended: stored before the walk
  EXPECT_EQ(ladder().playerPointView->txt_Point->text, "12");
  // The new total is stored while the player still stands on the start block, so leaving during
  // the walk would not lose the points.
  EXPECT_EQ(PlayerData::NumberArchivement(), 12);
  EXPECT_NEAR(overlay().imagefill->fillAmount(), 12.f / 500, 1e-5);
  EXPECT_EQ(playerAt(), occupantAt(0));
  engine.advance(3.0);  // the pause, in real time
  EXPECT_TRUE(ladder().playerAnimator->getBool("walk"));
  untilButton();
  EXPECT_EQ(ladder().targetIndex, 12);
  EXPECT_LT((playerAt() - occupantAt(12)).length(), 1e-3f);
  // The rival on the reached block is hidden, since the player now stands in its place.
  EXPECT_FALSE(ladder().occupants[12]->activeSelf());
  EXPECT_FALSE(ladder().playerAnimator->getBool("walk"));
  EXPECT_TRUE(ladder().playerAnimator->getBool("win"));
  // Block 12 is not a hundredth block, so the tier stays at "none yet".
  EXPECT_EQ(PlayerData::LevelArchivementNumber(), -1);
  EXPECT_GE(fakes.haptics.emphasisCount(), 1);
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0) << exceptions();
}

TEST_F(LadderTest, WithoutNewStarsThereIsNoWalkAndTheButtonComesAfterAboutFiveSeconds) {
  open(150, 0);
  engine.advance(0.55);
  EXPECT_EQ(ladder().startIndex, 150);
  EXPECT_FALSE(ladder().occupants[150]->activeSelf());
  // The start block takes over the player's name in place of the random one.
  EXPECT_EQ(ladder()._block[150]->displayName, PlayerData::Name());
  // untilButton() counts from its own call, so the 0.55 s already advanced is added back.
  const double took = untilButton() + 0.55;
  EXPECT_NEAR(took, 5.0, 0.1);
  EXPECT_EQ(playerAt(), occupantAt(150));
  EXPECT_FALSE(ladder().playerAnimator->getBool("walk"));
  EXPECT_NEAR(overlay().imagefill->fillAmount(), 150.f / 500, 1e-5);
}

TEST_F(LadderTest, EndingExactlyOnAHundredthBlockReachesTheNextTier) {
  // 190 + 9 = 199, the index of the second red block, which raises the tier from 0 to 1.
  open(190, 9, 0);
  engine.advance(1.1);
  EXPECT_EQ(litIcons(), std::vector<int>{0});
  EXPECT_EQ(shownBadge(), 0);
  untilButton();
  EXPECT_EQ(ladder().targetIndex, 199);
  EXPECT_EQ(PlayerData::LevelArchivementNumber(), 1);
  EXPECT_TRUE(overlay().congrulation->activeSelf());
  EXPECT_EQ(overlay().textCongrulation->text, overlay().stringCongrulations[1]);
  EXPECT_EQ(litIcons(), (std::vector<int>{0, 1}));
  EXPECT_EQ(shownBadge(), 1);
  // Ten occupants from the reached block on are hidden, 199 to 208; 209 is the first left
  // standing.
  for (int i = 199; i <= 208; ++i) EXPECT_FALSE(ladder().occupants[std::size_t(i)]->activeSelf()) << i;
  EXPECT_TRUE(ladder().occupants[209]->activeSelf());
  EXPECT_TRUE(ladder()._block[199]->cameraShow->activeSelf());
  EXPECT_FLOAT_EQ(ladder().cameraBlender->defaultBlendTime, 1.f);
  EXPECT_FALSE(ladder().playerPointView->txt_Point->gameObject().activeSelf());
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0) << exceptions();
}

TEST_F(LadderTest, PassingAHundredthBlockOnTheWayGivesNoTier) {
  // 195 + 10 = 205: the walk crosses red block 199 but ends on an ordinary one, and only the final
  // block counts for a tier.
  open(195, 10, 0);
  untilButton();
  EXPECT_EQ(ladder().targetIndex, 205);
  EXPECT_EQ(PlayerData::LevelArchivementNumber(), 0);
  EXPECT_FALSE(overlay().congrulation->activeSelf());
}

TEST_F(LadderTest, ATotalPastEveryRivalEndsOnTheLastBlock) {
  // 495 + 20 = 515 is past the last rival's 499 points. The walk ends on block 499, while the
  // stored total keeps the full 515.
  open(495, 20, 2);
  untilButton(60);
  EXPECT_EQ(ladder().targetIndex, 499);
  // The tier follows from the block reached and is not a step up from the stored one: it goes from
  // 2 straight to 4.
  EXPECT_EQ(PlayerData::LevelArchivementNumber(), 4);
  EXPECT_EQ(PlayerData::NumberArchivement(), 515);
  EXPECT_FALSE(ladder().occupants[499]->activeSelf());
  EXPECT_EQ(shownBadge(), 4);
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0) << exceptions();
}

TEST_F(LadderTest, TheStartLightsTheStoredTiersUpToTheLastIcon) {
  struct Case {
    int tier;
    std::vector<int> lit;
  };
  // Tier t lights icons 0 to t, so -1 lights none and 7 lights all five there are. The badge check
  // after the loop looks at the last ladder opened, the one with tier 7.
  for (const Case& c : {Case{-1, {}}, Case{0, {0}}, Case{3, {0, 1, 2, 3}}, Case{4, {0, 1, 2, 3, 4}},
                        Case{7, {0, 1, 2, 3, 4}}}) {
    SCOPED_TRACE(c.tier);
    open(40, 0, c.tier);
    engine.advance(1.1);
    EXPECT_EQ(litIcons(), c.lit);
  }
  // A stored tier past the badges shows none, and says which.
  EXPECT_EQ(shownBadge(), -1);
  EXPECT_TRUE(engine.logs().containsPart("PlayerRankController.rankingShows: index 7 is out of range"));
}

TEST_F(LadderTest, ATotalBelowTheFirstRivalStartsOnTheFirstBlock) {
  author = [](BlockManager& l) {
    // Rivals start at 5 points instead of 0, so both the stored 3 and the new total of 4 lie below
    // the first one.
    for (std::size_t i = 0; i < l.PointNPC.size(); ++i) l.PointNPC[i] = 5 + int(i);
  };
  open(3, 1);
  engine.advance(0.55);
  EXPECT_EQ(ladder().startIndex, 0);
  EXPECT_EQ(playerAt(), occupantAt(0));
  untilButton();
  EXPECT_EQ(ladder().targetIndex, 0);  // 4 points: still below the first rival
}

TEST_F(LadderTest, TooFewAuthoredPointsBuildNoLadderButLeaveTheWayHome) {
  author = [](BlockManager& l) { l.PointNPC.resize(120); };
  // open() is not used here, because it insists on a ready ladder and this one must refuse to
  // build.
  PlayerData::levelStarValue = 5;
  engine.scenes().load("Ladder");
  engine.frames(1);
  EXPECT_FALSE(ladder().ready());
  EXPECT_TRUE(engine.logs().containsPart("BlockManager: PointNPC has 120 entries, limitArchivement asks for 500 blocks"));
  EXPECT_TRUE(ladder()._block.empty());
  // With no count-up or walk to wait for, the button has to come within 3 s; otherwise the player
  // would be stuck on an empty scene.
  untilButton(3);
  EXPECT_TRUE(buttonShown());
  // The five stars are not added to the stored total when there is no ladder.
  EXPECT_EQ(PlayerData::NumberArchivement(), 0);
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0) << exceptions();
}

TEST_F(LadderTest, NewBattleGoesHome) {
  open(20, 0);
  untilButton();
  ASSERT_TRUE(engine.click(*flow().btnNewBattle));
  EXPECT_TRUE(loaded("MainHome"));
}

TEST_F(LadderTest, Pictures) {
  auto platform = eng::testing::headlessWindow(engine);
  auto shot = [&](const std::string& name) { EXPECT_EQ(eng::testing::screenshot(*platform, name, true), ""); };
  // 185 + 14 = 199, so the last picture shows a tier being reached.
  open(185, 14, 0);
  engine.advance(2.2);
  shot("ladder_count");
  engine.advance(4.0);
  shot("ladder_walk");
  untilButton();
  engine.advance(1.2);
  shot("ladder_tier");
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0) << exceptions();
}

// Block labels that leave the camera's view and come back are drawn as they were: the camera
// turns away from the settled ladder for a few frames (time stopped, the overlay hidden so only
// the world shows) and back, and the picture is the same.
TEST_F(LadderTest, LabelsTurnedAwayFromAndBackDrawTheSame) {
  auto platform = eng::testing::headlessWindow(engine);
  open(185, 14, 0);
  untilButton();
  engine.advance(1.2);
  engine.time().setScale(0);
  flow().gameObject().getComponent<eng::Canvas>()->setEnabled(false);
  eng::Camera& camera = *eng::Camera::main();
  // An enabled brain could drive the camera itself and undo the rotation set by hand below.
  camera.gameObject().getComponent<eng::CameraBrain>()->setEnabled(false);
  engine.frames(1);
  eng::renderer().attach(*platform);
  auto picture = [&] {
    eng::renderer().drawFrame();
    auto img = eng::renderer().readPixels();
    EXPECT_TRUE(img.has_value());
    // A failed read is already recorded by the check above; the empty picture only lets the test
    // run on to detach().
    return img ? img->rgba : std::vector<std::uint32_t>{};
  };
  const auto before = picture();
  const eng::Quat facing = camera.transform().rotation();
  // Half a turn about the vertical axis puts the whole ladder behind the camera.
  camera.transform().setRotation(eng::Quat::axisAngle({0, 1, 0}, 180) * facing);
  engine.frames(3);
  const auto away = picture();
  camera.transform().setRotation(facing);
  engine.frames(1);
  const auto back = picture();
  eng::renderer().detach();
  // Guards the comparison after it: if turning away had changed nothing in the picture, an equal
  // picture on return would prove nothing.
  EXPECT_FALSE(away == before);
  EXPECT_TRUE(back == before);
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0) << exceptions();
}

}  // namespace
