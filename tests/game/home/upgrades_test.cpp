// The home screen: upgrade prices and purchases (coins, or a rewarded ad when coins are short),
// the rate prompt rule after the network check, leaving for a level or the shop, and the model
// standing in the equipped skin.
#include <gtest/gtest.h>

#include <string>

#include "core/coin_manager.hpp"
#include "core/player_data.hpp"
#include "core/remote_config.hpp"
#include "core/web_client.hpp"
#include "home/character/character_home_manager.hpp"
#include "home/ui/panel_rate_us.hpp"
#include "home/ui/setting_panel.hpp"
#include "home/ui/ui_home_manager.hpp"
#include "engine/testing/test_support.hpp"
#include "tests/game/home/home_fixture.hpp"
#include "tests/support/probe_server.hpp"
#include "scenes/home/home_screen.hpp"

namespace {

using eng::LogLevel;

// Stored settings, coins and tuning are written before open() builds the screen, and home stays
// null until open() has found the manager.
class HomeTest : public home_test::ScreenTest {
protected:
  std::shared_ptr<DataShopSkinScriptable> shop = home_test::smallCatalogue();
  UiHomeManager* home = nullptr;
  // Called from the scene builder in open(), right after the home screen is built, so its values
  // are in place when the prices are worked out. Left empty, it changes nothing.
  std::function<void(RemoteConfig&)> tuning;

