// The "MainHome" content as built for the game, drawn headless and written to $CATWALK_SHOTS.
#include <gtest/gtest.h>


#include "core/player_data.hpp"
#include "engine/config.hpp"
#include "home/ui/panel_rate_us.hpp"
#include "home/ui/setting_panel.hpp"
#include "home/ui/ui_home_manager.hpp"
#include "tests/game/home/home_fixture.hpp"
#include "scenes/home/home_screen.hpp"

namespace {

// Loads the real home content over the persistent objects and keeps its UiHomeManager, through
// which the test reaches buttons and panels.
class HomeScreenTest : public home_test::ScreenTest {
protected:
  UiHomeManager* home = nullptr;
  // persistent() has to come before the scene load, and two frames run before the manager is
  // looked up. A failed ASSERT leaves only this helper, not the calling test.
  void openHome(std::shared_ptr<DataShopSkinScriptable> shop = home_test::catalogue()) {
    persistent();
    load("MainHome", [shop](eng::SceneBuilder& b) { scenes::buildHomeScreenFrom(b, shop); });
    engine.frames(2);
    home = engine.findObjectOfType<UiHomeManager>();
    ASSERT_TRUE(home);
    ASSERT_EQ(engine.logs().count(eng::LogLevel::Exception), 0);
  }
};

TEST_F(HomeScreenTest, ScreenAndPanelsAreDrawn) {
  openWindow();
  // Stored before openHome() so that the values are in place when the screen is built.
  engine.settings().setInt("COINS", 21);
  engine.settings().setInt("LevelShow", 7);
  engine.settings().setInt("User_Data_UsedSkin", 9);
  // Offline: nothing listens on loopback port 1, so the probe is refused at once.
  eng::config().set(PlayerData::kProbeUrlSetting, "https://127.0.0.1:1/");
  openHome();
  ASSERT_TRUE(engine.runUntil([&] { return engine.routineCount() == 0; }, 10, {.worker = true}));
  engine.advance(0.5);
  ASSERT_TRUE(home->checkNetworkPanel->gameObject().activeSelf());
  shot("home_offline");
  // Hidden by hand so that the next picture shows the screen without the offline panel.
  home->checkNetworkPanel->gameObject().setActive(false);
  shot("home");
  ASSERT_TRUE(engine.click(*home->btnBuyMoreHeart));
  engine.advance(0.2);
  shot("home_after_upgrade");
  ASSERT_TRUE(engine.click(*home->btnSetting));
  engine.advance(0.2);
  shot("home_settings");
  home->settingPanel->gameObject().setActive(false);
  home->panelRateUs->Show();
  engine.frames(1);
  shot("home_rate");
  // Counts over the whole run, so an exception in a click or panel above fails the test even when
  // its picture was drawn.
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0);
}

}  // namespace
