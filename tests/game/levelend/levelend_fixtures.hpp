#pragma once
// Shared set-up of the level-end tests: a persistent services scene (the scene loader, the ad
// bridge and, when asked, the ad facade over the fake ads SDK), stub home and ladder scenes that
// record being built, and a "GamePlay" scene holding the level-end screens with what they rely
// on from the level: wallet, tuning, levels, run state, outfit score, hearts and the screen layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catwalk/hearts/heart_controller.hpp"
#include "catwalk/level/cards.hpp"
#include "catwalk/level/game_manager.hpp"
#include "catwalk/level/level_manager.hpp"
#include "catwalk/outfits/character_outfit_manager.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "core/catalogue.hpp"
#include "core/coin_manager.hpp"
#include "core/data_manager.hpp"
#include "core/global_config.hpp"
#include "core/remote_config.hpp"
#include "engine/config.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/ui/canvas.hpp"
#include "home/audio/audio_manager.hpp"
#include "home/loading/level_loader.hpp"
#include "levelend/currency_eff_ui.hpp"
#include "levelend/end_panel.hpp"
#include "levelend/game_complete_panel.hpp"
#include "levelend/game_over_panel.hpp"
#include "levelend/get_ads.hpp"
#include "levelend/heart_panel.hpp"
#include "levelend/level_end_screens.hpp"
#include "sdk/testing/fakes.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/ads/tev_ad_bridge.hpp"
#include "services/ads/tev_ad_play.hpp"

namespace levelend_test {

using eng::testing::TestEngine;

// What the level scene was built with; tests change it before loading.
struct LevelSetup {
  int levelCount = 20;
  int levelStartShowInter = 3;
  int numberHeartUpdatePerLevel = 200;
};

// The pieces of the loaded level scene (valid until another scene loads).
struct LevelScene {
  UiManager* ui = nullptr;
  levelend::LevelCompleteScreen complete;
  GameOverPanel* failed = nullptr;
  CurrencyEffUI* coinFx = nullptr;
  HeartEffUI* heartFx = nullptr;
  CoinManager* wallet = nullptr;
  GameManager* game = nullptr;
  CharacterOutfitManager* outfit = nullptr;
  HeartController* hearts = nullptr;
  RemoteConfig* tuning = nullptr;
};

class LevelEndTest : public ::testing::Test {
protected:
  TestEngine engine;
  sdk::testing::Fakes fakes = sdk::testing::installFakes(engine);
  std::vector<std::string> built;  // scenes in the order they were built
  LevelSetup setup;
  LevelScene scene;
  corvane::tev::TevAdBridge* bridge = nullptr;
  eng::GameObject* noAdMessage = nullptr;
  corvane::tev::Tev_AdPlay* facade = nullptr;
  std::shared_ptr<DataShopSkinScriptable> shop;
  std::shared_ptr<DataMapScriptable> names;

  LevelEndTest() {
    eng::config().set("ads", {{"bannerAdUnitId", "house-banner"},
                              {"interstitialAdUnitId", "house-interstitial"},
                              {"rewardedAdUnitId", "house-rewarded"},
                              {"appOpenAdUnitId", "house-appopen"}});
    eng::LoadReport report;
    shop = DataShopSkinScriptable::LoadFromAssets(report);
    names = DataMapScriptable::LoadFromAssets(report);
    EXPECT_TRUE(report.ok()) << report.text();
    int index = 60;
    for (const char* name : {"MainHome", "AchievementRanking"}) {
      engine.scenes().registerScene(index++, name, [this, name](eng::SceneBuilder& b) {
        built.push_back(name);
        b.create(std::string(name) + "Root");
      });
    }
    engine.scenes().registerScene(70, "GamePlay", [this](eng::SceneBuilder& b) {
      built.push_back("GamePlay");
      buildLevel(b);
    });
  }

  // The persistent services: loader (its own start-up load left out), panel and ad bridge.
  void boot(bool withAdStack = false) {
    engine.scenes().registerScene(71, "Services", [this, withAdStack](eng::SceneBuilder& b) {
      eng::GameObject& root = b.create("Services", nullptr, true);
      auto& loader = root.addComponent<LevelLoader>();
      loader.setEnabled(false);
      eng::GameObject& panel = b.create("LoadingPanel", &root.transform(), true);
      auto& controll = panel.addComponent<LoadingControll>();
      controll.fillLoading = &b.create("Fill", &panel.transform(), true).addComponent<eng::Image>();
      loader.loadingControll = &controll;
      panel.setActive(false);
      b.engine().dontDestroyOnLoad(root);
      if (withAdStack) facade = &b.create("AdStack").addComponent<corvane::tev::Tev_AdPlay>();
      eng::GameObject& ads = b.create("AdBridge");
      bridge = &ads.addComponent<corvane::tev::TevAdBridge>();
      noAdMessage = &b.create("NoAdMessage", &ads.transform());
      noAdMessage->setActive(false);
      bridge->displaymessage = noAdMessage;
    });
    engine.scenes().load("Services");
    engine.frames(1);
    if (withAdStack) {
      corvane::tev::AdSwitches::Init();
      auto* manager = facade->AdmobManager().get();
      ASSERT_TRUE(manager);
      EXPECT_TRUE(engine.runUntil([&] { return manager->isInitialized && fakes.ads.inFlight() == 0; }, 10 / 60.0));
      ASSERT_TRUE(manager->rewardedAd);
    }
  }