  // Persistent objects come first, then the scene. The function returns void because gtest's
  // ASSERT macros need that; a failed one returns from this helper, not from the calling test.
  void open() {
    persistent();
    load("MainHome", [this](eng::SceneBuilder& b) {
      scenes::buildHomeScreenFrom(b, shop);
      if (tuning) tuning(*b.engine().findObjectOfType<RemoteConfig>(true));
    });
    home = engine.findObjectOfType<UiHomeManager>();
    ASSERT_TRUE(home);
    ASSERT_EQ(engine.logs().count(LogLevel::Exception), 0);
  }
  // Tests set no probe address, so the check reports online at once and no panel takes the taps.
  void settle() {
    engine.frames(2);
    ASSERT_FALSE(home->checkNetworkPanel->gameObject().activeSelf());
  }
  // Writes the stored balance directly, while the overload without arguments asks CoinManager. The
  // tests set the amount before open(), so the labels are drawn from it.
  void coins(int amount) { engine.settings().setInt("COINS", amount); }
  int coins() { return CoinManager::Instance()->Coins(); }
  static bool shown(const eng::Ref<eng::Text>& label) { return label->gameObject().activeSelf(); }
};

// ---- prices and labels ------------------------------------------------------------------------

struct PriceCase {
  const char* name;
  // A level of 0 here means that nothing is stored, which the screen shows as LEVEL 1. It is not a
  // level of its own.
  int hearts, currency, coins;
  int heartCost, currencyCost;
  bool heartByCoins, currencyByCoins;
};

class UpgradePriceTest : public HomeTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(UpgradePriceTest, PricesFollowTheLevelsAndTheLabelsTheBalance) {
  const PriceCase& c = GetParam();
  // The key is left unwritten for 0, so the default level is tested rather than a stored zero.
  if (c.hearts) engine.settings().setInt("KeyLevelHeartBonus", c.hearts);
  if (c.currency) engine.settings().setInt("KeyLevelCurrencyBonus", c.currency);
  coins(c.coins);
  open();
  EXPECT_EQ(home->heartUpgradeCost, c.heartCost);
  EXPECT_EQ(home->currencyUpgradeCost, c.currencyCost);
  EXPECT_EQ(home->textLevelMoreHeart->text, "LEVEL " + std::to_string(c.hearts ? c.hearts : 1));
  EXPECT_EQ(home->textLevelMoreCurrency->text, "LEVEL " + std::to_string(c.currency ? c.currency : 1));
  // Each upgrade shows one of two labels, the coin price or the ad offer, so the second
  // expectation of a pair is the opposite of the first.
  EXPECT_EQ(shown(home->textBuyMoreHeart), c.heartByCoins);
  EXPECT_EQ(shown(home->textBuyMoreHeartAds), !c.heartByCoins);
  EXPECT_EQ(shown(home->textBuyMoreCurrency), c.currencyByCoins);
  EXPECT_EQ(shown(home->textBuyMoreCurrencyAds), !c.currencyByCoins);
  // The text is compared just when the coin label is on show; for a hidden label the test makes no
  // demand on its content.
  if (c.heartByCoins) {
    EXPECT_EQ(home->textBuyMoreHeart->text, std::to_string(c.heartCost));
  }
  if (c.currencyByCoins) {
    EXPECT_EQ(home->textBuyMoreCurrency->text, std::to_string(c.currencyCost));
  }
}

// By default both prices start at 20, and each level above 1 adds 1 for hearts and 2 for currency.
// Heart level 101 gives 20 + 100 * 1 = 120, and currency level 51 gives 20 + 50 * 2 = 120. With 22
// coins, hearts at 21 can be paid but currency at 24 cannot. A balance equal to the price is
// enough.
INSTANTIATE_TEST_SUITE_P(
    Levels, UpgradePriceTest,
    ::testing::Values(PriceCase{"FreshInstall", 0, 0, 0, 20, 20, false, false},
                      PriceCase{"ExactlyTheHeartPrice", 0, 0, 20, 20, 20, true, true},
                      PriceCase{"OneHeartLevelTwoCurrencyLevels", 2, 3, 22, 21, 24, true, false},
                      PriceCase{"HighLevels", 101, 51, 200, 120, 120, true, true}),
    [](const ::testing::TestParamInfo<PriceCase>& param) { return std::string(param.param.name); });

// Level 4 is three steps above the first, so hearts cost 50 + 3 * 10 = 80. A step of 0 keeps
// currency at its base of 7. The 1000 coins keep the heart price label on show.
TEST_F(HomeTest, TheTuningRecordSetsThePriceRule) {
  coins(1000);
  engine.settings().setInt("KeyLevelHeartBonus", 4);
  tuning = [](RemoteConfig& config) {
    config.valueBaseBuyHeartUpdate = 50;
    config.valueUpdateBuyPerHeartUpdate = 10;
    config.valueBaseBuyPrizeUpdate = 7;
    config.valueUpdateBuyPerPrizeUpdate = 0;
  };
  open();
  EXPECT_EQ(home->heartUpgradeCost, 80);
  EXPECT_EQ(home->currencyUpgradeCost, 7);
  EXPECT_EQ(home->textBuyMoreHeart->text, "80");
}

// ---- buying ------------------------------------------------------------------------------------

struct BuyCase {
  const char* name;
  bool hearts;  // the hearts upgrade, else the currency one
};

// These accessors pick the upgrade under test from the parameter, so one test body covers both
// buttons. They dereference home, so they may be called only after open().
class UpgradeBuyTest : public HomeTest, public ::testing::WithParamInterface<BuyCase> {
protected:
  eng::Button& buy() { return GetParam().hearts ? *home->btnBuyMoreHeart : *home->btnBuyMoreCurrency; }
  int level() { return GetParam().hearts ? PlayerData::LevelHeartBonus() : PlayerData::LevelCurrnecyBonus(); }
  // The upgrade that was not tapped; checking it catches a purchase that raises the wrong level.
  int otherLevel() { return GetParam().hearts ? PlayerData::LevelCurrnecyBonus() : PlayerData::LevelHeartBonus(); }
  eng::Text& price() { return GetParam().hearts ? *home->textBuyMoreHeart : *home->textBuyMoreCurrency; }
  eng::Text& ads() { return GetParam().hearts ? *home->textBuyMoreHeartAds : *home->textBuyMoreCurrencyAds; }
};

// Both upgrades cost 20 at level 1, so 20 coins is the smallest balance that takes the coin route.
TEST_P(UpgradeBuyTest, ExactlyThePricePaysWithCoinsAndRaisesTheLevel) {
  coins(20);
  open();
  settle();
  int announced = 0;
  CoinManager::CoinsUpdated.add([&](int, int change, bool flag) {
    announced = change;
    // A purchase announces its change with the flag false, whereas a fly-in credit announces true.
    EXPECT_FALSE(flag);
  });
  ASSERT_TRUE(price().gameObject().activeSelf());
  ASSERT_TRUE(engine.click(buy()));
  EXPECT_EQ(coins(), 0);
  // The default of -1 tells a stored balance of 0 from a balance that was never written.
  EXPECT_EQ(engine.settings().getInt("COINS", -1), 0);
  EXPECT_EQ(announced, -20);
  EXPECT_EQ(level(), 2);
  EXPECT_EQ(otherLevel(), 1);
  EXPECT_EQ(fakes.haptics.emphasisCount(), 1);
  EXPECT_TRUE(sound("Apply").source->isPlaying());
  EXPECT_TRUE(home->updateVfx->isPlaying());
  // Refreshed for the next level: 0 coins cannot pay it.
  EXPECT_FALSE(price().gameObject().activeSelf());
  EXPECT_TRUE(ads().gameObject().activeSelf());
}

// One coin below the price of 20 sends the tap down the ad route. startAds() is not called here,
// so the request ends in the message, and level, coins, haptics and effect stay untouched.
TEST_P(UpgradeBuyTest, ShortOfCoinsWithoutTheAdStackTheAdIsRefusedAndNothingChanges) {
  coins(19);
  open();
  settle();
  ASSERT_TRUE(ads().gameObject().activeSelf());
  ASSERT_TRUE(engine.click(buy()));
  EXPECT_TRUE(adMessage->activeSelf());
  EXPECT_EQ(level(), 1);
  EXPECT_EQ(coins(), 19);
  EXPECT_EQ(fakes.haptics.emphasisCount(), 0);
  EXPECT_FALSE(home->updateVfx->isPlaying());
}

TEST_P(UpgradeBuyTest, ShortOfCoinsAWatchedAdRaisesTheLevelAndKeepsTheCoins) {
  coins(19);
  open();
  settle();
  // The ad stack and the watched outcome have to be set up before the tap that asks for the ad.
  startAds();
  watchRewarded();
  ASSERT_TRUE(engine.click(buy()));
  // The reward comes through the ad flow rather than from the tap itself, so the level is read
  // after the ads have settled.
  settleAds();
  EXPECT_EQ(level(), 2);
  EXPECT_EQ(otherLevel(), 1);
  EXPECT_EQ(coins(), 19);
  EXPECT_EQ(fakes.haptics.emphasisCount(), 1);
  EXPECT_TRUE(home->updateVfx->isPlaying());
  // At level 2 the next price is 20 + 1 = 21 for hearts or 20 + 2 = 22 for currency, which shows
  // that the ad route refreshes the prices too.
  EXPECT_EQ(GetParam().hearts ? home->heartUpgradeCost : home->currencyUpgradeCost, GetParam().hearts ? 21 : 22);
}

INSTANTIATE_TEST_SUITE_P(Upgrades, UpgradeBuyTest,
                         ::testing::Values(BuyCase{"Hearts", true}, BuyCase{"Currency", false}),
                         [](const ::testing::TestParamInfo<BuyCase>& param) { return std::string(param.param.name); });

TEST_F(HomeTest, SettingsButtonsShowAndHideThePanelWithFeedback) {
  open();
  settle();
  ASSERT_FALSE(home->settingPanel->gameObject().activeSelf());
  ASSERT_TRUE(engine.click(*home->btnSetting));
  EXPECT_TRUE(home->settingPanel->gameObject().activeSelf());
  ASSERT_TRUE(engine.click(*home->btnExitSetting));
  EXPECT_FALSE(home->settingPanel->gameObject().activeSelf());
  // One haptic for opening and one for closing.
  EXPECT_EQ(fakes.haptics.emphasisCount(), 2);
}

TEST_F(HomeTest, TheSetUpShowsTheBattleAndPlaysTheHomeMusic) {
  engine.settings().setInt("LevelShow", 12);
  coins(345);
  open();
  engine.frames(1);
  EXPECT_EQ(home->textBattle->text, "Battle 12");
  EXPECT_EQ(home->curentCointText->text, "345");
  EXPECT_TRUE(sound("Home").source->isPlaying());
  EXPECT_TRUE(engine.logs().contains("Check Connect"));
}

// ---- the network check and the rate prompt -----------------------------------------------------

using test_support::ProbeServer;

struct RateCase {
  const char* name;
  bool online;
  bool popup;  // rating_popup
  int levelShow;
  bool rated;
  bool shown;
};

class RatePromptTest : public HomeTest, public ::testing::WithParamInterface<RateCase> {
protected:
  // Held by the fixture so that it keeps answering while the routine started in open() runs. It
  // stays null in the offline case.
  std::unique_ptr<ProbeServer> server;
};

TEST_P(RatePromptTest, ThePromptIsOfferedOnlyOnlineAtTheRatingLevelAndBeforeAnAnswer) {
  const RateCase& c = GetParam();
  if (c.online) {
    server = std::make_unique<ProbeServer>();
    eng::HttpPolicy policy;
    // The probe server is reached over loopback HTTP, which the policy must allow. Policy and
    // address are both set before open(), because the check starts with the screen.
    policy.allowLoopbackHttp = true;
    webClient().setPolicy(policy);
    eng::config().set(PlayerData::kProbeUrlSetting, server->url());
  } else {
    // Nothing listens on loopback port 1: the probe is refused at once.
    eng::config().set(PlayerData::kProbeUrlSetting, "https://127.0.0.1:1/");
  }
  engine.settings().setInt("LevelShow", c.levelShow);
  PlayerData::IsRated(c.rated);
  // The rating level is fixed at 5, so shown levels 4, 5 and 6 fall just before, on and just after
  // it. The captured case outlives the call, since open() runs the lambda.
  tuning = [&](RemoteConfig& config) {
    config.rating_popup = c.popup;
    config.rating_location = 5;
  };
  open();
  // The probe is the only routine until the prompt prepares a review.
  ASSERT_TRUE(engine.runUntil([&] { return engine.routineCount() == 0; }, 10, {.worker = true}));
  // Two more frames give the prompt time to appear and start its review routine. The count of 0
  // then shows that nothing is still running that could change the results below.
  engine.frames(2);
  ASSERT_EQ(engine.routineCount(), 0u);
  EXPECT_EQ(home->checkNetworkPanel->gameObject().activeSelf(), !c.online);
  EXPECT_EQ(home->panelRateUs->content->activeSelf(), c.shown);
  EXPECT_EQ(fakes.review.count("requestReviewFlow"), c.shown ? 1 : 0);
  if (c.online) {
    EXPECT_EQ(server->probes(), 1);
  }
}

// The first row meets every condition and shows the prompt. Each later row breaks exactly one of
// them, so a failure points at the condition concerned.
INSTANTIATE_TEST_SUITE_P(
    Rule, RatePromptTest,
    ::testing::Values(RateCase{"AtTheRatingLevel", true, true, 5, false, true},
                      RateCase{"LevelBefore", true, true, 4, false, false},
                      RateCase{"LevelAfter", true, true, 6, false, false},
                      RateCase{"AlreadyAnswered", true, true, 5, true, false},
                      RateCase{"PromptSwitchedOff", true, false, 5, false, false},
                      RateCase{"Offline", false, true, 5, false, false}),
    [](const ::testing::TestParamInfo<RateCase>& param) { return std::string(param.param.name); });

// ---- leaving ------------------------------------------------------------------------------------

struct LeaveCase {
  const char* name;
  bool play;
  const char* scene;
};

class LeaveHomeTest : public HomeTest, public ::testing::WithParamInterface<LeaveCase> {};

// The scenes are registered by hand instead of through open(), because persistent(true) followed
// by one second must reach MainHome by itself, and the buttons need real targets to load.
TEST_P(LeaveHomeTest, TheHomeMusicIsPausedBeforeTheLoadStarts) {
  engine.scenes().registerScene(2, "MainHome", [this](eng::SceneBuilder& b) { scenes::buildHomeScreenFrom(b, shop); });
  for (const char* name : {"GamePlay", "MainShop"}) {
    // The first letter picks the build index: 3 for GamePlay, 4 for MainShop. The name is captured
    // by value because the builder runs after the loop has ended.
    engine.scenes().registerScene(name[0] == 'G' ? 3 : 4, name, [this, name](eng::SceneBuilder& b) {
      built.push_back(name);
      b.create(name);
    });
  }
  persistent(true);
  engine.advance(1);
  ASSERT_EQ(engine.scenes().activeName(), "MainHome");
  home = engine.findObjectOfType<UiHomeManager>();
  ASSERT_FALSE(home->checkNetworkPanel->gameObject().activeSelf());
  ASSERT_TRUE(sound("Home").source->isPlaying());
  ASSERT_TRUE(engine.click(GetParam().play ? *home->btnStartGame : *home->btnShop));
  // No frame passes between the tap and these checks, so the pause, the loading screen and the
  // haptic must all come from the click handler itself.
  EXPECT_TRUE(sound("Home").source->isPaused());
  EXPECT_TRUE(loader->loadingControll->gameObject().activeSelf());
  EXPECT_EQ(fakes.haptics.emphasisCount(), 1);
  engine.advance(1);
  EXPECT_EQ(engine.scenes().activeName(), GetParam().scene);
  // Comparing the whole list also rules out a second load or a visit to the other scene.
  EXPECT_EQ(built, (std::vector<std::string>{GetParam().scene}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveHomeTest,
                         ::testing::Values(LeaveCase{"Play", true, "GamePlay"}, LeaveCase{"Shop", false, "MainShop"}),
                         [](const ::testing::TestParamInfo<LeaveCase>& param) { return std::string(param.param.name); });

// ---- the model ---------------------------------------------------------------------------------

class HomeCharacterTest : public HomeTest {
protected:
  // Returns the index of the active skin if exactly one is active, else -2. With skins 0 and 3
  // both active the count is 2, so the result matches no valid index. The model is looked up on
  // each call because a new visit builds a new one.
  int shownSkin() {
    auto* model = engine.findObjectOfType<CharacterHomeManager>();
    int shown = -1, count = 0;
    for (std::size_t i = 0; i < model->modelSkin.size(); ++i) {
      if (model->modelSkin[i]->activeSelf()) shown = int(i), ++count;
    }
    return count == 1 ? shown : -2;
  }
};

TEST_F(HomeCharacterTest, NothingEquippedShowsTheFirstSkin) {
  open();
  EXPECT_EQ(shownSkin(), 0);
}

TEST_F(HomeCharacterTest, TheEquippedSkinIsShownAndTheNextVisitShowsANewOne) {
  engine.settings().setInt("User_Data_UsedSkin", 3);
  open();
  EXPECT_EQ(shownSkin(), 3);
  engine.settings().setInt("User_Data_UsedSkin", 5);
  // A new id does not reach a model already on screen; it is read when the screen is next built,
  // hence the trip through another scene.
  EXPECT_EQ(shownSkin(), 3);
  load("Elsewhere", [](eng::SceneBuilder& b) { b.create("Nothing"); });
  load("MainHome", {});
  EXPECT_EQ(shownSkin(), 5);
}

TEST_F(HomeCharacterTest, AnEquippedIdOutsideTheSkinsShowsTheFirstAndKeepsTheStoredId) {
  engine.settings().setInt("User_Data_UsedSkin", 40);
  open();
  EXPECT_EQ(shownSkin(), 0);
  // The fallback affects the display alone: id 40 stays stored and is not overwritten with 0.
  EXPECT_EQ(engine.settings().getInt("User_Data_UsedSkin", 0), 40);
  EXPECT_TRUE(engine.logs().containsPart("CharacterHomeManager.modelSkin: index 40 is out of range"));
}

}  // namespace
