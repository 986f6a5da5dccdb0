// The catwalk run on the real GamePlay scene with small levels: tap-to-play, walk-in, the shared
// walk, mid platforms with and without a tap, the finish and the hand-off after the decision.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "catwalk/characters/character_manager.hpp"
#include "catwalk/characters/npc_controller.hpp"
#include "catwalk/finish/finish_platform_controller.hpp"
#include "catwalk/level/game_manager.hpp"
#include "catwalk/outfits/character_outfit_manager.hpp"
#include "catwalk/outfits/npc_outfit_controller.hpp"
#include "catwalk/picker/combine_ui_controller.hpp"
#include "catwalk/rank/rank_ingame.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "core/player_data.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rich_text.hpp"
#include "sdk/testing/fakes.hpp"
#include "scenes/gameplay/catwalk_templates.hpp"
#include "scenes/gameplay/gameplay_scene.hpp"
#include "tests/game/catwalk/run_fixtures.hpp"
#include "tests/game/catwalk/run_levels.hpp"

using eng::testing::TestEngine;

namespace {

// The fixture builds the real GamePlay scene around one small level and then lets it play by
// itself: the wait, the walk-in, the roulette of rival names, the shared walk, the platforms, the
// finish and the show. Tests call start() first, since the accessors reach the scene's singletons
// and those exist only after it. They then use runUntil() to stop at a state and compare engine
// time or positions there, with a frame or two of tolerance because state changes only on frames.
// Settings and stored player data that the scene reads while starting must be written before
// start().
class RunSceneTest : public ::testing::Test {
protected:
  void start(std::vector<int> kinds, std::vector<ItemPoint> grades = {THREE, SIX, NINE}, std::string names = "") {
    auto content = std::make_shared<scenes::GamePlayContent>();
    content->levels = {runtest::makeLevel(std::move(kinds), std::move(grades))};
    eng::LoadReport report;
    content->shop = DataShopSkinScriptable::LoadFromAssets(report);
    content->names = DataMapScriptable::LoadFromAssets(report);
    ASSERT_TRUE(report.ok()) << report.text();
    if (!names.empty()) {
      // The name pool is copied before it is changed, so the loaded data itself stays as it was.
      auto pool = std::make_shared<DataMapScriptable>(*content->names);
      pool->Name = names;
      content->names = pool;
    }
    // The builder captures the content by value, which keeps the shared data alive after start()
    // returns.
    engine.scenes().registerScene(scenes::kGamePlayBuildIndex, scenes::kGamePlaySceneName,
                                  [content](eng::SceneBuilder& b) { scenes::buildGamePlayFrom(b, content); });
    engine.scenes().load(scenes::kGamePlaySceneName);
    engine.frames(1);
    // Bursts draw from the shared generator; without them scripted values reach the run's draws.
    for (auto* ps : engine.findObjectsOfType<eng::ParticleSystem>(true)) ps->emissionCount = 0;
  }

  CharacterManager& player() { return CharacterManager::instance.checked(); }
  NpcController& npc() { return NpcController::instance.checked(); }
  UiManager& ui() { return UiManager::instance.checked(); }
  CombineUiController& picker() { return *ui().combiSelectorUi->getComponent<CombineUiController>(); }
  float z(Character& c) { return c.transform().position().z; }

  // The instance is tested first, so this can be polled while no player exists yet; player() alone
  // insists on one.
  bool runStarted() { return CharacterManager::instance && player().isRunStarted; }
  // Through tap-to-play and the walk-in to the shared walk.
  void toRun() {
    // A fatal check in a helper ends only the helper. If the run never starts, the test goes on
    // and its own checks fail as well.
    ASSERT_TRUE(engine.runUntil([&] { return runStarted(); }, 10));
  }
  bool onPlatform() { return ui().combiSelectorUi->activeSelf(); }

