// The level-failed panel: a replay for a rewarded ad (refused while there is no ad manager), and
// after 3 s a No-thanks button home with an interstitial from the configured level on.
#include "core/level_index.hpp"
#include "core/player_data.hpp"
#include "engine/input.hpp"
#include "tests/game/levelend/levelend_fixtures.hpp"

namespace {

using levelend_test::LevelEndTest;

class FailedPanelTest : public LevelEndTest {
protected:
  GameOverPanel& panel() { return *scene.failed; }
  // The extra frame lets the panel come up before a test looks at it or taps it.
  void lose() {
    scene.ui->looseLevel();
    engine.frames(1);
  }
};

TEST_F(FailedPanelTest, NoThanksAppearsAfterThreeSecondsBesideReplay) {
  boot();
  loadLevel();
  lose();
  EXPECT_TRUE(panel().gameObject().activeSelf());
  // Being active in the hierarchy also requires active parents, so this shows that replay is
  // really visible, not just switched on itself.
  EXPECT_TRUE(panel().btnReplay->gameObject().activeInHierarchy());
  EXPECT_FALSE(panel().btnNoThank->gameObject().activeSelf());
  engine.advance(2.9);
  EXPECT_FALSE(panel().btnNoThank->gameObject().activeSelf());
  engine.advance(0.15);
  EXPECT_TRUE(panel().btnNoThank->gameObject().activeSelf());
}

TEST_F(FailedPanelTest, NoThanksGoesHomeWithAnInterstitialFromTheThresholdOn) {
  boot();
  // A loss does not raise the shown level, so 2 and 3 are compared with the threshold as they
  // stand.
  for (const auto& [shown, asked] : {std::pair{2, false}, std::pair{3, true}}) {
    SCOPED_TRACE(shown);
    // The request for an interstitial is recognised by its log entry, so each pass starts with an
    // empty log.
    engine.logs().clear();
    PlayerData::LevelShow(shown);
    loadLevel();
    lose();
    engine.advance(3.1);
    ASSERT_TRUE(engine.click(*panel().btnNoThank));
    EXPECT_EQ(interstitialAsked(), asked);
    EXPECT_TRUE(loaded("MainHome"));
  }
}

TEST_F(FailedPanelTest, WithNoAdManagerReplayIsRefusedAndCanBeTappedAgain) {
  boot();
  engine.settings().setInt(kCurrentLevelIndexKey, 6);
  loadLevel();
  lose();
  ASSERT_TRUE(engine.click(*panel().btnReplay));
  EXPECT_TRUE(noAdMessage->activeSelf());
  engine.frames(5);
  // The single load is the one made by loadLevel(); a refused ad must not start a replay.
  EXPECT_EQ(count("GamePlay"), 1);
  EXPECT_TRUE(panel().gameObject().activeSelf());
  // The message is hidden again so that the check after the second tap proves a new refusal, not
  // the old message.
  noAdMessage->setActive(false);
  ASSERT_TRUE(engine.click(*panel().btnReplay));
  EXPECT_TRUE(noAdMessage->activeSelf());
  int refusals = 0;
  for (const auto& t : engine.logs().texts(eng::LogLevel::Info)) refusals += t == "admob ad rewarded: False";
  EXPECT_EQ(refusals, 2);
  EXPECT_EQ(count("GamePlay"), 1);
  EXPECT_TRUE(noExceptions()) << exceptions();
}

TEST_F(FailedPanelTest, AWatchedAdReplaysTheSameLevel) {
  // Unlike the plain boot(), this brings up the ad side, so the tap on replay can be rewarded.
  boot(true);
  engine.settings().setInt(kCurrentLevelIndexKey, 6);
  loadLevel();
  lose();
  ASSERT_TRUE(engine.click(*panel().btnReplay));
  engine.runUntil([&] { return count("GamePlay") >= 2; }, 1);
  EXPECT_EQ(count("GamePlay"), 2);
  EXPECT_EQ(engine.scenes().activeName(), "GamePlay");
  // Replaying keeps index 6, whereas a win would have moved it on.
  EXPECT_EQ(engine.settings().getInt(kCurrentLevelIndexKey, -1), 6);
  EXPECT_EQ(PlayerData::NumberLose(), 1);  // the loss stays counted
  EXPECT_TRUE(noExceptions()) << exceptions();
}

TEST_F(FailedPanelTest, TheKeyNReplaysWhileThePanelIsUp) {
  boot(true);
  loadLevel();
  // The key is pressed and released before the loss, and the frames that follow leave time for a
  // late reaction, so the count of 0 shows that the hidden panel ignores it.
  eng::input().pressKey(eng::Key::N);  // panel hidden: nothing
  engine.frames(1);
  eng::input().releaseKey(eng::Key::N);
  engine.frames(30);
  EXPECT_EQ(fakes.ads.count("show rewarded"), 0);
  lose();
  engine.key(eng::Key::N);
  engine.runUntil([&] { return count("GamePlay") >= 2; }, 1);
  EXPECT_EQ(fakes.ads.count("show rewarded"), 1);
  EXPECT_EQ(count("GamePlay"), 2);
}

TEST_F(FailedPanelTest, ShowCanLeaveReplayOut) {
  boot();
  loadLevel();
  panel().Show(true);
  EXPECT_TRUE(panel().gameObject().activeSelf());
  EXPECT_FALSE(panel().btnReplay->gameObject().activeSelf());
  // The flag is applied on each call: true hides replay, and false brings it back on a panel that
  // is already showing.
  panel().Show(false);
  EXPECT_TRUE(panel().btnReplay->gameObject().activeSelf());
}

}  // namespace
