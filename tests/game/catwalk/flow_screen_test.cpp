// The gameplay screen flow on the real GamePlay scene with small levels: what the scene starts
// with by losses in a row, the suggestion on a platform, the next level, the banner's drop-in, the
// typed hint, the coin label's subscription and the level-end operations the scene wires in.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "catwalk/level/game_manager.hpp"
#include "catwalk/level/level_manager.hpp"
#include "catwalk/picker/combine_ui_controller.hpp"
#include "catwalk/ui/move_text_controller.hpp"
#include "catwalk/ui/set_tutorial.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "core/coin_manager.hpp"
#include "core/player_data.hpp"
#include "core/remote_config.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/ui/canvas.hpp"
#include "scenes/gameplay/gameplay_scene.hpp"
#include "tests/game/catwalk/run_levels.hpp"

using eng::testing::TestEngine;

namespace {

// Keeps only a reference to the engine, so the engine must be declared first and outlive it. Call
// start() before ui() or playing(), since both go through instances that the loaded scene creates.
class FlowScene {
public:
  explicit FlowScene(TestEngine& engine) : engine_(engine) {}

  // Returns void because the ASSERT macros leave the function with a plain return. A failed ASSERT
  // therefore ends start() but not the calling test.
  void start(std::vector<Cards> levels) {
    auto content = std::make_shared<scenes::GamePlayContent>();
    content->levels = std::move(levels);
    eng::LoadReport report;
    content->shop = DataShopSkinScriptable::LoadFromAssets(report);
    content->names = DataMapScriptable::LoadFromAssets(report);
    ASSERT_TRUE(report.ok()) << report.text();
    // The lambda holds its own share of the content, so the levels stay alive after start()
    // returns and the scene can be built again on a reload.
    engine_.scenes().registerScene(scenes::kGamePlayBuildIndex, scenes::kGamePlaySceneName,
                                   [content](eng::SceneBuilder& b) { scenes::buildGamePlayFrom(b, content); });
    engine_.scenes().load(scenes::kGamePlaySceneName);
    // The load takes effect with the next frame, so the check for the UI manager has to come after
    // it.
    engine_.frames(1);
    ASSERT_TRUE(UiManager::instance);
  }
  void start() { start({runtest::makeLevel({3, 0, 1})}); }

