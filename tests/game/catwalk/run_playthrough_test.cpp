// One scripted level on the real GamePlay scene and the real levels, drawn headless: the player
// taps the best-graded option on every platform; the run goes from tap-to-play through the
// grading show to the winner decision and its screen. Frames mid-platform and during the show
// are written to $CATWALK_SHOTS (or the test temp folder) for looking at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "catwalk/characters/character_manager.hpp"
#include "catwalk/characters/npc_controller.hpp"
#include "catwalk/finish/finish_platform_controller.hpp"
#include "catwalk/level/game_manager.hpp"
#include "catwalk/level/level_manager.hpp"
#include "catwalk/outfits/character_outfit_manager.hpp"
#include "catwalk/outfits/npc_outfit_controller.hpp"
#include "catwalk/picker/combine_ui_controller.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "engine/render/renderer.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "engine/ui/button.hpp"
#include "scenes/gameplay/gameplay_scene.hpp"
#include "scenes/registry.hpp"

namespace {

// Plays a whole level with simulated taps and compares each stage of the run with what the level
// data predicts. The fixture opens a headless window, syncs the engine's screen to it and
// registers the scenes, so the test can load GamePlay by name. The test then works through the
// instances that scene provides: grades come from LevelManager, taps go through the picker, and
// the collected grades must reappear in CharacterOutfitManager. After the last platform it follows
// the grading show by its turn index and derives the expected result screen from the two scores.
class PlaythroughTest : public ::testing::Test {
protected:
  PlaythroughTest() {
    platform = eng::testing::headlessWindow();
    engine = std::make_unique<eng::testing::TestEngine>();
    platform->syncScreen(*engine);
    scenes::registerAll(engine->scenes());
  }
  // The engine goes before the window, the reverse of the order in which they were made.
  ~PlaythroughTest() override {
    engine.reset();
    platform.reset();
  }
  // Drawn only for the pictures: the run itself needs no drawing.
  void shot(const std::string& name) { EXPECT_EQ(eng::testing::screenshot(*platform, name), ""); }

  std::unique_ptr<eng::SdlPlatform> platform;
  std::unique_ptr<eng::testing::TestEngine> engine;
};

TEST_F(PlaythroughTest, BestOptionsEveryPlatformThroughTheShowToTheDecision) {
  engine->scenes().load(scenes::kGamePlaySceneName);
  engine->frames(1);
  // Stops the test when loading failed, because the lines below dereference the instance.
  ASSERT_TRUE(LevelManager::instance) << "the GamePlay scene did not start";
  ASSERT_EQ(engine->logs().count(eng::LogLevel::Exception), 0);
  const LevelManager& level = *LevelManager::instance;
  const std::vector<int> kinds = level.getCurrentLevelData().items;
  ASSERT_FALSE(kinds.empty());
  shot("gameplay_start");

  UiManager& ui = *UiManager::instance;
  auto& picker = *ui.combiSelectorUi->getComponent<CombineUiController>();
  CharacterManager& player = *CharacterManager::instance;
  std::vector<int> best;
  for (std::size_t platform = 0; platform < kinds.size(); ++platform) {
    ASSERT_TRUE(engine->runUntil([&] { return ui.combiSelectorUi->activeSelf(); }, 30)) << "platform " << platform;
    const int kind = kinds[platform];
    EXPECT_EQ(player.currentAvatarIndex, kind);
    int option = 0;
    // The strict comparison keeps the lowest index on a tie: grades 2, 5, 8 pick option 2, while
    // 5, 8, 8 pick option 1.
    for (int k = 1; k < 3; ++k) {
      if (level.GetPointItem(kind, k) > level.GetPointItem(kind, option)) option = k;
    }
    best.push_back(level.GetPointItem(kind, option));
    engine->advance(0.5);
    ASSERT_TRUE(engine->click(*picker.options[std::size_t(option)]->gameObject().getComponent<eng::Button>()));
    if (platform == 0) {
      engine->advance(0.3);
      shot("gameplay_mid_platform");
    }
    ASSERT_TRUE(engine->click(*picker.btnApplys[std::size_t(option)]));
    // Applying must close the picker at once; if it stayed open, the wait at the top of the loop
    // would end immediately on the old platform.
    EXPECT_FALSE(ui.combiSelectorUi->activeSelf());
  }
  EXPECT_EQ(CharacterOutfitManager::instance->numberScore, best);

  // The wait ends once no object tagged Finish can be found, which the test takes as the run
  // having reached its end.
  ASSERT_TRUE(engine->runUntil([&] { return engine->findWithTag("Finish") == nullptr; }, 30));
  FinishPlatformController& show = *FinishPlatformController::instance;
  engine->advance(2.8);
  shot("gameplay_grading_rival");
  ASSERT_TRUE(engine->runUntil([&] { return show.currentShowIndex == 1; }, 6));
  engine->advance(2.8);
  shot("gameplay_grading_player");
  ASSERT_TRUE(engine->runUntil([&] { return show.currentShowIndex == 2; }, 6));

  const int p = CharacterOutfitManager::instance->getScorevalue();
  const int n = NpcOutfitController::instance->getOutfitScore();
  // A tie counts as a win for the player, so 16 against 16 expects the completed screen.
  eng::GameObject& expected = p >= n ? *ui.completedLevelUi : *ui.looseLevelUi;
  engine->advance(1.5);
  shot("gameplay_decision");
  ASSERT_TRUE(engine->runUntil([&] { return expected.activeSelf(); }, 4)) << "player " << p << " rival " << n;
  shot("gameplay_result");
  EXPECT_EQ(engine->logs().count(eng::LogLevel::Exception), 0);
  // The count above gives just a number, so this adds the text of each exception to the failure.
  for (const auto& line : engine->logs().lines()) {
    if (line.level == eng::LogLevel::Exception) ADD_FAILURE() << line.text;
  }
}

}  // namespace
