// The level-complete screen: booking the win (level index with wrap, the win hook, the shown level),
// the base coin reward, the no-thanks button and the exits to home or to the heart panel.
#include <string>
#include <vector>

#include "core/level_index.hpp"
#include "core/player_data.hpp"
#include "tests/game/levelend/levelend_fixtures.hpp"

namespace {

using levelend_test::LevelEndTest;

struct HookCall {
  std::string name;
  std::size_t parameters;
};
// Kept at file scope because the hook is a plain function, which cannot carry a pointer to the
// fixture.
std::vector<HookCall> g_hookCalls;
void recordHook(std::string_view name, const GameCompletePanel::EventParams& params) {
  // The name arrives as a view, so it is copied into a string that stays valid after the call.
  g_hookCalls.push_back({std::string(name), params.size()});
}

class CompletePanelTest : public LevelEndTest {
protected:
  // The recorded calls outlive a single test, so they are cleared before each one and the counts
  // start from zero.
  CompletePanelTest() {
    g_hookCalls.clear();
    GameCompletePanel::analyticsHook = &recordHook;
  }
  // The won level's screen, as completeLevel shows it.
  void win() { scene.ui->completeLevel(); }
  GameCompletePanel& panel() { return *scene.complete.complete; }
  eng::GameObject& noThanks() { return panel().btnNothanks->gameObject(); }
};

// The next index is the stored one plus 1 while that stays in range: 18 becomes 19 of 20 levels.
// The last index, one beyond the end, a negative one and an empty level list all give 0; -4 does
// not become -3.
TEST_F(CompletePanelTest, TheWinAdvancesTheLevelIndexWrappingAtTheLastLevel) {
  boot();
  struct Case {
    int levels, stored, next;
  };
  for (const Case c : {Case{20, 18, 19}, Case{20, 19, 0}, Case{20, 25, 0}, Case{20, -4, 0}, Case{0, 3, 0}, Case{1, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.levels) + " levels, stored " + std::to_string(c.stored));
    // Count and stored index are set before loadLevel(), so each case plays in a freshly loaded
    // level.
    setup.levelCount = c.levels;
    engine.settings().setInt(kCurrentLevelIndexKey, c.stored);
    loadLevel();
    win();
    EXPECT_EQ(engine.settings().getInt(kCurrentLevelIndexKey, -1), c.next);
  }
  // With no level at all the run's own parts complain; the screen does not.
  EXPECT_FALSE(engine.logs().containsPart("LevelComplete (")) << exceptions();
}

// The hook is given the level just won, while the counter moves on to the next: winning 100 logs
// win_level_100 and leaves 101. The limit includes 100.
TEST_F(CompletePanelTest, TheHookHearsOfTheFirstHundredLevelsAndTheShownLevelRises) {
  boot();
  PlayerData::LevelShow(100);
  loadLevel();
  win();
  ASSERT_EQ(g_hookCalls.size(), 1u);
  EXPECT_EQ(g_hookCalls[0].name, "win_level_100");
  EXPECT_EQ(g_hookCalls[0].parameters, 0u);
  EXPECT_EQ(PlayerData::LevelShow(), 101);

  loadLevel();
  win();
  EXPECT_EQ(g_hookCalls.size(), 1u);  // level 101 is not logged
  EXPECT_EQ(PlayerData::LevelShow(), 102);
}

TEST_F(CompletePanelTest, ShowingTheScreenAgainBooksNothingMore) {
  boot();
  engine.settings().setInt(kCurrentLevelIndexKey, 4);
  PlayerData::LevelShow(5);
  loadLevel();
  // This score pays 10 coins, so a reward booked twice would show up in the balance.
  setScore(12);
  win();
  const int afterFirst = coins();
  EXPECT_EQ(afterFirst, 10);
  // Switching the root off and on shows the same screen a second time, which must not repeat the
  // index, level, hook or coin steps.
  scene.complete.root->setActive(false);
  engine.frames(1);
  scene.complete.root->setActive(true);
  engine.frames(1);
  EXPECT_EQ(engine.settings().getInt(kCurrentLevelIndexKey, -1), 5);
  EXPECT_EQ(PlayerData::LevelShow(), 6);
  EXPECT_EQ(g_hookCalls.size(), 1u);
  EXPECT_EQ(coins(), afterFirst);
}

TEST_F(CompletePanelTest, NoThanksAppearsThreeSecondsAfterTheScreen) {
  boot();
  loadLevel();
  win();
  EXPECT_FALSE(noThanks().activeSelf());
  // The checks at 2.95 s and 3.05 s close in on the 3 s delay from both sides.
  engine.advance(2.95);
  EXPECT_FALSE(noThanks().activeSelf());
  engine.advance(0.1);
  EXPECT_TRUE(noThanks().activeSelf());
  EXPECT_TRUE(noExceptions()) << exceptions();
}

TEST_F(CompletePanelTest, NoThanksFromTheThresholdOnAsksForAnInterstitialThenGoesHome) {
  boot();
  PlayerData::LevelShow(2);  // 3 once won: the default threshold
  loadLevel();
  win();
  engine.advance(3.1);
  ASSERT_TRUE(engine.click(*panel().btnNothanks));
  EXPECT_TRUE(interstitialAsked());  // no ad stack here: the bridge logs the request it could not serve
  EXPECT_TRUE(loaded("MainHome"));
  EXPECT_EQ(count("MainHome"), 1);
}

TEST_F(CompletePanelTest, TheExitAfterAWatchedAdShowsNoInterstitial) {
  boot();
  PlayerData::LevelShow(2);
  loadLevel();
  win();
  // The argument true marks an exit after a watched ad. The shown level is 3 by now, so this flag
  // alone holds the interstitial back.
  panel().OnNothanks(true);
  EXPECT_FALSE(interstitialAsked());
  EXPECT_TRUE(loaded("MainHome"));
}

TEST_F(CompletePanelTest, BelowTheThresholdNeitherExitShowsAnInterstitial) {
  boot();
  // Winning raises 1 to 2, one short of the threshold of 3.
  PlayerData::LevelShow(1);
  loadLevel();
  win();
  EXPECT_EQ(PlayerData::LevelShow(), 2);
  engine.advance(3.1);
  ASSERT_TRUE(engine.click(*panel().btnNothanks));
  EXPECT_FALSE(interstitialAsked());
  EXPECT_TRUE(loaded("MainHome"));
}

TEST_F(CompletePanelTest, TheFirstExitLeadsOutAndASecondOneDoesNothing) {
  boot();
  PlayerData::LevelShow(5);
  loadLevel();
  win();
  engine.advance(3.1);
  panel().OnNothanks(true);  // the coin reward's exit after a watched ad
  // The tap still lands on the button, so it is the exit itself that ignores a second call. If it
  // acted, level 6 would ask for an interstitial.
  ASSERT_TRUE(engine.click(*panel().btnNothanks));
  EXPECT_FALSE(interstitialAsked());
  EXPECT_TRUE(loaded("MainHome"));
  engine.frames(30);
  EXPECT_EQ(count("MainHome"), 1);
}

TEST_F(CompletePanelTest, WithABonusItemOnOfferEitherExitOpensTheHeartPanel) {
  for (bool button : {true, false}) {
    SCOPED_TRACE(button ? "no-thanks button" : "coin reward");
    boot();
    // The win raises this to 8, well past the threshold, so the bonus item is what keeps the
    // interstitial away.
    PlayerData::LevelShow(7);
    loadLevel();
    offerBonusItem();
    win();
    engine.advance(3.1);
    if (button) {
      ASSERT_TRUE(engine.click(*panel().btnNothanks));
    } else {
      panel().OnNothanks(true);
    }
    engine.frames(2);
    EXPECT_TRUE(scene.complete.heartPanel->gameObject().activeSelf());
    EXPECT_FALSE(interstitialAsked());
    // The heart panel opens over the running level, with no scene change made or waiting.
    EXPECT_EQ(engine.scenes().activeName(), "GamePlay");
    EXPECT_FALSE(engine.scenes().changePending());
  }
  EXPECT_EQ(count("MainHome"), 0);
  EXPECT_TRUE(noExceptions()) << exceptions();
}

TEST_F(CompletePanelTest, WaitEndGameRaisesTheShownLevelAndLoadsTheNextLevel) {
  boot();
  PlayerData::LevelShow(4);
  loadLevel();
  win();
  // The win has already raised 4 to 5. The routine adds its own step to 6 about 1 s after it
  // starts, then loads GamePlay a second time.
  panel().startRoutine(panel().WaitEndGame());
  engine.advance(0.9);
  EXPECT_EQ(PlayerData::LevelShow(), 5);
  engine.advance(0.2);
  EXPECT_EQ(PlayerData::LevelShow(), 6);
  engine.runUntil([&] { return count("GamePlay") >= 2; }, 1);
  EXPECT_EQ(count("GamePlay"), 2);
}

}  // namespace