  TestEngine engine;
};

TEST_F(RunSceneTest, SceneWaitsThenTapToPlayStartsByItselfAfterOneAndAHalfSeconds) {
  start({3, 0, 1});
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0);
  EXPECT_EQ(GameManager::instance->currentGameState, GameManager::wait);
  EXPECT_NEAR(z(player()), -10.f, 1e-4);
  EXPECT_NEAR(z(npc()), -3.f, 1e-4);
  EXPECT_EQ(player().mainStartPos.z, -1.5f);
  EXPECT_FALSE(Character::isWalking);
  // 1.4 s is still before the automatic start, and the 0.15 s further down takes the clock just
  // past 1.5 s.
  engine.advance(1.4);
  EXPECT_EQ(GameManager::instance->currentGameState, GameManager::wait);
  EXPECT_NEAR(z(player()), -10.f, 1e-4) << "before play the player stands still";
  engine.advance(0.15);
  EXPECT_EQ(GameManager::instance->currentGameState, GameManager::play);
  EXPECT_FALSE(ui().mainMenuUi->activeSelf());
}

TEST_F(RunSceneTest, WalkInStopsWithinHalfAUnitOfTheRivalThenTheRouletteStartsTheRunOnce) {
  start({3, 0, 1});
  ASSERT_TRUE(engine.runUntil([&] { return GameManager::instance->currentGameState == GameManager::play; }, 3));
  // Frame by frame until the player stands still.
  float before = z(player());
  // The predicate may be asked before a frame has passed, when the position still equals the one
  // just read. Without this frame check the player would count as standing still before it had
  // moved.
  const std::int64_t from = engine.time().frame();
  engine.runUntil([&] {
    if (engine.time().frame() == from) return false;  // compared after each frame
    if (z(player()) == before) return true;
    // Each position the player moved on from must be short of -3.5, which is 0.5 before the rival
    // at -3.
    EXPECT_LT(before, -3.5f) << "the walk-in stops in the first frame within 0.5 of the rival";
    before = z(player());
    return false;
  }, 5);
  const float stop = z(player());
  EXPECT_GE(stop, -3.5f);
  // The stop is noticed only after a frame's step has been made, so the player may overshoot the
  // mark by a little.
  EXPECT_LT(stop, -3.5f + 0.2f);
  EXPECT_TRUE(npc().isNameShown);
  for (auto& badge : player().rankIngame->rankingShows) EXPECT_FALSE(badge->activeSelf());

  // The roulette shows ten names 0.2 s apart; the player stands still and the stop repeats.
  const double rouletteStart = engine.time().now();
  std::vector<std::string> names;
  int labelChanges = 0;
  std::string last = npc().textName->text;
  ASSERT_TRUE(engine.runUntil([&] {
    // This counts changes of the label and not draws: the same name drawn twice in a row leaves
    // the text as it is, hence at most 10 below.
    if (npc().textName->text != last) {
      ++labelChanges;
      last = npc().textName->text;
    }
    if (!player().isRunStarted) {
      // The stop actions repeat during the roulette, and none of them may move the player.
      EXPECT_EQ(z(player()), stop);
    }
    return player().isRunStarted;
  }, 4));
  EXPECT_NEAR(engine.time().now() - rouletteStart, 2.2, 2.0 / 60);
  EXPECT_LE(labelChanges, 10);
  EXPECT_GE(engine.logs().texts(eng::LogLevel::Info).size(), 2u);
  int stops = 0;
  // Adding the comparison's bool counts the matching lines.
  for (const auto& line : engine.logs().lines()) stops += line.text == "Reached Remaining Distance";
  EXPECT_GT(stops, 60) << "the stop actions repeat every frame of the roulette";
  EXPECT_TRUE(Character::isWalking);
  EXPECT_TRUE(ui().conceptLevelUi->activeSelf());
  // The name the roulette ends on has to reach all three places: the label, the star label and the
  // character's own name.
  EXPECT_EQ(npc().textNameStar->text, npc().textName->text);
  EXPECT_EQ(npc().characterName, npc().textName->text);
  EXPECT_TRUE(npc().baseMain->activeSelf());
  EXPECT_FALSE(npc().baseRd->activeSelf());

  // Both walk at 3 units a second on one switch.
  const float p0 = z(player()), n0 = z(npc());
  engine.advance(1.0);
  EXPECT_NEAR(z(player()) - p0, 3.f, 0.1f);
  EXPECT_NEAR(z(npc()) - n0, 3.f, 0.1f);
}

