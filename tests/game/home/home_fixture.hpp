#pragma once
// What the home and shop tests share: a test engine with the SDK fakes, the persistent objects
// the screens reach (audio player with short clips, ad bridge with its refusal message, the ad
// facade, and on request the scene loader), and a headless window for screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogue.hpp"
#include "engine/audio/clip.hpp"
#include "engine/config.hpp"
#include "engine/render/renderer.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "engine/ui/graphic.hpp"
#include "home/audio/audio_manager.hpp"
#include "home/loading/level_loader.hpp"
#include "home/loading/loading_controll.hpp"
#include "sdk/testing/fakes.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/ads/tev_ad_bridge.hpp"
#include "services/ads/tev_ad_play.hpp"
#include "services/ads/tev_admob_manager.hpp"

namespace home_test {

// The shipped catalogue, loaded fresh so a test may change it.
inline std::shared_ptr<DataShopSkinScriptable> catalogue() {
  eng::LoadReport report;
  auto shop = DataShopSkinScriptable::LoadFromAssets(report);
  EXPECT_TRUE(report.ok()) << report.text();
  return shop;
}

// A small catalogue whose icons are one plain sprite, so scenes build without drawing them:
// skins 0, 1 basic, 2 basic from level 5, 3 and 4 star, 5 and 6 premium (video); hats 0 (coins),
// 1 and 2 (video), 3 (video, from level 9); emojis 0 (coins) and 1 to 5 (video).
inline std::shared_ptr<DataShopSkinScriptable> smallCatalogue() {
  eng::PixelImage pixels;
  pixels.width = pixels.height = 4;
  pixels.rgba.assign(16, 0xFF80C0FFu);
  const eng::SpriteRef icon = eng::assets().addSprite("test/icon", std::move(pixels));
  auto shop = std::make_shared<DataShopSkinScriptable>();
  auto fill = [&](IItem& item, int id, BuyType type, int price, int require) {
    item.id = id;
    item.type = type;
    item.price = price;
    item.require = require;
    item.name = std::string(item.ClassName()) + " " + std::to_string(id);
    item.look.palette = {{200, 120, 180, 255}, {250, 220, 120, 255}};
    item.look.shape = "bob";
    item.preview = icon;
  };
  const struct {
    SkinType tier;
    BuyType type;
    int price, require;
  } skins[] = {{SkinType::BASIC, BuyType::CURRENCY, 0, 1},     {SkinType::BASIC, BuyType::CURRENCY, 100, 1},
               {SkinType::BASIC, BuyType::CURRENCY, 100, 5},   {SkinType::STAR, BuyType::CURRENCY, 1000, 1},
               {SkinType::STAR, BuyType::CURRENCY, 1000, 1},   {SkinType::PREMIUM, BuyType::VIDEO, 0, 1},
               {SkinType::PREMIUM, BuyType::VIDEO, 0, 1}};
  for (int i = 0; i < 7; ++i) {
    SkinItem& skin = shop->skinItems.emplace_back();
    fill(skin, i, skins[i].type, skins[i].price, skins[i].require);
    skin.typeSkin = skins[i].tier;
  }
  for (int i = 0; i < 4; ++i) {
    fill(shop->hatItems.emplace_back(), i, i == 0 ? BuyType::CURRENCY : BuyType::VIDEO, 0, i == 3 ? 9 : 1);
  }
  for (int i = 0; i < 6; ++i) fill(shop->emojiItems.emplace_back(), i, i == 0 ? BuyType::CURRENCY : BuyType::VIDEO, 0, 1);
  return shop;
}

class ScreenTest : public ::testing::Test {
protected:
  // Made before the engine so screenshots can be drawn; tests that take none leave it empty.
  std::unique_ptr<eng::SdlPlatform> platform;
  std::unique_ptr<eng::testing::TestEngine> owned = std::make_unique<eng::testing::TestEngine>();
  eng::testing::TestEngine& engine = *owned;
  sdk::testing::Fakes fakes = sdk::testing::installFakes(engine);
  AudioManager* audio = nullptr;
  corvane::tev::TevAdBridge* bridge = nullptr;
  corvane::tev::Tev_AdPlay* facade = nullptr;
  eng::GameObject* adMessage = nullptr;
  LevelLoader* loader = nullptr;
  std::vector<std::string> built;  // scenes built after the persistent one, in order
  int sceneCount = 0;

