// The two outfit states across platforms: the NPC's pick lands 0 to 1.5 s after the platform is
// entered and is scored at the player's next apply, under its own kind, whenever that comes.
#include <gtest/gtest.h>

#include "tests/game/catwalk/outfit_run_scene.hpp"

using eng::testing::TestEngine;
using outfittest::RunScene;

namespace {

class OutfitNpcPickTest : public ::testing::Test {
protected:
  // Hair (3) grades 9, 1, 5; shoes (1) grades 0, 9, 4; necklaces (6) grades 5, 0, 7.
  Cards level(std::vector<int> kinds) {
    Cards c = runtest::makeLevel(std::move(kinds));
    *c.points(3) = {TEN, TWO, SIX};
    *c.points(1) = {ONE, TEN, FIVE};
    *c.points(6) = {SIX, ONE, EIGHT};
    return c;
  }
  void tapAndApply(int option) {
    ASSERT_TRUE(scene.tapOption(option));
    ASSERT_TRUE(scene.tapApply(option));
  }

  TestEngine engine;
  RunScene scene{engine};
};

TEST_F(OutfitNpcPickTest, APickAfterTheApplyIsReplacedByTheNextPlatformsPick) {
  scene.build({level({3, 1})});
  // Hair: NPC delay 1.2 then option 2. Shoes: delay 1.0, option 1, and the player's drawn option 0.
  engine.random().script({1.2, 2, 1.0, 1, 0});
  scene.enterPlatform(3);
  engine.advance(0.4);
  tapAndApply(0);
  const NpcOutfitController& npc = *scene.npcOutfit;
  EXPECT_TRUE(npc.numberScore.empty());  // nothing picked yet: nothing scored
  EXPECT_EQ(npc.pendingItem, -1);
  engine.advance(1.0);
  EXPECT_EQ(npc.pendingItem, 2);
  EXPECT_EQ(npc.currentCategory, 3);
  EXPECT_EQ(scene.npcModel.shownItem(0, 3), 2);
  EXPECT_EQ(EmojiController::instance->hairScore, 6);  // the preview of the late pick
  engine.advance(2.0);

  scene.enterPlatform(1);
  engine.advance(4.2);  // the NPC picks at 1 s; the picker times out at 4 s
  EXPECT_EQ(scene.playerOutfit->numberScore, (std::vector<int>{9, 0}));
  EXPECT_EQ(npc.numberScore, std::vector<int>{9});  // the shoes pick; the late hair pick is lost
  EXPECT_EQ(npc.totalScore, 9);
  EXPECT_EQ(npc.pendingItem, -1);
  EXPECT_EQ(EmojiController::instance->hairScore, 6);  // the preview stays on the row
  EXPECT_EQ(EmojiController::instance->shoesScore, 10);
}

TEST_F(OutfitNpcPickTest, APendingPickIsScoredAtTheNextApplyUnderItsOwnKind) {
  scene.build({level({3, 1})});
  engine.random().script({1.4, 0, 1.5, 0});
  scene.enterPlatform(3);
  engine.advance(0.3);
  tapAndApply(1);
  engine.advance(2.5);  // the hair pick lands at 1.4 s
  ASSERT_EQ(scene.npcOutfit->pendingItem, 0);

  scene.enterPlatform(1);
  engine.advance(0.3);
  tapAndApply(1);
  // Scored as hair (9), not as an option of shoes.
  EXPECT_EQ(scene.npcOutfit->numberScore, std::vector<int>{9});
  EXPECT_EQ(EmojiController::instance->hairScore, 10);
  EXPECT_EQ(EmojiController::instance->shoesScore, 0);
  engine.advance(1.5);  // the shoes pick lands after the last apply: worn and previewed, never scored
  EXPECT_EQ(scene.npcOutfit->pendingItem, 0);
  EXPECT_EQ(scene.npcModel.shownItem(0, 1), 0);
  EXPECT_EQ(EmojiController::instance->shoesScore, 1);
  scene.enterFinish();
  EXPECT_EQ(scene.npcOutfit->numberScore, std::vector<int>{9});
  EXPECT_EQ(scene.npcOutfit->getOutfitScore(), 9);
  EXPECT_EQ(scene.playerOutfit->numberScore, (std::vector<int>{1, 9}));
}

TEST_F(OutfitNpcPickTest, NecklacesAreScoredButNeverWornOrRated) {
  scene.build({level({6})});
  engine.random().script({0.5, 2});
  scene.enterPlatform(6);
  engine.advance(0.6);
  tapAndApply(0);
  EXPECT_EQ(scene.playerOutfit->numberScore, std::vector<int>{5});
  EXPECT_EQ(scene.npcOutfit->numberScore, std::vector<int>{7});
  EXPECT_EQ(HeartController::Instance()->numberHeart, 5);
  for (const EmojiBoard* board : {scene.playerModel.board, scene.npcModel.board}) {
    for (int field : {board->hairScore, board->tshirtScore, board->skirtScore, board->shoesScore, board->pantScore}) {
      EXPECT_EQ(field, 0);
    }
  }
}

TEST_F(OutfitNpcPickTest, ALevelWithoutASwitcherOnTheModelIsStillScored) {
  // Two levels, but each model carries a switcher for level 0 only.
  engine.settings().setInt("CurrentLevelIndex", 1);
  scene.build({level({3}), level({1})}, 1);
  EXPECT_TRUE(engine.logs().contains("CharacterOutfitManager: outfitController has no index 1"));
  EXPECT_TRUE(engine.logs().contains("NpcOutfitController: outfitController has no index 1"));
  engine.random().script({0.2, 1});
  scene.enterPlatform(1);
  engine.advance(0.3);
  tapAndApply(2);
  EXPECT_EQ(scene.playerOutfit->numberScore, std::vector<int>{4});
  EXPECT_EQ(scene.npcOutfit->numberScore, std::vector<int>{9});
  EXPECT_EQ(scene.playerModel.shownItem(0, 1), -1);  // level 0's switcher is left alone
}

}  // namespace
