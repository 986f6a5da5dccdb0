// Every screen drawn headless with the house banner up, for looking at: the home screen,
// tap-to-play, the concept banner, a mid platform with the picker open, the grading show, the
// result screens, the suggestion offer with its house video and the ad message, the home screen's
// panels, the shop's pages and the ranking ladder. Written to $CATWALK_SHOTS (or the test temp
// folder); the main ones are held to reference pictures.
#include "tests/e2e/e2e_fixture.hpp"

#include "catwalk/characters/npc_controller.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rich_text.hpp"
#include "home/shop/in_game_shop_popup.hpp"
#include "home/shop/shop_ui_manager.hpp"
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
  golden("home");
  expectButtonsClearOfTheBanner("home");
  ASSERT_TRUE(engine->click(homePlayButton()));
  engine->frames(2);
  shot("02_loading", false);
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("GamePlay") && UiManager::instance; }, 5));
  engine->frames(20);
  golden("tap_to_play");
  ASSERT_TRUE(engine->click(tapArea()));
  ASSERT_TRUE(engine->runUntil([&] { return ui().conceptLevelUi->activeSelf(); }, 10));
  engine->advance(1.8);
  shot("04_concept_banner");
  playPlatforms(e2e::Pick::Best, e2e::Pick::Worst, [&](std::size_t p) {
    if (p == 1) golden("picker");
  });
  ASSERT_TRUE(engine->runUntil([&] { return engine->findWithTag("Finish") == nullptr; }, 30));
  engine->advance(2.8);
  golden("grading");
  ASSERT_TRUE(engine->runUntil([&] { return FinishPlatformController::instance->currentShowIndex == 1; }, 6));
  engine->advance(2.8);
  shot("07_grading_player");
  ASSERT_TRUE(toResult());
  engine->advance(1.5);  // the stars have popped in
  golden("complete");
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
  golden("failed");
  expectButtonsClearOfTheBanner("level failed");

  PlayerData::NumberLose(2);
  engine->scenes().load("GamePlay");
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("GamePlay") && UiManager::instance; }, 5));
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
  ASSERT_TRUE(engine->runUntil([&] { return pickerOpen(); }, 30));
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
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainShop"); }, 3));
  engine->advance(1);
  shot("15_shop");
  expectButtonsClearOfTheBanner("shop");
  engine->scenes().load("AchievementRanking");
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("AchievementRanking"); }, 3));
  engine->advance(1);
  shot("16_ladder");
  expectButtonsClearOfTheBanner("ladder");
  EXPECT_EQ(exceptions(), 0);
}

}  // namespace

namespace {

// The rival's name plate over its head: seen on screen through every name of the roulette, then
// the drawn name once the run starts.
TEST_F(Screens, TheRivalsNameRouletteIsOnScreenForItsWholeRunThenItsName) {
  bootToHome();
  playFromHome();
  ASSERT_TRUE(engine->click(tapArea()));
  NpcController& npc = NpcController::instance.checked();
  eng::GameObject& label = npc.textName->gameObject();
  EXPECT_FALSE(label.activeInHierarchy()) << "hidden until the rival's roulette";
  ASSERT_TRUE(engine->runUntil([&] { return npc.isNameShown; }, 10));
  const double started = engine->time().now();
  std::vector<std::string> shown;
  bool tookShot = false;
  std::string broken;  // the first thing the roulette got wrong, and when
  ASSERT_TRUE(engine->runUntil([&] {
    if (CharacterManager::instance->isRunStarted) return true;
    const double at = engine->time().now() - started;
    if (!label.activeInHierarchy()) broken = "the name hid at " + std::to_string(at) + " s";
    if (!npc.baseRd->activeInHierarchy() && !npc.baseMain->activeInHierarchy()) broken = "no base at " + std::to_string(at) + " s";
    if (!broken.empty()) return true;
    if (shown.empty() || shown.back() != npc.textName->text) shown.push_back(npc.textName->text);
    if (!tookShot && at > 1.0) {
      shot("14_rival_name_roulette");
      tookShot = true;
    }
    return false;
  }, 2.5)) << "the run did not start";
  ASSERT_EQ(broken, "");
  EXPECT_NEAR(engine->time().now() - started, 2.2, 0.05);
  EXPECT_GE(shown.size(), 5u) << "names follow each other (a draw may repeat the last)";
  EXPECT_TRUE(label.activeInHierarchy());
  EXPECT_TRUE(npc.baseMain->activeInHierarchy());
  EXPECT_FALSE(npc.baseRd->activeSelf());
  EXPECT_EQ(npc.textName->text, eng::escapeRichText(npc.characterName));
  EXPECT_EQ(exceptions(), 0);
}

}  // namespace