TEST_F(RunSceneTest, MidPlatformSlowsBothAndTheTimeOutAppliesARandomOption) {
  start({3, 0, 1});
  toRun();
  ASSERT_TRUE(engine.runUntil([&] { return onPlatform(); }, 30));
  EXPECT_NEAR(z(player()) + 0.3f, scenes::kMidPlatformEntry - 0.15f, 0.1f);
  // Both slow from 3 to 1 together and return to 3 together, which keeps the distance between them
  // across the platform.
  EXPECT_EQ(player().movementSpeed, 1.f);
  EXPECT_EQ(npc().movementSpeed, 1.f);
  EXPECT_EQ(player().currentAvatarIndex, 3);
  EXPECT_FALSE(player().isPickThisItem);
  EXPECT_FLOAT_EQ(player().animator->getFloat("time"), 0.5f);
  EXPECT_FLOAT_EQ(npc().animator->getFloat("time"), 0.5f);
  EXPECT_TRUE(engine.logs().contains("Yooooooo Change Cloth item index is :3"));

  const double opened = engine.time().now();
  NpcOutfitController& rival = NpcOutfitController::instance.checked();
  // pendingItem is -1 while the rival has chosen nothing. Its choice comes within 1.5 s of the
  // panel opening, well before the player's 4 s run out.
  ASSERT_TRUE(engine.runUntil([&] { return rival.pendingItem >= 0; }, 1.6));
  EXPECT_LE(engine.time().now() - opened, 1.5 + 1.0 / 60);

  // Walking at 1 while the bar runs; nothing tapped for 4 s.
  ASSERT_TRUE(engine.runUntil([&] { return !onPlatform(); }, 4.2));
  EXPECT_NEAR(engine.time().now() - opened, 4.0, 2.0 / 60);
  EXPECT_EQ(player().movementSpeed, 3.f);
  EXPECT_EQ(npc().movementSpeed, 3.f);
  EXPECT_FLOAT_EQ(player().animator->getFloat("time"), 1.1f);
  CharacterOutfitManager& outfit = CharacterOutfitManager::instance.checked();
  ASSERT_EQ(outfit.numberScore.size(), 1u);
  // A grade scores one less than its name: THREE, SIX and NINE give 2, 5 and 8. The option is
  // drawn at random, so any of the three is right.
  EXPECT_TRUE(outfit.numberScore[0] == 2 || outfit.numberScore[0] == 5 || outfit.numberScore[0] == 8);
  ASSERT_EQ(rival.numberScore.size(), 1u);
  // The rival's choice has been turned into a score, and the pending slot is empty again.
  EXPECT_EQ(rival.pendingItem, -1);
}

TEST_F(RunSceneTest, TappedOptionIsTheOneAppliedAndNoOptionIsDrawn) {
  start({0, 1});
  toRun();
  ASSERT_TRUE(engine.runUntil([&] { return onPlatform(); }, 30));
  CombineUiController& panel = picker();
  ASSERT_EQ(panel.options.size(), 3u);
  // Two options are tapped in turn. The second replaces the first, so only its apply button may be
  // showing.
  ASSERT_TRUE(engine.click(*panel.options[0]->gameObject().getComponent<eng::Button>()));
  ASSERT_TRUE(engine.click(*panel.options[2]->gameObject().getComponent<eng::Button>()));
  EXPECT_TRUE(player().isPickThisItem);
  EXPECT_TRUE(panel.btnApplys[2]->gameObject().activeSelf());
  EXPECT_FALSE(panel.btnApplys[0]->gameObject().activeSelf());
  ASSERT_TRUE(engine.click(*panel.btnApplys[2]));
  EXPECT_FALSE(onPlatform());
  EXPECT_EQ(player().movementSpeed, 3.f);
  CharacterOutfitManager& outfit = CharacterOutfitManager::instance.checked();
  // Option 2 carries the grade NINE, which scores 8.
  EXPECT_EQ(outfit.numberScore, std::vector<int>{8});
  // One apply step only: the panel's bar is stopped and nothing more is scored.
  engine.advance(5);
  EXPECT_TRUE(onPlatform()) << "the second platform is open";
  // The 5 s are longer than the first panel's 4 s bar. Had that bar kept running, it would have
  // applied a second item by now.
  EXPECT_EQ(outfit.numberScore.size(), 1u);
}

