// The "MainShop" scene as built for the game: it starts on the skin page with the equipped skin
// shown, its pages and previews are drawn headless and written to $CATWALK_SHOTS for looking at.
#include <gtest/gtest.h>

#include "home/shop/in_game_shop_popup.hpp"
#include "home/shop/shop_ui_manager.hpp"
#include "home/shop/skin_controller.hpp"
#include "tests/game/home/home_fixture.hpp"
#include "scenes/shop/shop_scene.hpp"

namespace {

// Drives the shop screen by clicking through its tabs and taking a shot after each wait; what the
// tests check is that each click is accepted and that no exception reaches the log. openShop()
// loads the scene from a newly requested catalogue for the plain case. The owned-items test marks
// a catalogue and fills the settings first, then loads the scene itself.
class ShopSceneTest : public home_test::ScreenTest {
protected:
  void openShop() {
    persistent();
    load(scenes::kMainShopSceneName, [](eng::SceneBuilder& b) { scenes::buildMainShopFrom(b, home_test::catalogue()); });
    engine.frames(2);
    ASSERT_EQ(engine.logs().count(eng::LogLevel::Exception), 0);
    ASSERT_TRUE(InGameShopPopup::Instance());
  }
};

TEST_F(ShopSceneTest, PagesAndPreviewsAreDrawn) {
  openWindow();
  openShop();
  InGameShopPopup& popup = *InGameShopPopup::Instance();
  engine.advance(0.5);
  shot("shop_skins");
  ASSERT_TRUE(engine.click(*popup.btnHat));
  engine.advance(1.0);
  shot("shop_effects");
  ASSERT_TRUE(engine.click(*popup.btnEmoji));
  engine.advance(0.5);
  shot("shop_emojis");
  ASSERT_TRUE(engine.click(*popup.btnSkin));
  engine.advance(0.5);
  // The premium button belongs to the skin controller, so the test goes back to the skin tab
  // before clicking it.
  ASSERT_TRUE(engine.click(*popup.skinController->btnPremium));
  engine.advance(0.5);
  shot("shop_premium");
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0);
}

TEST_F(ShopSceneTest, OwnedItemsShowInThePreviews) {
  openWindow();
  auto shop = home_test::catalogue();
  for (auto* item : shop->Items(ItemCategory::SKIN)) item->SetBought();
  for (auto* item : shop->Items(ItemCategory::HAT)) item->SetBought();
  for (auto* item : shop->Items(ItemCategory::EMOJI)) item->SetBought();
  // The settings and the bought marks are in place before the scene loads, so the popup finds them
  // when it starts.
  engine.settings().setInt("User_Data_UsedSkin", 6);
  engine.settings().setInt("User_Data_UsedHat", 3);
  engine.settings().setInt("User_Data_UsedEmoji", 4);
  engine.settings().setInt("COINS", 1250);
  engine.settings().setString("Name", "Lou <b>Star</b>");
  persistent();
  // Built from the catalogue marked above; openShop() would ask for its own.
  load(scenes::kMainShopSceneName, [shop](eng::SceneBuilder& b) { scenes::buildMainShopFrom(b, shop); });
  engine.advance(0.6);
  shot("shop_owned_skins");
  InGameShopPopup& popup = *InGameShopPopup::Instance();
  ASSERT_TRUE(engine.click(*popup.btnHat));
  engine.advance(0.8);
  shot("shop_owned_effects");
  ASSERT_TRUE(engine.click(*popup.btnEmoji));
  engine.advance(0.7);
  shot("shop_owned_emojis");
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0);
}

}  // namespace
