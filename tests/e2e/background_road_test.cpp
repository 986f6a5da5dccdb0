// A minimised game is a backgrounded app: from build scene 0, with the window's events pushed
// through SDL, the picker's bar, the game clock, a house video's countdown, the app-open ad's
// start-up lock and the music stand still while the window is away, and go on where they stopped.
// A full-screen ad takes the keys typed while it shows.
#include <SDL2/SDL.h>

#include "core/player_data.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_system.hpp"
#include "e2e_fixture.hpp"
#include "home/shop/shop_ui_manager.hpp"
#include "home/ui/input_name.hpp"

namespace {

class BackgroundRoad : public e2e::Playthrough {
protected:
  BackgroundRoad() : Playthrough(1234, e2e::AdsSdk::HouseAds, /*windowEvents=*/true) {}

  sdk::ads::HouseAdOverlay& overlay() { return static_cast<sdk::ads::HouseAdOverlay&>(houseAds->presenter()); }
  void push(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(enginePlatform->video()->window());
    e.window.event = windowEvent;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // The frame that sees the minimise runs; the engine waits from the next call on.
  void minimise() {
    push(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(engine->runFrame());
    ASSERT_TRUE(engine->background());
  }
  // `seconds` of the platform's time away, with a window event every half second; every call to
  // the engine meanwhile only waits on those events.
  void away(double seconds) {
    const std::int64_t frame = engine->time().frame();
    for (int i = 0; i < int(seconds * 2); ++i) {
      push(i % 2 ? SDL_WINDOWEVENT_MOVED : SDL_WINDOWEVENT_EXPOSED);
      engine->manualClock().pass(0.5);
      ASSERT_FALSE(engine->runFrame());
    }
    ASSERT_EQ(engine->time().frame(), frame) << "no frame ran while minimised";
  }
  void minimiseFor(double seconds) {
    minimise();
    away(seconds);
  }
  void restore() {
    push(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(engine->runFrame());
    ASSERT_FALSE(engine->background());
  }
  float bar() { return picker().fillTimeSprite->fillAmount(); }
  void tapOn(eng::Component& c) {
    engine->subsystem<eng::UiSystem>().refitCanvases();
    engine->tapAt(eng::center(eng::screenRectOf(dynamic_cast<eng::RectTransform&>(c.transform()))));
  }
};

TEST_F(BackgroundRoad, AMinimisedLevelWaitsWithItsBarAndItsClockAndGoesOnWhereItStopped) {
  bootToHome();
  playFromHome();
  ASSERT_TRUE(engine->runUntil([&] { return pickerOpen(); }, 30));
  engine->advance(1);
  minimise();
  const float before = bar();
  const double now = engine->time().now(), realNow = engine->time().unscaledNow();
  ASSERT_GT(before, 0.5f);

  away(5);
  EXPECT_EQ(bar(), before) << "the 4 s bar would have run out";
  EXPECT_EQ(engine->time().now(), now);
  EXPECT_EQ(engine->time().unscaledNow(), realNow);
  EXPECT_TRUE(engine->subsystem<eng::Audio>().paused()) << "the music stops with the window";

  restore();
  EXPECT_FALSE(engine->subsystem<eng::Audio>().paused());
  EXPECT_TRUE(pickerOpen());
  EXPECT_NEAR(before - bar(), CombineUiController::kFillPerSecond / 60, 1e-4) << "the first frame back is one frame";
  EXPECT_NEAR(engine->time().now() - now, 1.0 / 60, 1e-5);

  // The rest of the bar runs as it would have: the time it had left, not less.
  const double left = double(bar()) / CombineUiController::kFillPerSecond;
  engine->advance(left - 0.2);
  EXPECT_TRUE(pickerOpen());
  EXPECT_TRUE(engine->runUntil([&] { return !pickerOpen(); }, 0.5));
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(BackgroundRoad, AVideoMinimisedForItsWholeCountdownHasNotBeenWatched) {
  bootToHome();
  dismissOfflineNotice();
  auto& home = *engine->findObjectOfType<UiHomeManager>();
  const int hearts = PlayerData::LevelHeartBonus();
  ASSERT_TRUE(engine->click(*home.btnBuyMoreHeart));
  ASSERT_TRUE(engine->runUntil([&] { return overlay().fullScreenPanel() != nullptr; }, 1));
  engine->advance(1);
  ASSERT_EQ(overlay().countdownText()->text, "Reward in 4");
  minimise();
  const double remaining = houseAds->fullScreen()->remaining;

  away(10);
  restore();
  engine->frames(1);
  EXPECT_EQ(overlay().countdownText()->text, "Reward in 4");
  EXPECT_NEAR(houseAds->fullScreen()->remaining, remaining - 2.0 / 60, 1e-4);
  EXPECT_FALSE(houseAds->fullScreen()->rewardEarned);
  ASSERT_TRUE(engine->click(*overlay().closeButton()));
  engine->advance(1);
  EXPECT_EQ(PlayerData::LevelHeartBonus(), hearts) << "closed before its end, the video pays nothing";
  EXPECT_EQ(exceptions(), 0);
}

// The app-open ad's start-up lock counts game time, so a minimise does not wear it out; once it
// is over, a resume shows the ad over whatever was open, here the name entry with its field in
// use. The keys typed while the ad shows and its Skip leave the field and the stored name alone.
TEST_F(BackgroundRoad, TheAppOpenLockWaitsOutAMinimiseAndTheAdTakesTheKeysTypedUnderIt) {
  bootToHome();
  // Minimised within the lock: back, no ad, and the lock still on.
  ASSERT_TRUE(adManager()->switchAdLocked);
  minimiseFor(10);
  restore();
  engine->frames(2);
  EXPECT_EQ(overlay().fullScreenPanel(), nullptr);
  EXPECT_TRUE(adManager()->switchAdLocked) << "the lock counts game time, not time away";

  dismissOfflineNotice();
  ASSERT_TRUE(engine->click(*engine->findObjectOfType<UiHomeManager>()->btnShop));
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainShop"); }, 5));
  engine->frames(2);
  auto& shop = *engine->findObjectOfType<ShopUiManager>();
  ASSERT_TRUE(engine->click(*shop.btnInputName));
  auto& entry = *shop.inputNamePanel->getComponent<InputName>();
  eng::InputField& field = *entry.inputName;
  const std::string stored = PlayerData::Name();
  tapOn(field);
  ASSERT_EQ(engine->subsystem<eng::UiSystem>().focused(), &field);
  engine->typeText("Ann");
  ASSERT_EQ(field.text(), "Ann");

  ASSERT_TRUE(engine->runUntil([&] { return !adManager()->switchAdLocked; }, 5));
  minimiseFor(1);
  restore();
  ASSERT_TRUE(engine->runUntil([&] { return overlay().fullScreenPanel() != nullptr; }, 1));
  engine->typeText("Bob");
  engine->key(eng::Key::Backspace);
  engine->key(eng::Key::Return);
  EXPECT_EQ(field.text(), "Ann") << "keys typed over the ad reach nothing under it";
  EXPECT_EQ(engine->subsystem<eng::UiSystem>().focused(), &field);
  engine->advance(2);
  ASSERT_TRUE(engine->click(*overlay().closeButton()));
  ASSERT_EQ(overlay().fullScreenPanel(), nullptr);
  EXPECT_EQ(PlayerData::Name(), stored) << "the ad's Skip saves no name";
  EXPECT_TRUE(entry.gameObject().activeSelf());

  // The field is still the player's to finish.
  engine->typeText("ie");
  engine->key(eng::Key::Return);
  EXPECT_EQ(PlayerData::Name(), "Annie");
  EXPECT_EQ(exceptions(), 0);
}

}  // namespace