  // Loads the level scene and runs its first frame.
  void loadLevel() {
    engine.scenes().load("GamePlay");
    engine.frames(1);
    ASSERT_TRUE(scene.ui && scene.complete.root) << "the level scene did not build";
  }

  void buildLevel(eng::SceneBuilder& b) {
    scene = {};
    auto& config = b.create("GameConfig");
    auto& data = config.addComponent<DataManager>();
    data.dataShopSkinScriptable = shop;
    data.dataMapScriptable = names;
    config.addComponent<GlobalConfig>();
    scene.tuning = &b.create("RemoteConfig").addComponent<RemoteConfig>();
    scene.tuning->levelStartShowInter = setup.levelStartShowInter;
    scene.tuning->numberHeartUpdatePerLevel = setup.numberHeartUpdatePerLevel;
    scene.wallet = &b.create("CoinManager").addComponent<CoinManager>();
    b.create("AudioManager").addComponent<AudioManager>();
    b.create("LevelManager").addComponent<LevelManager>().levelsData.resize(std::size_t(setup.levelCount));
    scene.game = &b.create("GameManager").addComponent<GameManager>();
    scene.outfit = &b.create("Player").addComponent<CharacterOutfitManager>();
    scene.hearts = &b.create("HeartCounter").addComponent<HeartController>();

    auto& canvas = b.create("GamePlayUi", nullptr, true);
    canvas.addComponent<eng::Canvas>();
    canvas.addComponent<eng::CanvasScaler>().matchWidthOrHeight = 0.5f;
    auto& ui = canvas.addComponent<UiManager>();
    ui.tapToPlay = &b.create("TapToPlay", &canvas.transform(), true);
    ui.tutorial = &b.create("Tutorial", &canvas.transform(), true);
    ui.tutorial->setActive(false);
    ui.textCurrency = &b.create("Coins", &canvas.transform(), true).addComponent<eng::Text>();
    scene.ui = &ui;
    scene.complete = levelend::buildLevelCompletePanel(b, canvas.transform());
    scene.failed = &levelend::buildLevelFailedPanel(b, canvas.transform());
    scene.coinFx = &levelend::buildCurrencyFlyIn(b, canvas.transform());
    scene.heartFx = &levelend::buildHeartFlyIn(b, canvas.transform());
    levelend::wireLevelEnd(ui, scene.complete, *scene.failed);
  }

  // The run's outfit score as the reward reads it (no deduction below four items).
  void setScore(int score) {
    scene.outfit->numberScore = {score};
    scene.outfit->totalScore = score;
  }
  // A star skin on offer this level, not bought yet.
  IItem& offerBonusItem() {
    std::shared_ptr<SkinItem> star;
    for (auto& skin : shop->skinItems) {
      if (skin.typeSkin == SkinType::STAR) star = std::shared_ptr<SkinItem>(shop, &skin);
    }
    EXPECT_TRUE(star) << "the catalogue has no star skin";
    engine.settings().setInt(star->Key(), kItemStoredNothing);
    scene.game->itemBonus = star;
    return *star;
  }

  int coins() const { return eng::current().settings().getInt(CoinManager::kCoinsKey, 0); }
  bool interstitialAsked() { return engine.logs().containsPart("dev error LoadAdNormal"); }
  int count(const std::string& scene) const { return int(std::count(built.begin(), built.end(), scene)); }
  // Frames until the scene is built (loads behind the panel take a few).
  bool loaded(const std::string& name, double seconds = 2) {
    return engine.runUntil([&] { return engine.scenes().activeName() == name; }, seconds);
  }
  bool noExceptions() { return engine.logs().count(eng::LogLevel::Exception) == 0; }
  std::string exceptions() {
    std::string out;
    for (const auto& line : engine.logs().lines()) {
      if (line.level == eng::LogLevel::Exception) out += line.text + "\n";
    }
    return out;
  }
};

}  // namespace levelend_test
