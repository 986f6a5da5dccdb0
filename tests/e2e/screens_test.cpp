// Every screen drawn headless with the house banner up, for looking at: the home screen,
// tap-to-play, the concept banner, a mid platform with the picker open, the grading show, the
// result screens, the suggestion offer with its house video and the ad message, the shop, the
// settings and the ladder. Written to $CATWALK_SHOTS (or the test temp folder).
#include "tests/e2e/e2e_fixture.hpp"

#include "engine/ui/canvas.hpp"
#include "services/ads/tev_ad_bridge.hpp"

namespace {

class Screens : public e2e::Playthrough {
protected:
  Screens() : Playthrough(1234, e2e::AdsSdk::HouseAds) { attachWindow(); }
  sdk::ads::HouseAdOverlay& overlay() { return static_cast<sdk::ads::HouseAdOverlay&>(houseAds->presenter()); }
  // Every button that takes taps lies above the banner's band.
  void expectButtonsClearOfTheBanner(const std::string& screen) {
    const int band = engine->subsystem<eng::Screen>().reservedBottom();
    ASSERT_GT(band, 0) << "no banner on " << screen;
    for (eng::Button* b : engine->findObjectsOfType<eng::Button>()) {
      if (!b->gameObject().activeInHierarchy() || b == overlay().bannerButton(houseAds->shownBanners().at(0))) continue;
      auto* rect = dynamic_cast<eng::RectTransform*>(&b->transform());
      if (!rect) continue;
      EXPECT_GE(eng::screenRectOf(*rect).y, float(band) - 0.5f) << screen << ": " << b->gameObject().name;
    }
  }
};

TEST_F(Screens, AWonLevelFromTheHomeScreenToTheCompleteScreen) {
  bootToHome();
  dismissOfflineNotice();
  shot("01_home");
  expectButtonsClearOfTheBanner("home");
  ASSERT_TRUE(engine->click(homePlayButton()));
  engine->frames(2);
  shot("02_loading", false);
  ASSERT_TRUE(runUntil([&] { return sceneStarted("GamePlay") && UiManager::instance; }, 5));
  engine->frames(20);
  shot("03_tap_to_play");
  ASSERT_TRUE(engine->click(tapArea()));
  ASSERT_TRUE(runUntil([&] { return ui().conceptLevelUi->activeSelf(); }, 10));
  engine->advance(1.8);
  shot("04_concept_banner");
  playPlatforms(e2e::Pick::Best, e2e::Pick::Worst, [&](std::size_t p) {
    if (p == 1) shot("05_picker_open");
  });
  ASSERT_TRUE(runUntil([&] { return engine->findWithTag("Finish") == nullptr; }, 30));
  engine->advance(2.8);
  shot("06_grading_rival");
  ASSERT_TRUE(runUntil([&] { return FinishPlatformController::instance->currentShowIndex == 1; }, 6));
  engine->advance(2.8);
  shot("07_grading_player");
  ASSERT_TRUE(toResult());
  engine->advance(0.5);
  shot("08_level_complete");
  expectButtonsClearOfTheBanner("level complete");
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(Screens, ALostLevelAndTheSuggestionOfferWithTheAdMessage) {
  bootToHome();
  playFromHome();
  ASSERT_TRUE(engine->click(tapArea()));
  playPlatforms(e2e::Pick::Worst, e2e::Pick::Best);
  ASSERT_TRUE(toResult());
  engine->advance(3.5);  // No thanks has come up
  shot("09_level_failed");
  expectButtonsClearOfTheBanner("level failed");

  PlayerData::NumberLose(2);
  engine->scenes().load("GamePlay");
  ASSERT_TRUE(runUntil([&] { return sceneStarted("GamePlay") && UiManager::instance; }, 5));
  engine->advance(5.5);  // the hint has typed out
  shot("10_suggestion_offer");
  expectButtonsClearOfTheBanner("suggestion offer");
  ASSERT_TRUE(engine->click(button(*ui().tutorial, "UseCollection")));
  engine->frames(2);
  engine->advance(1);
  shot("11_house_rewarded_ad");
  ASSERT_TRUE(engine->click(*overlay().closeButton()));  // before the reward: refused
  engine->frames(3);
  shot("11b_no_ad_message");
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(Screens, SuggestionModeMarksTheBestOptionAndPointsAtIt) {
  bootToHome();
  playFromHome();
  PlayerData::isTutorial = true;  // as the offer's reward leaves it
  ASSERT_TRUE(engine->click(tapArea()));
  ASSERT_TRUE(ui().avatarTutorial->activeSelf());
  ASSERT_TRUE(runUntil([&] { return pickerOpen(); }, 30));
  engine->advance(1.6);  // the pointer's delay and move
  shot("12_suggestion_mode");
  const int kind = LevelManager::instance->getCurrentLevelData().items[0];
  EXPECT_EQ(ui().suggestIndex, optionOf(kind, true));
  EXPECT_TRUE(picker().imgSuggesCollection[std::size_t(ui().suggestIndex)]->gameObject().activeSelf());
}

}  // namespace

namespace {

TEST_F(Screens, AfterNoThanksTheMainMenuAsksForATap) {
  bootToHome();
  PlayerData::NumberLose(2);
  playFromHome();
  ASSERT_TRUE(engine->click(button(*ui().tutorial, "NoThanks")));
  engine->frames(2);
  shot("13_main_menu_after_no_thanks");
}

}  // namespace

namespace {

TEST_F(Screens, TheShopTheSettingsAndTheLadderWithTheBanner) {
  bootToHome();
  dismissOfflineNotice();
  auto& home = *engine->findObjectOfType<UiHomeManager>();
  ASSERT_TRUE(engine->click(*home.btnSetting));
  engine->advance(0.5);
  shot("14_settings");
  expectButtonsClearOfTheBanner("settings");
  ASSERT_TRUE(engine->click(*home.btnExitSetting));
  ASSERT_TRUE(engine->click(*home.btnShop));
  ASSERT_TRUE(runUntil([&] { return sceneStarted("MainShop"); }, 3));
  engine->advance(1);
  shot("15_shop");
  expectButtonsClearOfTheBanner("shop");
  engine->scenes().load("AchievementRanking");
  ASSERT_TRUE(runUntil([&] { return sceneStarted("AchievementRanking"); }, 3));
  engine->advance(1);
  shot("16_ladder");
  expectButtonsClearOfTheBanner("ladder");
  EXPECT_EQ(exceptions(), 0);
}

}  // namespace