namespace {

// The home screen's no-network notice and settings panel, the shop's three pages, and the ranking
// ladder, each against its reference picture.
TEST_F(Screens, TheHomePanelsTheShopPagesAndTheLadderMatchTheirPictures) {
  // A probe nothing answers: the home screen finds itself offline.
  eng::config().set(PlayerData::kProbeUrlSetting, "https://127.0.0.1:1/");
  bootToHome();
  UiHomeManager& home = *engine->findObjectOfType<UiHomeManager>();
  eng::GameObject& notice = home.checkNetworkPanel->gameObject();
  ASSERT_TRUE(pumpUntil([&] { return notice.activeSelf(); })) << "the refused probe shows the panel";
  engine->advance(0.5);
  golden("no_network");
  // Back online (no address needs no network): Refresh closes the panel.
  eng::config().set(PlayerData::kProbeUrlSetting, "");
  ASSERT_TRUE(engine->click(*home.checkNetworkPanel->btnRefresh));
  ASSERT_TRUE(pumpUntil([&] { return !notice.activeSelf(); }));
  ASSERT_TRUE(engine->click(*home.btnSetting));
  engine->advance(0.5);
  golden("settings");
  ASSERT_TRUE(engine->click(*home.btnExitSetting));

  ASSERT_TRUE(engine->click(*home.btnShop));
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainShop") && InGameShopPopup::Instance(); }, 5));
  engine->advance(0.6);
  golden("shop_skins");
  InGameShopPopup& popup = *InGameShopPopup::Instance();
  ASSERT_TRUE(engine->click(*popup.btnHat));
  engine->advance(0.6);
  golden("shop_effects");
  ASSERT_TRUE(engine->click(*popup.btnEmoji));
  engine->advance(0.6);
  golden("shop_emojis");

  // The ladder of rivals, as the won level's climb shows it.
  engine->scenes().load("AchievementRanking");
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("AchievementRanking"); }, 5));
  engine->advance(2.2);
  golden("ladder");
  EXPECT_EQ(exceptions(), 0);
}

}  // namespace

namespace {

struct Shape {
  const char* name;
  int width, height;
};

// The main screens at a narrow phone and a landscape window, each against its reference picture
// (named after the shape): home, the shop, a platform with the picker open, the grading show,
// the complete screen and the house interstitial that No thanks brings.
class ScreensAtShape : public e2e::Playthrough, public ::testing::WithParamInterface<Shape> {
protected:
  ScreensAtShape() : Playthrough(1234, e2e::AdsSdk::HouseAds) { attachWindow(GetParam().width, GetParam().height); }
  void golden(const std::string& screen) { Playthrough::golden(screen + "_" + GetParam().name); }
};

TEST_P(ScreensAtShape, HomeShopPickerGradingCompleteAndTheInterstitialMatchTheirPictures) {
  bootToHome();
  dismissOfflineNotice();
  golden("home");
  UiHomeManager& home = *engine->findObjectOfType<UiHomeManager>();
  ASSERT_TRUE(engine->click(*home.btnShop));
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainShop") && InGameShopPopup::Instance(); }, 5));
  engine->advance(0.6);
  golden("shop");
  ASSERT_TRUE(engine->click(*engine->findObjectOfType<ShopUiManager>()->btnExit));
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainHome"); }, 5));
  engine->frames(1);

  PlayerData::LevelShow(3);  // No thanks shows an interstitial from here on
  playFromHome();
  ASSERT_TRUE(engine->click(tapArea()));
  playPlatforms(e2e::Pick::Best, e2e::Pick::Worst, [&](std::size_t p) {
    if (p == 1) golden("picker");
  });
  ASSERT_TRUE(engine->runUntil([&] { return engine->findWithTag("Finish") == nullptr; }, 30));
  engine->advance(2.8);
  golden("grading");
  ASSERT_TRUE(toResult());
  engine->advance(1.5);
  golden("complete");

  ASSERT_TRUE(engine->runUntil([&] { return adManager()->interstitialAd && adManager()->interstitialAd->readyToShow(); }, 1));
  eng::GameObject* noThanks = findChild(*ui().completedLevelUi, "BtnNoThanks");
  ASSERT_NE(noThanks, nullptr);
  ASSERT_TRUE(engine->runUntil([&] { return noThanks->activeInHierarchy(); }, 3.5));
  ASSERT_TRUE(engine->click(*noThanks->getComponent<eng::Button>()));
  auto& overlay = static_cast<sdk::ads::HouseAdOverlay&>(houseAds->presenter());
  ASSERT_TRUE(engine->runUntil([&] { return overlay.fullScreenPanel() && overlay.fullScreenPanel()->activeInHierarchy(); }, 3));
  engine->advance(1);
  golden("interstitial");
  EXPECT_EQ(exceptions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensAtShape,
                         ::testing::Values(Shape{"443x960", 443, 960}, Shape{"1280x720", 1280, 720}),
                         [](const ::testing::TestParamInfo<Shape>& p) { return std::string("w") + std::to_string(p.param.width) + "h" + std::to_string(p.param.height); });

}  // namespace
