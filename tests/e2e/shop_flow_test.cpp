// The shop as the player reaches it from the home screen: the coins for an ad fly in to the coin
// counter and are credited as they land, and the premium tier's lock on the coin button holds on
// every page.
#include "tests/e2e/e2e_fixture.hpp"

#include "core/coin_manager.hpp"
#include "home/shop/in_game_shop_popup.hpp"
#include "home/shop/skin_controller.hpp"
#include "levelend/currency_eff_ui.hpp"

namespace {

class ShopFlow : public e2e::Playthrough {
protected:
  ShopFlow() { attachWindow(); }
  void toShop() {
    bootToHome();
    dismissOfflineNotice();
    ASSERT_TRUE(engine->click(*engine->findObjectOfType<UiHomeManager>()->btnShop));
    ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainShop") && InGameShopPopup::Instance(); }, 5));
    engine->advance(0.5);  // the skin page has slid in
  }
  InGameShopPopup& popup() { return InGameShopPopup::Instance().checked(); }
  int storedCoins() { return engine->settings().getInt(CoinManager::kCoinsKey, 0); }
};

TEST_F(ShopFlow, CoinsForAnAdFlyFromTheirButtonToTheCounterAndLandOnce) {
  bootToHome();
  dismissOfflineNotice();
  ASSERT_TRUE(engine->click(*engine->findObjectOfType<UiHomeManager>()->btnShop));
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainShop") && InGameShopPopup::Instance(); }, 5));
  engine->frames(2);
  const int before = storedCoins();
  fakes->ads.queueShow(sdk::ads::Format::Rewarded, sdk::testing::show::kRewardThenClose);
  ASSERT_TRUE(engine->click(*popup().btnGetAds));
  CurrencyEffUI& flyIn = CurrencyEffUI::Instance().checked();
  ASSERT_TRUE(engine->runUntil([&] { return flyIn.pendingCredits() == 1; }, 2)) << "the reward starts the fly-in";
  EXPECT_TRUE(flyIn.pileOfCoins->activeInHierarchy());
  EXPECT_EQ(storedCoins(), before) << "not before the coins land";
  engine->advance(0.85);
  shot("shop_coins_fly_in");
  ASSERT_TRUE(engine->runUntil([&] { return storedCoins() == before + 25; }, 1));
  EXPECT_EQ(flyIn.pendingCredits(), 0u);
  engine->advance(2);
  EXPECT_EQ(storedCoins(), before + 25) << "once";
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(ShopFlow, ThePremiumTiersLockOnTheCoinButtonHoldsOnTheHatAndEmojiPages) {
  toShop();
  SkinController& tiers = *popup().gameObject().getComponent<SkinController>();
  ASSERT_TRUE(engine->click(*tiers.btnPremium));
  engine->frames(1);
  EXPECT_FALSE(popup().btnBuyMe->gameObject().activeSelf());
  for (eng::Button* tab : {popup().btnHat.get(), popup().btnEmoji.get()}) {
    SCOPED_TRACE(tab->gameObject().name);
    ASSERT_TRUE(engine->click(*tab));
    engine->advance(0.5);
    EXPECT_FALSE(popup().skinParent->activeInHierarchy());
    EXPECT_TRUE(tiers.isActiveAndEnabled()) << "the tier tabs' check runs whichever page is open";
    // As a random open by ad shows it again while items of the page are left to buy.
    popup().btnBuyMe->gameObject().setActive(true);
    engine->frames(1);
    EXPECT_FALSE(popup().btnBuyMe->gameObject().activeSelf()) << "hidden again the next frame";
    EXPECT_TRUE(popup().lockBtnBuy->activeSelf());
  }
  EXPECT_EQ(exceptions(), 0);
}

}  // namespace
