#pragma once
#include "home/ui/ui_home_manager.hpp"
// Scripted playthroughs on the real scenes: the boot road from build scene 0, the home screen's
// Play button, and whole levels driven by taps, with the SDK fakes and a manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catwalk/characters/character_manager.hpp"
#include "catwalk/finish/finish_platform_controller.hpp"
#include "catwalk/level/game_manager.hpp"
#include "catwalk/level/level_manager.hpp"
#include "catwalk/outfits/character_outfit_manager.hpp"
#include "catwalk/outfits/npc_outfit_controller.hpp"
#include "catwalk/picker/combine_ui_controller.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "core/player_data.hpp"
#include "engine/config.hpp"
#include "engine/render/png.hpp"
#include "engine/render/renderer.hpp"
#include "engine/sdl_platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "engine/ui/button.hpp"
#include "levelend/game_complete_panel.hpp"
#include "engine/assets.hpp"
#include "engine/config.hpp"
#include "engine/platform.hpp"
#include "sdk/ads/house_ad_overlay.hpp"
#include "sdk/ads/local_ads.hpp"
#include "sdk/testing/fakes.hpp"
#include "scenes/registry.hpp"
#include "services/ads/tev_ad_play.hpp"
#include "services/ads/tev_admob_manager.hpp"

namespace e2e {

// What reached the analytics hook, in order.
inline std::vector<std::string>& analyticsEvents() {
  static std::vector<std::string> events;
  return events;
}
inline void recordAnalytics(std::string_view name, const UiManager::EventParams& params) {
  analyticsEvents().push_back(std::string(name) + (params.empty() ? "" : " (with parameters)"));
}

// How the player treats a platform.
enum class Pick { Best, Worst, None };

// Which ads SDK the game talks to: the scriptable fake, or the local house ads the game ships with
// (drawn, with their countdown and close button).
enum class AdsSdk { Fake, HouseAds };

class Playthrough : public ::testing::Test {
protected:
  // `windowEvents`: the engine's platform is an SDL window on the offscreen driver, so tests can
  // push window events (minimise, restore) through SDL's queue.
  explicit Playthrough(std::uint64_t seed = 1234, AdsSdk adsSdk = AdsSdk::Fake, bool windowEvents = false) {
    eng::testing::TestConfig config;
    config.seed = seed;
    if (windowEvents) {
      auto window = eng::testing::headlessWindow({.widestAspect = scenes::kWidestAspect});
      enginePlatform = window.get();
      config.platform = std::move(window);
    }
    engine = std::make_unique<eng::testing::TestEngine>(std::move(config));
    fakes = std::make_unique<sdk::testing::Fakes>(sdk::testing::installFakes(*engine));
    if (adsSdk == AdsSdk::HouseAds) {
      // fakes->ads is gone from here on.
      auto local = std::make_unique<sdk::ads::LocalAds>(*engine);
      local->setPresenter(std::make_unique<sdk::ads::HouseAdOverlay>(*engine, *local));
      houseAds = local.get();
      engine->subsystem<sdk::Services>().setAds(std::move(local));
    }
    // The shipped settings: the bundled game-data record, the house ad units. The connectivity
    // probe is the one thing that would leave the machine, so it is turned off.
    eng::LoadReport report;
    EXPECT_TRUE(eng::config().loadFile(eng::assets().root() / "settings.json", report)) << report.text();
    eng::config().set("network.probeUrl", "");
    scenes::registerAll(engine->scenes());
    analyticsEvents().clear();
    UiManager::analyticsHook = &recordAnalytics;
    GameCompletePanel::analyticsHook = &recordAnalytics;
  }
  ~Playthrough() override {
    engine.reset();
    platform.reset();
  }

  bool sceneStarted(std::string_view name) { return engine->scenes().activeName() == name && !engine->scenes().changePending(); }