TEST_F(RunSceneTest, FinishFiresOnceStopsBothAndStartsTheShowWithTheRival) {
  start({5});
  toRun();
  // isWalking is also false before the run, so the run must have started as well. The finish
  // trigger can no longer be found by its tag once it has fired.
  ASSERT_TRUE(engine.runUntil([&] { return !Character::isWalking && player().isRunStarted && !onPlatform() &&
                                    FinishPlatformController::instance &&
                                    engine.findWithTag("Finish") == nullptr; }, 30));
  int finishes = 0;
  for (const auto& line : engine.logs().lines()) finishes += line.text == "yoooo finish ";
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(player().animator->getBool("final_idle"));
  EXPECT_TRUE(npc().animator->getBool("final_idle"));
  EXPECT_FALSE(ui().conceptLevelUi->activeSelf()) << "the banner closed before the finish";
  const float stopAt = z(player());
  engine.advance(2);
  EXPECT_EQ(z(player()), stopAt);
  EXPECT_EQ(FinishPlatformController::instance->currentShowIndex, 0);
  EXPECT_TRUE(npc().objShowStar->activeSelf());
}

TEST_F(RunSceneTest, RouletteOfOneNameShowsItTenTimesWithTenTicksAndStartsTheRunOnce) {
  // The fakes go in before the scene starts, so that they also catch the ticks of the roulette.
  auto fakes = sdk::testing::installFakes(engine);
  start({0}, {THREE, SIX, NINE}, "Zoe");
  int starts = 0;
  ASSERT_TRUE(engine.runUntil([&] { return runStarted(); }, 10));
  for (int i = 0; i < 30; ++i) {
    engine.frames(1);
    // Adds one for each frame on which the run is on. A sum of 30 means the flag never dropped
    // during those frames.
    starts += player().isRunStarted;
  }
  // With a single name in the pool the label cannot show how often it was drawn, so the ticks are
  // counted instead.
  EXPECT_EQ(fakes.haptics.emphasisCount(), 10);
  for (const auto& [amplitude, frequency] : fakes.haptics.emphases()) {
    EXPECT_FLOAT_EQ(amplitude, 0.85f);
    EXPECT_FLOAT_EQ(frequency, 0.05f);
  }
  EXPECT_EQ(npc().textName->text, "Zoe");
  EXPECT_EQ(npc().textNameStar->text, "Zoe");
  EXPECT_EQ(starts, 30);
}

TEST_F(RunSceneTest, VibrationOffMeansNoTicksAndAQuietKnockBack) {
  auto fakes = sdk::testing::installFakes(engine);
  // The setting is inverted: 1 turns vibration off.
  engine.settings().setInt("Vibrate", 1);
  start({0});
  toRun();
  EXPECT_EQ(fakes.haptics.emphasisCount(), 0);
  // The flag is set by hand, as no finisher runs here. kicked() has to clear it even when
  // vibration is off.
  player().kickNpc = true;
  npc().kicked();
  EXPECT_EQ(fakes.haptics.emphasisCount(), 0);
  EXPECT_FALSE(player().kickNpc);
}

TEST_F(RunSceneTest, KnockBackSlidesTheRivalToMinusTenInOneSecond) {
  auto fakes = sdk::testing::installFakes(engine);
  start({0});
  // The rival starts from x = 3 to show that -10 is a fixed place to end at and not a distance to
  // slide.
  npc().transform().setPosition({3, 0, z(npc())});
  player().kickNpc = true;
  npc().kicked();
  EXPECT_FALSE(player().kickNpc);
  EXPECT_TRUE(npc().animator->getBool("get_kick"));
  EXPECT_EQ(fakes.haptics.emphasisCount(), 1);
  engine.advance(0.5);
  EXPECT_GT(npc().transform().position().x, -10.f);
  EXPECT_LT(npc().transform().position().x, 3.f);
  // 0.5 + 0.55 s is just past the one second the slide takes.
  engine.advance(0.55);
  EXPECT_NEAR(npc().transform().position().x, -10.f, 1e-4);
}

TEST_F(RunSceneTest, PlayerNameShowsItsMarkupAsWritten) {
  // Stored before start(), because the labels are filled while the scene starts.
  PlayerData::Name("<b>Ann</b>");
  start({0});
  EXPECT_EQ(player().characterName, "<b>Ann</b>");
  for (eng::Text* label : {&*player().textName, &*player().textNameStar}) {
    // Stripping removes working markup. The tags survive it, so the label holds them as plain
    // characters and will not turn the name bold.
    EXPECT_EQ(eng::stripRichText(label->text), "<b>Ann</b>");
  }
  int shown = 0;
  for (const auto& line : engine.logs().lines()) shown += line.text == "Name Show <b>Ann</b>";
  EXPECT_EQ(shown, 2);
}