  UiManager& ui() { return UiManager::instance.checked(); }
  bool playing() { return GameManager::instance->currentGameState == GameManager::play; }

private:
  TestEngine& engine_;
};

// The cast is unchecked: pass only objects whose transform is a RectTransform.
eng::Vec2 anchored(eng::GameObject& o) { return static_cast<eng::RectTransform&>(o.transform()).anchoredPosition; }

TEST(FlowStart, TapToPlayBelowTheLossThresholdAndTheSuggestionOfferFromIt) {
  struct Case {
    int threshold;  // 0: the scene's own tuning (2)
    int lost;
    bool offer;
  };
  // The offer appears once the losses reach the threshold, equality included. With the scene's own
  // 2, one loss still shows tap-to-play and two show the offer; with 3, two losses are not enough.
  for (Case c : {Case{0, 0, false}, Case{0, 1, false}, Case{0, 2, true}, Case{0, 7, true}, Case{3, 2, false},
                 Case{3, 3, true}}) {
    SCOPED_TRACE("threshold " + std::to_string(c.threshold) + ", lost " + std::to_string(c.lost));
    TestEngine engine;
    if (c.threshold > 0) {
      // A tuning record already loaded keeps its place; the scene's own copy gives way.
      auto& tuning = engine.createObject("Tuning");
      tuning.addComponent<RemoteConfig>().numberLoseShowSuggest = c.threshold;
      // Without this the record would be destroyed when the scene loads, and the scene's own
      // threshold would apply.
      engine.dontDestroyOnLoad(tuning);
    }
    // Stored before the scene loads, because the choice between the two screens is made as the
    // scene starts.
    PlayerData::NumberLose(c.lost);
    FlowScene scene(engine);
    scene.start();
    EXPECT_EQ(scene.ui().tutorial->activeSelf(), c.offer);
    EXPECT_EQ(scene.ui().tapToPlay->activeSelf(), !c.offer);
    EXPECT_TRUE(scene.ui().mainMenuUi->activeSelf());
    // Long enough for the tap-to-play countdown to finish, while the offer must still be waiting
    // for the player.
    engine.advance(1.6);
    EXPECT_EQ(scene.playing(), !c.offer) << "only tap-to-play counts down";
  }
}

TEST(FlowSuggestion, TheFirstBestGradeIsMarkedAndThePointerGoesThereAndBack) {
  struct Case {
    std::vector<ItemPoint> grades;
    int suggested;
  };
  // Ties go to the lowest index: FIVE, NINE, NINE marks 1, and three equal grades mark 0. ONE,
  // SIX, EIGHT puts the best last, so a search that stopped early would fail.
  for (const Case& c : {Case{{FIVE, NINE, NINE}, 1}, Case{{TEN, TWO, TEN}, 0}, Case{{ONE, SIX, EIGHT}, 2},
                        Case{{FOUR, FOUR, FOUR}, 0}}) {
    SCOPED_TRACE(c.suggested);
    TestEngine engine;
    FlowScene scene(engine);
    scene.start({runtest::makeLevel({3}, c.grades)});
    UiManager& ui = scene.ui();
    auto& picker = *ui.combiSelectorUi->getComponent<CombineUiController>();
    SetTutorial& pointer = *ui.setTutorial;
    // Suggestion mode must be on before the selector opens, since with it off the pointer does not
    // move, as the end of this test shows.
    PlayerData::isTutorial = true;
    ui.avatarTutorial->setActive(true);
    // Taken before the selector opens, to have the resting place for the later comparisons.
    const eng::Vec3 home = SetTutorial::placeOf(pointer.transform());

    ui.enableCombiSelectorUi(3);
    EXPECT_EQ(ui.optionPoints, (std::vector<int>{c.grades[0], c.grades[1], c.grades[2]}));
    EXPECT_EQ(ui.suggestIndex, c.suggested);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(picker.imgSuggesCollection[std::size_t(k)]->gameObject().activeSelf(), k == c.suggested);
    // After the 1 s delay and the 0.5 s move the pointer sits on the marked option.
    engine.advance(0.9);
    EXPECT_LT((SetTutorial::placeOf(pointer.transform()) - home).length(), 1e-3f);
    engine.advance(0.7);
    const eng::Vec3 target = SetTutorial::placeOf(pointer.item[std::size_t(c.suggested)]->transform());
    EXPECT_LT((SetTutorial::placeOf(pointer.transform()) - target).length(), 1e-3f);

    ui.disableCombiSelectorUi();
    EXPECT_FALSE(ui.combiSelectorUi->activeSelf());
    // The way back is given the same 1.6 s.
    engine.advance(1.6);
    EXPECT_LT((SetTutorial::placeOf(pointer.transform()) - home).length(), 1e-3f);

    // Outside suggestion mode the last suggestion is kept and the pointer stays.
    PlayerData::isTutorial = false;
    ui.enableCombiSelectorUi(3);
    EXPECT_EQ(ui.suggestIndex, c.suggested);
    engine.advance(1.6);
    EXPECT_LT((SetTutorial::placeOf(pointer.transform()) - home).length(), 1e-3f);
  }
}

TEST(FlowNextLevel, AdvancesWhileBelowTheLevelCountElseStartsOverAndReloadsTheScene) {
  struct Case {
    int stored, next;
  };
  // There are three levels, and the stored number is compared before it is raised: 2 is below 3
  // and becomes 3, and only a stored 3 or more goes back to 0. So the stored number can equal the
  // level count for one round.
  for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 0}, Case{9, 0}}) {
    SCOPED_TRACE(c.stored);
    TestEngine engine;
    FlowScene scene(engine);
    scene.start({runtest::makeLevel({3}), runtest::makeLevel({0}), runtest::makeLevel({1})});
    // Written after the scene has started, so the first load is the same in all cases and only
    // nextLevel() sees the number.
    PlayerData::Level(c.stored);
    const int loads = engine.scenes().loadCount();
    scene.ui().nextLevel();
    EXPECT_EQ(PlayerData::Level(), c.next);
    // nextLevel() stores the new number at once, but the reload needs a frame to happen.
    engine.frames(1);
    EXPECT_EQ(engine.scenes().loadCount(), loads + 1);
    EXPECT_EQ(engine.scenes().activeBuildIndex(), scenes::kGamePlayBuildIndex);
  }
}

