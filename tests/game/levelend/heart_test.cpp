// The heart panel: the run's hearts fly into the bonus item's picture and fill it; a full fill wins
// the item at once; OK leads to the ladder below 500 ladder points and home from there.
#include <string>

#include "core/items/item.hpp"
#include "core/player_data.hpp"
#include "levelend/levelend_art.hpp"
#include "tests/game/levelend/levelend_fixtures.hpp"

namespace {

using levelend_test::LevelEndTest;

class HeartPanelTest : public LevelEndTest {
protected:
  // Points into the catalogue that the fixture holds, not into the scene, so it stays valid after
  // another scene loads.
  IItem* item = nullptr;

  void SetUp() override { boot(); }
  // A won level with a bonus item on offer and these hearts, left through the no-thanks button.
  void openWith(int hearts) {
    // Loading comes first because it builds a new heart counter and game manager; an offer or
    // heart count set earlier would be lost with the old ones.
    loadLevel();
    item = &offerBonusItem();
    scene.hearts->numberHeart = hearts;
    scene.ui->completeLevel();
    engine.frames(1);
    scene.complete.complete->OnNothanks(false);
  }
  // Looked up on each call, since a reload of the level builds a new panel and a kept reference
  // would go stale.
  HeartPanel& panel() { return *scene.complete.heartPanel; }
  // Bought and worn are separate stored facts, and a win has to set both.
  bool owned() { return item->IsBought() && UsedItemId(ItemCategory::SKIN) == item->id; }
};

TEST_F(HeartPanelTest, TheFillAndTheOutcomeFollowTheHeartsAgainstTheThreshold) {
  struct Case {
    int hearts, passed;
    float fill;
    bool won;
  };
  // The expected values fit a threshold of 200 hearts times one more than the wins so far: after
  // one win, 300 / 400 gives 0.75, while 450 passes 400 and fills it. Short of the threshold the
  // fill stops at 0.8, so 190 / 200 = 0.95 shows as 0.8.
  for (const Case c : {Case{150, 0, 0.75f, false}, Case{190, 0, 0.8f, false}, Case{200, 0, 1, true},
                       Case{450, 1, 1, true}, Case{300, 1, 0.75f, false}, Case{0, 0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.hearts) + " hearts, " + std::to_string(c.passed) + " passed");
    PlayerData::LevelHeartPass(c.passed);
    // Offering the item again marks it as not bought, so a win in an earlier case can't make
    // owned() true in this one.
    openWith(c.hearts);
    engine.advance(3.6);
    EXPECT_FLOAT_EQ(panel().fillRatio, c.fill);
    EXPECT_NEAR(panel().imgCharacter->fillAmount(), c.fill, 1e-4);
    EXPECT_EQ(panel().isItemWon, c.won);
    EXPECT_EQ(panel().notifyGetItem->activeSelf(), c.won);
    EXPECT_EQ(panel().notifyGetMoreHeart->activeSelf(), !c.won);
    EXPECT_EQ(panel().heartIcon->activeSelf(), !c.won);
    EXPECT_EQ(PlayerData::LevelHeartPass(), c.passed + (c.won ? 1 : 0));
    EXPECT_EQ(owned(), c.won);
  }
  EXPECT_TRUE(noExceptions()) << exceptions();
}

TEST_F(HeartPanelTest, TheSequenceRunsOnItsTimeline) {
  openWith(150);
  HeartPanel& p = panel();
  EXPECT_TRUE(p.gameObject().activeSelf());
  // The catalogue's skins carry no preview: the skin's dressed model stands in.
  ASSERT_TRUE(p.imgCharacter->sprite);
  EXPECT_EQ(p.imgCharacter->sprite, levelend_art::itemPicture(*item));
  EXPECT_EQ(p.imgFade->sprite, p.imgCharacter->sprite);
  EXPECT_EQ(p.textHeart->text, "150");
  engine.advance(0.95);
  EXPECT_FALSE(scene.heartFx->pileOfCoins->activeSelf());
  EXPECT_EQ(p.textHeart->text, "150");
  engine.advance(0.1);  // 1.05: the hearts fly and the count runs down
  EXPECT_TRUE(scene.heartFx->pileOfCoins->activeSelf());
  engine.advance(0.6);
  // 150 × (1 − 0.65 / 1.2) is about 69. The count drops by about 2 a frame at 60 frames a second,
  // so the tolerance of 4 covers two frames.
  EXPECT_NEAR(std::stoi(p.textHeart->text), 69, 4);  // 0.65 s into 1.2 s
  engine.advance(0.6);  // 2.25
  EXPECT_EQ(p.textHeart->text, "0");
  EXPECT_EQ(scene.hearts->numberHeart, 150);  // only the shown count runs down
  engine.advance(0.2);  // 2.45: the fill has not started
  EXPECT_FLOAT_EQ(p.imgCharacter->fillAmount(), 0.f);
  engine.advance(0.5);
  EXPECT_GT(p.imgCharacter->fillAmount(), 0.f);
  EXPECT_FALSE(p.notifyGetMoreHeart->activeSelf());
  engine.advance(0.6);  // 3.55: filled, the notice is up
  EXPECT_TRUE(p.notifyGetMoreHeart->activeSelf());
  EXPECT_FALSE(p.btnOk->gameObject().activeSelf());
  engine.advance(0.9);  // 4.45
  EXPECT_FALSE(p.btnOk->gameObject().activeSelf());
  engine.advance(0.1);
  EXPECT_TRUE(p.btnOk->gameObject().activeSelf());
}

TEST_F(HeartPanelTest, AnItemsOwnPreviewIsWhatFills) {
  loadLevel();
  IItem& offered = offerBonusItem();
  eng::PixelImage dot;
  dot.width = dot.height = 2;
  dot.rgba.assign(4, 0xFF00FFFFu);
  offered.preview = engine.subsystem<eng::Assets>().addSprite("test/preview", dot);
  scene.hearts->numberHeart = 10;
  scene.ui->ShowHeartPanel();
  EXPECT_EQ(scene.complete.heartPanel->imgCharacter->sprite, offered.preview);
  EXPECT_EQ(scene.complete.heartPanel->imgFade->sprite, offered.preview);
  offered.preview = nullptr;
}

TEST_F(HeartPanelTest, AWonItemIsOwnedBeforeOkSoLeavingEarlyLosesNothing) {
  openWith(260);
  engine.advance(3.6);
  ASSERT_TRUE(panel().isItemWon);
  EXPECT_TRUE(owned());
  // Leaves at 3.6 s, before the OK button has appeared, so what is read below was stored by the
  // win itself.
  engine.scenes().load("MainHome");
  engine.frames(2);
  EXPECT_EQ(engine.settings().getInt(item->Key(), 0), kItemStoredBought);
  EXPECT_EQ(UsedItemId(ItemCategory::SKIN), item->id);
  EXPECT_EQ(PlayerData::LevelHeartPass(), 1);
}

TEST_F(HeartPanelTest, TheWonItemsPicturesShrinkAway) {
  openWith(200);
  engine.advance(4.2);
  EXPECT_FLOAT_EQ(panel().rectRoundEff->sizeDelta.y, 0.f);
  EXPECT_FLOAT_EQ(panel().imgFade->rectTransform()->sizeDelta.y, 0.f);
  EXPECT_FLOAT_EQ(panel().imgCharacter->rectTransform()->sizeDelta.y, 0.f);
}

TEST_F(HeartPanelTest, AThresholdOfZeroFillsNothingAndSaysSo) {
  // Has to be set before openWith, because building the level copies it into the tuning component.
  setup.numberHeartUpdatePerLevel = 0;
  openWith(500);
  engine.advance(3.6);
  EXPECT_TRUE(engine.logs().containsPart("HeartPanel: the heart threshold is 0"));
  EXPECT_FLOAT_EQ(panel().fillRatio, 0.f);
  EXPECT_FALSE(panel().isItemWon);
  EXPECT_TRUE(panel().notifyGetMoreHeart->activeSelf());
  EXPECT_EQ(PlayerData::LevelHeartPass(), 0);
}

TEST_F(HeartPanelTest, ASecondShowInTheSameLevelDoesNothing) {
  openWith(200);
  engine.advance(2.0);
  // Lands while the first run is still counting down, and the 5 s that follow give a restarted
  // sequence time to finish and show up in the stored count.
  panel().Show();
  engine.advance(5);
  EXPECT_EQ(PlayerData::LevelHeartPass(), 1);
  EXPECT_TRUE(panel().shown());
}

TEST_F(HeartPanelTest, OkGoesToTheLadderBelowFiveHundredPointsAndHomeFromThere) {
  for (const auto& [points, target] : {std::pair{499, "AchievementRanking"}, std::pair{500, "MainHome"}}) {
    SCOPED_TRACE(points);
    PlayerData::NumberArchivement(points);
    // The first round wins with 200 / 200 and raises the stored wins to 1, so the second needs 400
    // and fills only half. OK is therefore tried after a win and after a miss.
    openWith(200);
    engine.advance(4.6);
    ASSERT_TRUE(engine.click(*panel().btnOk));
    EXPECT_TRUE(loaded(target));
  }
  EXPECT_TRUE(noExceptions()) << exceptions();
}

}  // namespace