  ScreenTest() {
    eng::config().set("ads", {{"bannerAdUnitId", "house-banner"},
                              {"interstitialAdUnitId", "house-interstitial"},
                              {"rewardedAdUnitId", "house-rewarded"},
                              {"appOpenAdUnitId", "house-appopen"}});
  }
  ~ScreenTest() override {
    owned.reset();
    platform.reset();
  }

  static eng::ClipRef tone(const std::string& name) {
    return eng::audio::Clip::fromSamples(name, std::vector<float>(88200 * 2, 0.1f));
  }

  // The persistent objects, loaded as the first scene; with `withLoader` the scene loader too,
  // which at once asks for "MainHome".
  void persistent(bool withLoader = false) {
    load("Persistent", [this, withLoader](eng::SceneBuilder& b) {
      auto& root = b.create("Persistent");
      audio = &b.create("AudioManager", &root.transform()).addComponent<AudioManager>();
      for (const char* name : {"Home", "ShopHome", "Click", "Apply"}) {
        Sound s;
        s.name = name;
        s.clip = tone(name);
        s.loop = std::string(name) == "Home" || std::string(name) == "ShopHome";
        audio->sounds.push_back(s);
      }
      auto& ads = b.create("Ads", &root.transform());
      bridge = &ads.addComponent<corvane::tev::TevAdBridge>();
      facade = &ads.addComponent<corvane::tev::Tev_AdPlay>();
      adMessage = &b.create("NoAdMessage", &ads.transform());
      adMessage->setActive(false);
      bridge->displaymessage = adMessage;
      if (withLoader) {
        loader = &b.create("LevelLoader", &root.transform()).addComponent<LevelLoader>();
        auto& panel = b.create("LoadingPanel", &root.transform(), true);
        auto& controll = panel.addComponent<LoadingControll>();
        auto& fill = b.create("Fill", &panel.transform(), true);
        controll.fillLoading = &fill.addComponent<eng::Image>();
        loader->loadingControll = &controll;
        panel.setActive(false);
      }
      b.engine().dontDestroyOnLoad(root);
    });
  }

  // Registers and loads a scene; the first frame of it has run when this returns.
  void load(const std::string& name, eng::SceneBuild build) {
    if (!engine.scenes().has(name)) engine.scenes().registerScene(60 + sceneCount++, name, std::move(build));
    engine.scenes().load(name);
    engine.frames(1);
  }

  // Starts the ad stack over the fake SDK, as the backend start-up does, and waits for the ads.
  void startAds() {
    corvane::tev::AdSwitches::Init();
    ASSERT_TRUE(engine.runUntil([&] {
      auto manager = facade->AdmobManager();
      return manager && manager->isInitialized && manager->rewardedAd && fakes.ads.inFlight() == 0;
    }, 0.5)) << "the ad stack did not start";
  }
  // The next rewarded show pays its reward and closes; frames run until it has settled.
  void watchRewarded() {
    fakes.ads.queueShow(sdk::ads::Format::Rewarded, sdk::testing::show::kRewardThenClose);
  }
  void settleAds() {
    EXPECT_TRUE(engine.runUntil([&] { return !bridge->rewardedAdInProgress; }, 0.5)) << "the rewarded show did not end";
    engine.frames(2);
  }

  Sound& sound(const std::string& name) {
    for (Sound& s : audio->sounds) {
      if (s.name == name) return s;
    }
    throw std::runtime_error("no sound " + name);
  }

  void openWindow() { platform = eng::testing::headlessWindow(engine); }

  // Draws the current frame into `<name>.png`; a drawn screen is far from one flat colour.
  void shot(const std::string& name) {
    ASSERT_TRUE(platform) << "openWindow first";
    EXPECT_EQ(eng::testing::screenshot(*platform, name), "");
  }

  int clicks() { return fakes.haptics.emphasisCount(); }
};

}  // namespace home_test