TEST(FlowBanner, DropsInFromTheTopEdgeAfterOneSecondOverHalfASecond) {
  TestEngine engine;
  FlowScene scene(engine);
  scene.start();
  eng::GameObject& banner = *scene.ui().conceptLevelUi;
  // The authored position is where the drop must end, so it is read before EnableConceptUi() moves
  // the banner to the top edge.
  const eng::Vec2 authored = anchored(banner);
  ASSERT_LT(authored.y, -100.f) << "authored below the top edge";
  scene.ui().EnableConceptUi();
  EXPECT_EQ(anchored(banner).x, 0.f);
  EXPECT_EQ(anchored(banner).y, 0.f);
  // The three checks fall at 0.95 s, still in the delay, at 1.25 s, midway through the move, and
  // at 1.55 s, just after its end. Only y returns to its authored value; x is set to 0 and stays
  // there.
  engine.advance(0.95);
  EXPECT_EQ(anchored(banner).y, 0.f);
  engine.advance(0.3);
  EXPECT_LT(anchored(banner).y, 0.f);
  EXPECT_GT(anchored(banner).y, authored.y);
  engine.advance(0.3);
  EXPECT_FLOAT_EQ(anchored(banner).y, authored.y);
  EXPECT_EQ(anchored(banner).x, 0.f);
}

TEST(FlowHint, TheOffersHintTypesOutOverFiveSeconds) {
  TestEngine engine;
  // Two losses reach the scene's threshold, so the offer with its hint is the screen that opens.
  PlayerData::NumberLose(2);
  FlowScene scene(engine);
  scene.start();
  auto* typing = scene.ui().tutorial->getComponentInChildren<MoveTextController>();
  ASSERT_NE(typing, nullptr);
  const std::string full = MoveTextController::kHint;
  engine.advance(2.5);
  const std::string half = typing->_text->text;
  // Loose bounds on purpose: at half time the text must be partly typed, without fixing the exact
  // number of letters. The rfind call with position 0 then tests that it is a prefix of the full
  // hint.
  EXPECT_GT(half.size(), full.size() / 3);
  EXPECT_LT(half.size(), full.size());
  EXPECT_EQ(full.rfind(half, 0), 0u) << "typed in reading order";
  engine.advance(2.6);
  EXPECT_EQ(typing->_text->text, full);
}

TEST(FlowCoins, TheLabelShowsTheBalanceAndListensOnlyWhileEnabled) {
  TestEngine engine;
  // Set before the scene starts, so the label's first text comes from the stored balance and not
  // from a change event.
  engine.settings().setInt("COINS", 120);
  FlowScene scene(engine);
  scene.start();
  UiManager& ui = scene.ui();
  EXPECT_EQ(ui.textCurrency->text, "120");
  CoinManager::Instance()->AddCoins(30, false);
  EXPECT_EQ(ui.textCurrency->text, "150");
  // While the manager is disabled the balance goes from 150 to 155 and the label stays at 150.
  // After it is enabled again, taking 55 shows 100, which proves that the 5 coins were counted
  // although the label missed them.
  ui.setEnabled(false);
  CoinManager::Instance()->AddCoins(5, true);
  EXPECT_EQ(ui.textCurrency->text, "150");
  ui.setEnabled(true);
  CoinManager::Instance()->RemoveCoins(55, false);
  EXPECT_EQ(ui.textCurrency->text, "100");
}

TEST(FlowLevelEnd, HeartPanelAndCoinFlyInRunWhatTheSceneWiredInAndFailWithoutIt) {
  TestEngine engine;
  FlowScene scene(engine);
  scene.start();
  UiManager& ui = scene.ui();
  auto& target = static_cast<eng::RectTransform&>(ui.textCurrency->transform());
  // The scene wires the level-end screens in; without them both calls fail clearly.
  ui.heartPanelShow = nullptr;
  ui.countCoins = nullptr;
  EXPECT_THROW(ui.ShowHeartPanel(), std::logic_error);
  EXPECT_THROW(ui.ShowEffectCurrency(target, 40), std::logic_error);
  int shown = 0;
  std::vector<int> credits;
  // Recorders take the place of the scene's operations. They check that each call arrives exactly
  // once, with the very same transform object and the amount unchanged.
  ui.heartPanelShow = [&] { ++shown; };
  ui.countCoins = [&](eng::RectTransform& at, int amount) {
    EXPECT_EQ(&at, &target);
    credits.push_back(amount);
  };
  ui.ShowHeartPanel();
  ui.ShowEffectCurrency(target, 40);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(credits, std::vector<int>{40});
}

}  // namespace