TEST_F(RunSceneTest, PoseOutsideZeroAndOneSetsNoTrigger) {
  start({0});
  for (Character* c : {static_cast<Character*>(&player()), static_cast<Character*>(&npc())}) {
    // The two counts are summed, so a trigger of either pose would show.
    const int before = c->animator->triggerCount("PoseOne") + c->animator->triggerCount("PoseTwo");
    if (c == &player()) player().SetRandomPoseFinish(2);
    else npc().SetRandomPoseFinish(2);
    EXPECT_EQ(c->animator->triggerCount("PoseOne") + c->animator->triggerCount("PoseTwo"), before);
  }
  // The valid value 1 shows that the check above did not pass merely because the method never sets
  // a trigger.
  player().SetRandomPoseFinish(1);
  EXPECT_EQ(player().animator->triggerCount("PoseTwo"), 1);
}

// Finishers from the equipped emoji id, tried right after the finish (the show decides later).
class FinisherTest : public RunSceneTest {
protected:
  void toFinish(int finisher) {
    // The equipped finisher must be stored before start() for the player to come up with it.
    engine.settings().setInt("User_Data_UsedEmoji", finisher);
    // With no platforms in the level, the walk leads straight to the finish.
    start({});
    toRun();
    ASSERT_TRUE(engine.runUntil([&] { return engine.findWithTag("Finish") == nullptr; }, 10));
    engine.frames(20);  // into the final idle
  }
};

TEST_F(FinisherTest, HammerAttacksWhereItStandsOnTheFirstFrame) {
  toFinish(4);
  ASSERT_EQ(player().idAnimFinish, 4);
  const eng::Vec3 at = player().transform().position();
  player().kick();
  engine.frames(1);
  // The hammer attacks without walking up: it is out after one frame, the walk trigger was never
  // set and the position has not changed.
  EXPECT_TRUE(player().hammer->activeSelf());
  EXPECT_GE(player().animator->triggerCount("HammerAttack"), 1);
  EXPECT_EQ(player().animator->triggerCount("walkToOpponent"), 0);
  EXPECT_EQ(player().transform().position(), at);
  // The player is turned sideways for the attack; 270 degrees is the same heading as -90.
  EXPECT_NEAR(player().transform().localEulerAngles().y, 270.f, 1e-3);
  // The attack's hit event knocks the rival away and ends the attack.
  ASSERT_TRUE(engine.runUntil([&] { return !player().kickNpc; }, 2));
  EXPECT_TRUE(npc().animator->getBool("get_kick"));
  EXPECT_FALSE(npc().emojiPoint->activeSelf());
  // The turn is undone 2 s after the last attacking frame.
  engine.advance(2.1);
  EXPECT_NEAR(player().transform().localEulerAngles().y, 0.f, 1e-3);
}

TEST_F(FinisherTest, MagicWalksUpToOneAndAHalfUnitsFromFourAway) {
  toFinish(2);
  eng::Vec3 rival = npc().transform().position();
  // The rival is placed exactly 4 units away along x and level in z, so the time to close the gap
  // can be worked out.
  rival.x = player().transform().position().x - 4.f;
  rival.z = player().transform().position().z;
  npc().transform().setPosition(rival);
  player().kick();
  const double kicked = engine.time().now();
  ASSERT_TRUE(engine.runUntil([&] { return player().animator->triggerCount("MagicAttack") > 0; }, 2));
  // The gap shrinks in proportion to itself at a rate of 2 a second, so going from 4 to 1.5 takes
  // ln(4 / 1.5) / 2, about 0.49 s.
  EXPECT_NEAR(engine.time().now() - kicked, std::log(4.0 / 1.5) / 2.0, 2.0 / 60);
  const eng::Vec3 gap = npc().transform().position() - player().transform().position();
  EXPECT_LE(gap.length(), 1.5f);
  // Close to 1.5 one frame takes about 1.5 * 2 / 60 = 0.05 off the gap, so the stop cannot lie far
  // inside the limit.
  EXPECT_GT(gap.length(), 1.3f);
  // The walk trigger is set again while walking, and 0.49 s is about 29 frames.
  EXPECT_GT(player().animator->triggerCount("walkToOpponent"), 20);
}

