// The ads on the shipped scenes from build scene 0: the bundled game-data record starts the ad
// stack by itself, and every ad button of the game reaches a real ad through the bridge, first
// with the scriptable fake SDK, then with the house ads the game ships with.
#include "tests/e2e/e2e_fixture.hpp"

#include "core/coin_manager.hpp"
#include "engine/ui/canvas.hpp"
#include "home/shop/in_game_shop_popup.hpp"
#include "levelend/end_panel.hpp"
#include "levelend/get_ads.hpp"
#include "services/ads/tev_ad_bridge.hpp"
#include "services/backend/api_manager.hpp"
#include "services/sdk_init/apps_flyer_init.hpp"
#include "services/sdk_init/meta_init.hpp"

namespace {

using corvane::tev::TevAdBridge;
using sdk::ads::Format;
namespace show = sdk::testing::show;

class AdRoad : public e2e::Playthrough {
protected:
  explicit AdRoad(e2e::AdsSdk sdk = e2e::AdsSdk::Fake) : Playthrough(1234, sdk) {}

  eng::GameObject& noAdMessage() { return *TevAdBridge::instance->displaymessage; }
  void dismissNoAdMessage() {
    ASSERT_TRUE(noAdMessage().activeSelf());
    ASSERT_TRUE(engine->click(button(noAdMessage(), "Ok")));
  }
  int coins() { return CoinManager::Instance()->Coins(); }
  GetAds& multiplierBar() { return *ui().completedLevelUi->getComponentInChildren<GetAds>(true); }
  eng::Button& claim() { return button(*ui().completedLevelUi, "BtnTapStop"); }
  // A level from the home screen to its result screen.
  void playALevel(bool win) {
    playFromHome();
    ASSERT_TRUE(engine->click(tapArea()));
    playPlatforms(win ? e2e::Pick::Best : e2e::Pick::Worst, win ? e2e::Pick::Worst : e2e::Pick::Best);
    ASSERT_TRUE(toResult());
    ASSERT_TRUE((win ? ui().completedLevelUi : ui().looseLevelUi)->activeSelf());
  }
  // A won level up to the complete screen, its base reward paid.
  void winALevel() {
    playALevel(true);
    engine->advance(0.5);
  }
  void loseALevel() { playALevel(false); }
  // Waits for the multiplied reward: count-up, fly-in, credit. The amount the bar settled on.
  int claimedAmount(int before) {
    EXPECT_TRUE(engine->runUntil([&] { return coins() > before; }, 5)) << "no multiplied reward arrived";
    return coins() - before;
  }
};

TEST_F(AdRoad, TheBundledRecordStartsTheAdStackAndLoadsEveryFormat) {
  bootToHome();
  EXPECT_TRUE(engine->logs().containsPart("ggd parsed: Game: id: 69"));
  EXPECT_TRUE(engine->logs().contains("mapping admob event triggers to ima event triggers"));
  EXPECT_TRUE(engine->logs().contains("[ADMOB]: admob initialized"));
  for (const char* line : {"[ADMOB]: Banner ad loaded.", "[ADMOB]: Interstitial ad loaded.",
                           "[ADMOB]: Rewarded ad loaded.",
                           "[ADMOB]: AppOpen ad loaded. Please background the app and return."}) {
    EXPECT_TRUE(engine->logs().contains(line)) << line;
  }
  EXPECT_TRUE(corvane::tev::API_Manager::instance);
  EXPECT_TRUE(corvane::tev::AppsFlyerInit::instance);
  EXPECT_TRUE(corvane::tev::MetaInit::instance);
  EXPECT_EQ(fakes->attribution.count("start"), 1);
  EXPECT_FALSE(engine->logs().containsPart("dev error"));
  EXPECT_EQ(exceptions(), 0);
}

// Closed early or failed to show: nothing is paid, the pointer swings on and Claim works again.
TEST_F(AdRoad, ClaimPaysTheMultipliedRewardOnceOnlyForAWatchedVideo) {
  bootToHome();
  winALevel();
  const int afterBase = coins();
  EXPECT_GT(afterBase, 0);
  for (const auto& refused : {show::kCloseWithoutReward, show::kFailedToShow}) {
    ASSERT_TRUE(engine->runUntil([&] { return rewardedReady(); }, 1));
    fakes->ads.queueShow(Format::Rewarded, refused);
    ASSERT_TRUE(engine->click(claim()));
    ASSERT_TRUE(engine->runUntil([&] { return noAdMessage().activeSelf(); }, 1));
    EXPECT_FLOAT_EQ(engine->time().scale(), 1.f);
    EXPECT_FALSE(multiplierBar().isClaimed);
    dismissNoAdMessage();
    const float x = multiplierBar().pointUI->anchoredPosition.x;
    engine->advance(0.3);
    EXPECT_NE(multiplierBar().pointUI->anchoredPosition.x, x) << "the pointer swings again";
    EXPECT_EQ(coins(), afterBase);
  }

  ASSERT_TRUE(engine->runUntil([&] { return rewardedReady(); }, 1));
  fakes->ads.queueShow(Format::Rewarded, show::kRewardThenClose);
  ASSERT_TRUE(engine->click(claim()));
  ASSERT_TRUE(engine->runUntil([&] { return multiplierBar().isClaimed; }, 1));
  EXPECT_FALSE(noAdMessage().activeSelf());
  EXPECT_TRUE(engine->logs().contains("admob ad rewarded: True"));
  const int paid = claimedAmount(afterBase);
  const int base = std::stoi(ui().completedLevelUi->getComponentInChildren<EndPanel>(true)->textCurrencyIngame->text);
  EXPECT_GE(paid, 2 * base) << "a multiplied reward";
  EXPECT_EQ(paid % base, 0);
  // Once: the screen leads out and nothing more arrives.
  engine->advance(6);
  EXPECT_EQ(coins(), afterBase + paid);
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(AdRoad, AHomeUpgradeIsPaidByAVideoWhenTheCoinsAreShort) {
  bootToHome();
  dismissOfflineNotice();
  auto& home = *engine->findObjectOfType<UiHomeManager>();
  ASSERT_LT(coins(), 20);
  ASSERT_TRUE(home.textBuyMoreHeartAds->gameObject().activeSelf()) << "FREE for a video";
  const int level = PlayerData::LevelHeartBonus();
  fakes->ads.queueShow(Format::Rewarded, show::kRewardThenClose);
  ASSERT_TRUE(engine->click(*home.btnBuyMoreHeart));
  ASSERT_TRUE(engine->runUntil([&] { return PlayerData::LevelHeartBonus() == level + 1; }, 1));
  EXPECT_EQ(coins(), 0) << "nothing taken";

  // Closed early: no upgrade.
  ASSERT_TRUE(engine->runUntil([&] { return rewardedReady(); }, 1));
  fakes->ads.queueShow(Format::Rewarded, show::kCloseWithoutReward);
  const int currency = PlayerData::LevelCurrnecyBonus();
  ASSERT_TRUE(engine->click(*home.btnBuyMoreCurrency));
  ASSERT_TRUE(engine->runUntil([&] { return noAdMessage().activeSelf(); }, 1));
  EXPECT_EQ(PlayerData::LevelCurrnecyBonus(), currency);
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(AdRoad, ReplayOnTheFailedPanelPlaysTheSameLevelAgainForAVideo) {
  bootToHome();
  loseALevel();
  const int index = LevelManager::instance->getCurrentLevelIndex();
  const int loads = engine->scenes().loadCount();
  fakes->ads.queueShow(Format::Rewarded, show::kRewardThenClose);
  ASSERT_TRUE(engine->click(button(*ui().looseLevelUi, "BtnReplay")));
  ASSERT_TRUE(engine->runUntil([&] { return engine->scenes().loadCount() > loads && sceneStarted("GamePlay") && UiManager::instance; }, 3));
  EXPECT_EQ(LevelManager::instance->getCurrentLevelIndex(), index);
  EXPECT_TRUE(ui().tapToPlay->activeSelf());
  EXPECT_FLOAT_EQ(engine->time().scale(), 1.f);
  EXPECT_EQ(exceptions(), 0);
}

// No thanks shows an interstitial from shown level 3 on (levelStartShowInter), not before.
TEST_F(AdRoad, NoThanksShowsAnInterstitialFromTheConfiguredLevelOn) {
  bootToHome();
  for (int levelShow : {1, 2, 3, 4}) {
    SCOPED_TRACE("LevelShow " + std::to_string(levelShow));
    PlayerData::LevelShow(levelShow);
    PlayerData::NumberLose(0);  // no suggestion offer in the way
    loseALevel();
    ASSERT_TRUE(engine->runUntil([&] { return adManager()->interstitialAd && adManager()->interstitialAd->readyToShow(); }, 1));
    auto ad = fakes->ads.lastAd(Format::Interstitial);
    noThanksToHome(*ui().looseLevelUi);
    EXPECT_EQ(ad->shows(), levelShow >= 3 ? 1 : 0);
  }
  EXPECT_TRUE(engine->logs().contains("[ADMOB]: Interstitial ad closed."));
  EXPECT_FLOAT_EQ(engine->time().scale(), 1.f);
  EXPECT_EQ(exceptions(), 0);
}

// The banner docks at the bottom, the screens lay out above it, and it is replaced every 20 s.
TEST_F(AdRoad, TheHomeBannerKeepsClearOfEveryButtonAndRefreshesEveryTwentySeconds) {
  bootToHome();
  const auto banner = fakes->ads.lastBanner();
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->position(), sdk::ads::BannerPosition::Bottom);
  const int band = engine->subsystem<eng::Screen>().reservedBottom();
  EXPECT_EQ(band, banner->size().height);
  EXPECT_EQ(banner->size().width, engine->subsystem<eng::Screen>().width());
  for (eng::Button* b : engine->findObjectsOfType<eng::Button>()) {
    if (!b->gameObject().activeInHierarchy()) continue;
    auto* rect = dynamic_cast<eng::RectTransform*>(&b->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_GE(eng::screenRectOf(*rect).y, float(band) - 0.5f) << b->gameObject().name << " is under the banner";
  }
  dismissOfflineNotice();
  EXPECT_TRUE(engine->click(homePlayButton())) << "PLAY takes a tap";

  engine->advance(19.5);
  EXPECT_EQ(fakes->ads.lastBanner(), banner);
  engine->advance(1);
  EXPECT_NE(fakes->ads.lastBanner(), banner) << "a new banner after 20 s";
  EXPECT_EQ(engine->subsystem<eng::Screen>().reservedBottom(), band) << "the band stays through the refresh";
}

// Five failed rewarded loads in a row: the fifth starts the 20 s back-off, and until it ends a
// video button is refused at once; then the next load brings the video.
TEST_F(AdRoad, AfterFiveFailedLoadsTheVideoComesBackTwentySecondsLater) {
  for (int i = 0; i < 5; ++i) fakes->ads.queueLoad(Format::Rewarded, sdk::testing::LoadOutcome::Error);
  engine->scenes().load(0);
  ASSERT_TRUE(pumpUntil([&] { return adManager() && adManager()->rewardedRetryPaused; }));
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainHome"); }, 5));
  EXPECT_EQ(fakes->ads.count("loadRewarded"), 5);
  dismissOfflineNotice();
  auto& home = *engine->findObjectOfType<UiHomeManager>();
  const int level = PlayerData::LevelHeartBonus();
  ASSERT_TRUE(engine->click(*home.btnBuyMoreHeart));
  EXPECT_TRUE(engine->logs().contains("[ADMOB]: Rewarded ad is not ready yet."));
  ASSERT_TRUE(engine->runUntil([&] { return noAdMessage().activeSelf(); }, 1));
  dismissNoAdMessage();
  engine->advance(19);
  EXPECT_EQ(fakes->ads.count("loadRewarded"), 5);
  ASSERT_TRUE(engine->runUntil([&] { return rewardedReady(); }, 2));
  EXPECT_EQ(fakes->ads.count("loadRewarded"), 6);
  ASSERT_TRUE(engine->click(*home.btnBuyMoreHeart));
  ASSERT_TRUE(engine->runUntil([&] { return PlayerData::LevelHeartBonus() == level + 1; }, 1));
  EXPECT_EQ(exceptions(), 0);
}

// An app-open ad follows a resume once 5 s of game time have passed since the SDK start-up.
TEST_F(AdRoad, AnAppOpenAdFollowsAResumeOnlyAfterTheStartUpLock) {
  bootToHome();
  auto ad = fakes->ads.lastAd(Format::AppOpen);
  ASSERT_TRUE(ad);
  engine->notifyPause(true);
  engine->notifyPause(false);
  engine->frames(2);
  EXPECT_EQ(ad->shows(), 0) << "within the first 5 s";
  engine->advance(5);
  engine->notifyPause(true);
  engine->notifyPause(false);
  engine->frames(2);
  EXPECT_EQ(ad->shows(), 1);
  EXPECT_TRUE(engine->logs().contains("showing app open ad"));
  EXPECT_FLOAT_EQ(engine->time().scale(), 1.f) << "app-open ads leave the time scale alone";
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(AdRoad, TheShopGivesCoinsAndOpensARandomItemForAVideo) {
  bootToHome();
  dismissOfflineNotice();
  ASSERT_TRUE(engine->click(*engine->findObjectOfType<UiHomeManager>()->btnShop));
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainShop"); }, 3));
  engine->frames(2);
  auto* popup = engine->findObjectOfType<InGameShopPopup>();
  ASSERT_NE(popup, nullptr);

  const int before = coins();
  fakes->ads.queueShow(Format::Rewarded, show::kRewardThenClose);
  ASSERT_TRUE(engine->click(*popup->btnGetAds));
  ASSERT_TRUE(engine->runUntil([&] { return coins() == before + InGameShopPopup::kCoinsForAd; }, 4));

  // Closed early: no coins.
  ASSERT_TRUE(engine->runUntil([&] { return rewardedReady(); }, 1));
  fakes->ads.queueShow(Format::Rewarded, show::kCloseWithoutReward);
  ASSERT_TRUE(engine->click(*popup->btnGetAds));
  ASSERT_TRUE(engine->runUntil([&] { return noAdMessage().activeSelf(); }, 1));
  engine->advance(3);
  EXPECT_EQ(coins(), before + InGameShopPopup::kCoinsForAd);
  dismissNoAdMessage();

  // The random open for a video in the shipped game: every item is owned from the start, so a
  // watched video opens nothing, takes no coins, and no refusal message shows.
  auto owned = [] {
    int n = 0;
    for (const auto& cell : InGameShopPopup::Instance()->skinItemUIs) n += cell->item().IsBought();
    for (const auto& cell : InGameShopPopup::Instance()->hatItemUIs) n += cell->item().IsBought();
    for (const auto& cell : InGameShopPopup::Instance()->emojiItemUIs) n += cell->item().IsBought();
    return n;
  };
  const int items = int(popup->skinItemUIs.size() + popup->hatItemUIs.size() + popup->emojiItemUIs.size());
  ASSERT_GT(items, 0);
  ASSERT_EQ(owned(), items) << "every item is bought at start";
  ASSERT_FALSE(popup->CollectNoBought());
  ASSERT_TRUE(engine->runUntil([&] { return rewardedReady(); }, 1));
  const auto video = fakes->ads.lastAd(Format::Rewarded);
  const std::size_t logged = engine->logs().lines().size();
  fakes->ads.queueShow(Format::Rewarded, show::kRewardThenClose);
  ASSERT_TRUE(engine->click(*popup->btnBuyMeADS));
  ASSERT_TRUE(engine->runUntil([&] { return !TevAdBridge::instance->rewardedAdInProgress; }, 1));
  engine->frames(3);
  EXPECT_EQ(video->shows(), 1) << "the video was shown";
  bool rewarded = false;
  for (std::size_t i = logged; i < engine->logs().lines().size(); ++i) {
    rewarded = rewarded || engine->logs().lines()[i].text == "admob ad rewarded: True";
  }
  EXPECT_TRUE(rewarded) << "the reward reached the shop";
  EXPECT_EQ(owned(), items);
  EXPECT_EQ(coins(), before + InGameShopPopup::kCoinsForAd);
  EXPECT_FALSE(noAdMessage().activeSelf());
  EXPECT_EQ(exceptions(), 0);
}

// The house ads a person meets: a countdown and a close button, the game held still while the ad
// is up, and the reward only for the whole countdown.
class HouseAdRoad : public AdRoad {
protected:
  HouseAdRoad() : AdRoad(e2e::AdsSdk::HouseAds) {}
  sdk::ads::HouseAdOverlay& overlay() { return static_cast<sdk::ads::HouseAdOverlay&>(houseAds->presenter()); }
};

TEST_F(HouseAdRoad, ClaimWithAHouseAdPaysOnlyWhenWatchedToTheEnd) {
  bootToHome();
  ASSERT_EQ(houseAds->shownBanners().size(), 1u) << "the banner is up";
  winALevel();
  const int afterBase = coins();

  // Closed early: nothing paid.
  ASSERT_TRUE(engine->click(claim()));
  ASSERT_TRUE(engine->runUntil([&] { return overlay().fullScreenPanel() != nullptr; }, 1));
  engine->frames(2);
  EXPECT_FLOAT_EQ(engine->time().scale(), 0.f);
  EXPECT_EQ(overlay().countdownText()->text, "Reward in 5");
  ASSERT_NE(overlay().closeButton(), nullptr);
  const double gameTime = engine->time().now();
  engine->advance(2);
  EXPECT_EQ(engine->time().now(), gameTime) << "game time is held while the ad is up";
  EXPECT_EQ(overlay().countdownText()->text, "Reward in 3");
  ASSERT_TRUE(engine->click(*overlay().closeButton()));
  ASSERT_TRUE(engine->runUntil([&] { return noAdMessage().activeSelf(); }, 1));
  EXPECT_FLOAT_EQ(engine->time().scale(), 1.f);
  EXPECT_FALSE(multiplierBar().isClaimed);
  EXPECT_EQ(coins(), afterBase);
  dismissNoAdMessage();

  // Watched to the end: the multiplied reward, once.
  ASSERT_TRUE(engine->runUntil([&] { return rewardedReady(); }, 1));
  ASSERT_TRUE(engine->click(claim()));
  ASSERT_TRUE(engine->runUntil([&] { return overlay().fullScreenPanel() != nullptr; }, 1));
  engine->advance(5.1);
  EXPECT_EQ(overlay().countdownText()->text, "Reward earned");
  ASSERT_TRUE(engine->click(*overlay().closeButton()));
  ASSERT_TRUE(engine->runUntil([&] { return multiplierBar().isClaimed; }, 1));
  EXPECT_FALSE(noAdMessage().activeSelf());
  const int paid = claimedAmount(afterBase);
  engine->advance(6);
  EXPECT_EQ(coins(), afterBase + paid);
  EXPECT_FALSE(engine->logs().containsPart("dev error"));
  EXPECT_EQ(exceptions(), 0);
}

}  // namespace