  // Build scene 0 to the home screen, as the binary starts. The bundled record is read on the web
  // client's worker; game time stands still until the ad stack it starts has loaded every format,
  // so a run is the same whenever the worker answers.
  void bootToHome() {
    engine->scenes().load(0);
    ASSERT_TRUE(engine->runUntil([&] { return engine->scenes().activeName() == "Bootstrap"; }, 1));
    ASSERT_TRUE(pumpUntil([&] { return adsLive(); })) << "the ad stack did not start";
    ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainHome"); }, 5)) << "at " << engine->scenes().activeName();
    bootLogLines = engine->logs().lines().size();
  }
  // Frames without game time until `done` holds; the wait is only for worker threads. They are
  // counted, as the golden record leaves them out.
  bool pumpUntil(const std::function<bool()>& done, eng::testing::CallSite caller = eng::testing::CallSite::here()) {
    const std::int64_t from = engine->time().frame();
    const bool held = engine->runUntil(done, 20, {.dt = 0, .worker = true}, caller);
    pumpedFrames += int(engine->time().frame() - from);
    return held;
  }
  corvane::tev::TevAdmobManager* adManager() {
    auto* facade = corvane::tev::Tev_AdPlay::instance.get();
    return facade ? facade->AdmobManager().get() : nullptr;
  }
  // Started from the parsed record, with every format loaded and the banner up.
  bool adsLive() {
    auto* m = adManager();
    return m && m->isInitialized && m->interstitialAd && m->rewardedAd && m->appOpenAd &&
           engine->subsystem<eng::Screen>().reservedBottom() > 0;
  }
  bool rewardedReady() {
    auto* m = adManager();
    return m && m->rewardedAd && m->rewardedAd->readyToShow();
  }
  eng::Button& homePlayButton() {
    for (eng::Button* b : engine->findObjectsOfType<eng::Button>()) {
      if (b->gameObject().name == "Play") return *b;
    }
    throw std::logic_error("MainHome has no Play button");
  }
  // A persistent object of the bootstrap by name.
  eng::GameObject* bootstrapObject(std::string_view name) {
    for (eng::GameObject* root : engine->rootObjects()) {
      if (root->name == "PACKAGE" && !root->dying()) return findChild(*root, name);
    }
    return nullptr;
  }
  // From the home screen through the loading panel into a level.
  // Tests set no probe address, so the home screen's check passes at once and no panel shows.
  void dismissOfflineNotice() {
    engine->frames(2);
    UiHomeManager* home = engine->findObjectOfType<UiHomeManager>();
    if (home) {
      ASSERT_FALSE(home->checkNetworkPanel->gameObject().activeSelf());
    }
  }
  void playFromHome() {
    dismissOfflineNotice();
    ASSERT_TRUE(engine->click(homePlayButton()));
    ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("GamePlay") && UiManager::instance; }, 5));
    // The loading panel goes in the frame the level is ready.
    engine->frames(1);
  }

  UiManager& ui() { return UiManager::instance.checked(); }
  CombineUiController& picker() { return *ui().combiSelectorUi->getComponent<CombineUiController>(); }
  eng::Button& optionButton(int k) { return *picker().options[std::size_t(k)]->gameObject().getComponent<eng::Button>(); }
  eng::Button& tapArea() { return button(*ui().mainMenuUi, "TapArea"); }
  // The button on the first object of that name under `root` (root included).
  static eng::Button& button(eng::GameObject& root, std::string_view name) {
    if (eng::GameObject* o = findChild(root, name)) {
      if (auto* b = o->getComponent<eng::Button>()) return *b;
    }
    throw std::logic_error("no button " + std::string(name) + " under " + root.name);
  }
  static eng::GameObject* findChild(eng::GameObject& root, std::string_view name) {
    if (root.name == name) return &root;
    for (eng::Transform* child : root.transform().children()) {
      if (eng::GameObject* found = findChild(child->gameObject(), name)) return found;
    }
    return nullptr;
  }
  bool pickerOpen() { return UiManager::instance && ui().combiSelectorUi->activeSelf(); }
  bool playing() { return GameManager::instance && GameManager::instance->currentGameState == GameManager::play; }

  // The best or the worst option of a kind in the current level (the first such one).
  int optionOf(int kind, bool best) {
    const LevelManager& level = *LevelManager::instance;
    int chosen = 0;
    for (int k = 1; k < 3; ++k) {
      const int g = level.GetPointItem(kind, k), c = level.GetPointItem(kind, chosen);
      if (best ? g > c : g < c) chosen = k;
    }
    return chosen;
  }

  // Until the rival has picked on this platform, every draw gives `option`: its delay was drawn on
  // arrival, so the next whole-number draw is its pick.
  void scriptRivalPick(int option) {
    for (int i = 0; i < 4000; ++i) engine->random().script({double(option)});
    ASSERT_TRUE(engine->runUntil([&] { return NpcOutfitController::instance->pendingItem >= 0; }, 2));
    engine->random().clearScript();
    ASSERT_EQ(NpcOutfitController::instance->pendingItem, option);
  }

  // Plays every platform of the level: the rival takes `rival` of each kind, the player `player`
  // (taps an option and Apply, or lets the bar run out). Calls `onPicker` with the platform number
  // once the picker shows the player's choice.
  void playPlatforms(Pick player, Pick rival, const std::function<void(std::size_t)>& onPicker = {}) {
    const std::vector<int> kinds = LevelManager::instance->getCurrentLevelData().items;
    for (std::size_t p = 0; p < kinds.size(); ++p) {
      SCOPED_TRACE("platform " + std::to_string(p));
      ASSERT_TRUE(engine->runUntil([&] { return pickerOpen(); }, 30));
      const int kind = kinds[p];
      scriptRivalPick(optionOf(kind, rival == Pick::Best));
      if (player == Pick::None) {
        if (onPicker) onPicker(p);
        ASSERT_TRUE(engine->runUntil([&] { return !pickerOpen(); }, 4.5));
        continue;
      }
      const int option = optionOf(kind, player == Pick::Best);
      ASSERT_TRUE(engine->click(optionButton(option)));
      engine->advance(0.3);
      if (onPicker) onPicker(p);
      ASSERT_TRUE(pickerOpen()) << "the bar ran out before Apply";
      ASSERT_TRUE(engine->click(*picker().btnApplys[std::size_t(option)]));
      EXPECT_FALSE(pickerOpen());
    }
  }
  // The level-end screens' way home: No thanks, which shows 3 s after the screen.
  void noThanksToHome(eng::GameObject& screen) {
    eng::GameObject* noThanks = findChild(screen, "BtnNoThanks");
    ASSERT_NE(noThanks, nullptr);
    EXPECT_FALSE(noThanks->activeSelf()) << "not in the first 3 s";
    ASSERT_TRUE(engine->runUntil([&] { return noThanks->activeInHierarchy(); }, 3.5));
    ASSERT_TRUE(engine->click(*noThanks->getComponent<eng::Button>()));
    ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainHome"); }, 3));
    engine->frames(1);
  }
  // From the home screen, a level won with the best picks, to its reward screen once No thanks shows.
  void winToRewardScreen() {
    playFromHome();
    ASSERT_TRUE(engine->click(tapArea()));
    playPlatforms(Pick::Best, Pick::Worst);
    ASSERT_TRUE(toResult());
    ASSERT_TRUE(ui().completedLevelUi->activeSelf());
    eng::GameObject* noThanks = findChild(*ui().completedLevelUi, "BtnNoThanks");
    ASSERT_NE(noThanks, nullptr);
    ASSERT_TRUE(engine->runUntil([&] { return noThanks->activeInHierarchy(); }, 3.5));
  }
  // From the last platform through the grading show to a result screen.
  bool toResult() {
    return engine->runUntil([&] { return ui().completedLevelUi->activeSelf() || ui().looseLevelUi->activeSelf(); }, 40);
  }

  int exceptions() {
    int n = 0;
    for (const auto& line : engine->logs().lines()) {
      if (line.level == eng::LogLevel::Exception) {
        ADD_FAILURE() << line.text;
        ++n;
      }
    }
    return n;
  }

  // Screenshots: drawn on SDL's offscreen driver into $CATWALK_SHOTS (or the test temp folder).
  void attachWindow(int width = 540, int height = 960) {
    // As the game's window.
    platform = eng::testing::headlessWindow(*engine, {width, height, scenes::kWidestAspect});
  }
  // `varied`: most of the picture is not one flat colour (off for plain screens like the loading panel).
  void shot(const std::string& name, bool varied = true) {
    ASSERT_TRUE(platform) << "attachWindow first";
    EXPECT_EQ(eng::testing::screenshot(*platform, name, !varied), "");
  }

  // The frame against its reference picture in tests/e2e/golden/screens/<name>.png, also written
  // like shot(). A pixel matches when no channel is off by more than kGoldenChannelTolerance; a
  // handful of stray pixels are let through. On a mismatch the frame and a difference picture
  // (mismatching pixels red over a dimmed frame) are written beside the shots and named.
  // CATWALK_UPDATE_GOLDEN=1 writes the frame as the new reference instead.
  // Repeated runs, alone and beside a loaded machine's tests, draw the same frames to the bit;
  // the bounds only leave room for the 2/255 by which the batch's text edges may blend from
  // SDL's own. A blend or layout fault over a screen moves more than that, where 12/255 and
  // 100 pixels would let it through.
  static constexpr int kGoldenChannelTolerance = 3;
  static constexpr std::size_t kGoldenStrayPixels = 8;
  static std::filesystem::path goldenDir() {
    return std::filesystem::path(CATWALK_SOURCE_DIR) / "tests" / "e2e" / "golden" / "screens";
  }
  void golden(const std::string& name) {
    ASSERT_TRUE(platform) << "attachWindow first";
    std::filesystem::create_directories(eng::testing::shotsDir());
    eng::renderer().attach(*platform);
    eng::renderer().drawFrame();
    auto frame = eng::renderer().readPixels();
    eng::renderer().detach();
    ASSERT_TRUE(frame.has_value());
    std::string error;
    EXPECT_TRUE(eng::savePng(eng::testing::shotsDir() / (name + ".png"), *frame, error)) << error;
    const std::filesystem::path ref = goldenDir() / (name + ".png");
    if (const char* update = std::getenv("CATWALK_UPDATE_GOLDEN"); update && std::string(update) == "1") {
      std::filesystem::create_directories(ref.parent_path());
      ASSERT_TRUE(eng::savePng(ref, *frame, error)) << error;
      std::printf("wrote the reference picture %s\n", ref.string().c_str());
      return;
    }
    eng::PixelImage want;
    ASSERT_TRUE(eng::loadPng(ref, want, error))
        << error << "\n(no reference picture yet? CATWALK_UPDATE_GOLDEN=1 build/ci/tests/e2e_tests --gtest_filter='Screens*' writes them)";
    ASSERT_EQ(want.width, frame->width) << ref;
    ASSERT_EQ(want.height, frame->height) << ref;
    eng::PixelImage diff = *frame;
    std::size_t off = 0;
    for (std::size_t i = 0; i < frame->rgba.size(); ++i) {
      const std::uint32_t a = frame->rgba[i], b = want.rgba[i];
      int worst = 0;
      for (int shift = 8; shift < 32; shift += 8) {
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
      }
      if (worst > kGoldenChannelTolerance) {
        ++off;
        diff.rgba[i] = 0xFF0000FFu;
      } else {
        const std::uint32_t luma = (((a >> 24) & 0xFF) + ((a >> 16) & 0xFF) + ((a >> 8) & 0xFF)) / 9;
        diff.rgba[i] = (luma << 24) | (luma << 16) | (luma << 8) | 0xFFu;
      }
    }
    if (off <= kGoldenStrayPixels) return;
    const std::filesystem::path actual = eng::testing::shotsDir() / (name + ".actual.png"), difference = eng::testing::shotsDir() / (name + ".diff.png");
    eng::savePng(actual, *frame, error);
    eng::savePng(difference, diff, error);
    ADD_FAILURE() << name << ": " << off << " pixels differ from " << ref << " by more than " << kGoldenChannelTolerance
                  << " in a channel\n  this frame: " << actual << "\n  the difference (red): " << difference;
  }

  std::unique_ptr<eng::SdlPlatform> platform;
  eng::SdlPlatform* enginePlatform = nullptr;  // owned by the engine
  std::unique_ptr<eng::testing::TestEngine> engine;
  std::unique_ptr<sdk::testing::Fakes> fakes;
  sdk::ads::LocalAds* houseAds = nullptr;
  // Frames spent waiting for worker threads, and the log lines up to the home screen (the record's
  // reply lands among them in whichever frame the worker finished).
  int pumpedFrames = 0;
  std::size_t bootLogLines = 0;
};

}  // namespace e2e