TEST_F(FinisherTest, UnknownFinisherFallsBackToTheFirstAndTheCompleteScreenStillComes) {
  toFinish(9);
  EXPECT_EQ(player().idAnimFinish, 0);
  EXPECT_TRUE(engine.logs().containsPart("finishers have no index 9"));
  player().kick();
  // The fallback finisher must not hold up the flow: the complete screen still has to come in
  // about 3 s.
  ASSERT_TRUE(engine.runUntil([&] { return ui().completedLevelUi->activeSelf(); }, 3.1));
}

class RunDecisionTest : public RunSceneTest {
protected:
  // Runs a level of one glasses platform and lets the bar run out; then fixes the rival's score.
  void toDecision(int rivalScore) {
    // All three options have the same grade, so whichever one the time-out draws, the player ends
    // up with 4.
    start({5}, {FIVE, FIVE, FIVE});
    toRun();
    // Waits until the player's only item is scored and the panel is closed, but stops before the
    // finish, while the rival's score can still be replaced.
    ASSERT_TRUE(engine.runUntil([&] { return engine.findWithTag("finishConcept") != nullptr && !onPlatform() &&
                                      CharacterOutfitManager::instance->numberScore.size() == 1; }, 30));
    NpcOutfitController& rival = NpcOutfitController::instance.checked();
    // List, total and pending item are set together. A leftover pending item could still be
    // scored, and the total would no longer match the list.
    rival.numberScore = {rivalScore};
    rival.totalScore = rivalScore;
    rival.pendingItem = -1;
    // Show index 2 is the moment of the decision; the delays in the tests below count from here.
    ASSERT_TRUE(engine.runUntil([&] { return FinishPlatformController::instance->currentShowIndex == 2; }, 30));
    decidedAt = engine.time().now();
  }
  double decidedAt = 0;
};

TEST_F(RunDecisionTest, TieGoesToThePlayerAndTheCompleteScreenComesThreeSecondsAfterTheKick) {
  toDecision(4);  // the player's 4 against 4
  // Losses stored before the start would bring the suggestion offer instead of tap-to-play.
  PlayerData::NumberLose(2);
  // The blow may already have landed by the frame on which the decision is seen, so either state
  // is accepted.
  EXPECT_TRUE(player().kickNpc || npc().animator->getBool("get_kick"));
  EXPECT_FALSE(ui().completedLevelUi->activeSelf());
  ASSERT_TRUE(engine.runUntil([&] { return ui().completedLevelUi->activeSelf(); }, 4));
  EXPECT_NEAR(engine.time().now() - decidedAt, 3.0, 2.0 / 60);
  // A win resets the two losses stored above.
  EXPECT_EQ(PlayerData::NumberLose(), 0);
  EXPECT_TRUE(engine.logs().contains("conceptLevelUi: "));
  EXPECT_FALSE(ui().looseLevelUi->activeSelf());
  // The player's own score becomes the level's stars.
  EXPECT_EQ(PlayerData::levelStarValue, 4);
  // The finisher walked up, struck and the rival slid off to x = -10.
  EXPECT_FALSE(player().kickNpc);
  EXPECT_TRUE(npc().animator->getBool("get_kick"));
  EXPECT_NEAR(npc().transform().position().x, -10.f, 1e-3);
  EXPECT_FALSE(npc().emojiPoint->activeSelf());
}

TEST_F(RunDecisionTest, OneBelowTheRivalLosesAndTheFailedPanelComesTwoSecondsLater) {
  // Set before the start, unlike the two losses in the test above: with one loss the scene still
  // opens on tap-to-play.
  PlayerData::NumberLose(1);
  toDecision(5);
  EXPECT_FALSE(player().kickNpc);
  ASSERT_TRUE(engine.runUntil([&] { return ui().looseLevelUi->activeSelf(); }, 3));
  EXPECT_NEAR(engine.time().now() - decidedAt, 2.0, 2.0 / 60);
  // The loss is added to the one already stored: 1 becomes 2.
  EXPECT_EQ(PlayerData::NumberLose(), 2);
  EXPECT_FALSE(ui().completedLevelUi->activeSelf());
  // This takes the clock to 4 s after the decision, past the 3 s at which a win would have brought
  // up the complete screen.
  engine.advance(2);
  EXPECT_FALSE(ui().completedLevelUi->activeSelf());
}

}  // namespace
