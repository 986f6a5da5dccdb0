// The ad manager's banner and app-open formats over the fake ads SDK: the 20 s banner refresh with
// one schedule at a time, banners switched off, and the app-open ad on resume with its lock, its
// shown-ad guard and its 4 h lifetime.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/config.hpp"
#include "engine/platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "sdk/testing/fakes.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/ads/tev_ad_play.hpp"
#include "services/ads/tev_admob_manager.hpp"

namespace {

using corvane::tev::AdSwitches;
using corvane::tev::Tev_AdPlay;
using corvane::tev::TevAdmobManager;
using eng::LogLevel;
using eng::testing::TestEngine;
using sdk::ads::Format;
using sdk::testing::BannerStep;
using sdk::testing::LoadOutcome;
using namespace std::chrono_literals;

const std::string kManager = "AdStack (corvane.tev.TevAdmobManager)";

class BannerAndAppOpenTest : public ::testing::Test {
public:  // the resume cases below prepare their state through it
  TestEngine engine;
  sdk::testing::Fakes fakes = sdk::testing::installFakes(engine);
  Tev_AdPlay* facade = nullptr;
  TevAdmobManager* manager = nullptr;
  int managerEvents = 0;

  BannerAndAppOpenTest() {
    eng::config().set("ads", {{"bannerAdUnitId", "unit-banner"},
                              {"interstitialAdUnitId", "unit-interstitial"},
                              {"rewardedAdUnitId", "unit-rewarded"},
                              {"appOpenAdUnitId", "unit-appopen"}});
  }

  // The facade adds the manager; the SDK starts and every first load is answered, each callback
  // arriving in a later frame as the SDK's do.
  void startUp() {
    facade = &engine.createObject("AdStack").addComponent<Tev_AdPlay>();
    AdSwitches::Init();
    manager = facade->AdmobManager().get();
    ASSERT_TRUE(manager);
    for (auto* event : {&manager->OnAdOpeningEvent, &manager->OnAdClosedEvent, &manager->OnAdFailedToLoadEvent}) {
      event->add([this] { ++managerEvents; });
    }
    engine.frames(4);
    ASSERT_TRUE(manager->isInitialized);
    ASSERT_TRUE(manager->appOpenAd);
    ASSERT_EQ(fakes.ads.inFlight(), 0u);
  }
  int bannerRequests() const { return fakes.ads.count("createBanner"); }
  // Game seconds until the next banner request, frame by frame.
  double secondsToNextBannerRequest() {
    const int before = bannerRequests();
    const double start = engine.time().now();
    engine.runUntil([&] { return bannerRequests() != before; }, 60);
    return engine.time().now() - start;
  }
  int appOpenLoads() const { return fakes.ads.count("loadAppOpen"); }
  int appOpenShows() const { return fakes.ads.count("show app-open"); }
  void resume() {
    engine.notifyPause(false);
    engine.frames(1);
  }
  std::size_t mark() { return engine.logs().lines().size(); }
  std::vector<std::string> infoSince(std::size_t from) {
    std::vector<std::string> out;
    const auto& lines = engine.logs().lines();
    for (std::size_t i = from; i < lines.size(); ++i) {
      if (lines[i].level == LogLevel::Info) out.push_back(lines[i].text);
    }
    return out;
  }
};

// ---- banner -----------------------------------------------------------------------------------

TEST_F(BannerAndAppOpenTest, TheStartUpBannerIsReplacedEveryTwentySecondsOfGameTime) {
  startUp();
  ASSERT_EQ(bannerRequests(), 1);
  EXPECT_TRUE(engine.logs().contains("[ADMOB]: Banner ad loaded."));
  auto first = fakes.ads.lastBanner();
  engine.advance(19.8);
  EXPECT_EQ(bannerRequests(), 1);
  engine.advance(0.3);
  EXPECT_EQ(bannerRequests(), 2);
  EXPECT_EQ(first->destroys(), 1);
  EXPECT_NE(fakes.ads.lastBanner(), first);

  // Game time drives the refresh: nothing while the time scale is 0.
  engine.time().setScale(0);
  engine.advance(60);
  EXPECT_EQ(bannerRequests(), 2);
  engine.time().setScale(1);
  engine.advance(20.1);
  EXPECT_EQ(bannerRequests(), 3);
}

TEST_F(BannerAndAppOpenTest, LoadFailuresAreRetriedEveryTwentySecondsWithoutLimit) {
  for (int i = 0; i < 8; ++i) fakes.ads.queueLoad(Format::Banner, LoadOutcome::Error);
  startUp();
  for (int retry = 1; retry <= 8; ++retry) {
    // Counted from the failure, which arrives a frame after its request.
    EXPECT_NEAR(secondsToNextBannerRequest(), 20.0, 0.05) << "retry " << retry;
    EXPECT_EQ(bannerRequests(), retry + 1);
  }
  int failures = 0;
  for (const auto& t : engine.logs().texts(LogLevel::Info)) {
    if (t == "[ADMOB]: Banner ad failed to load with error: No fill.") ++failures;
  }
  EXPECT_EQ(failures, 8);
}

TEST_F(BannerAndAppOpenTest, AnExtraRequestReplacesTheScheduleInsteadOfStartingASecondChain) {
  startUp();
  engine.advance(10);
  facade->LoadAdmobBanner();  // 10 s before the scheduled refresh
  facade->CheckLoadBanner();
  facade->CheckLoadBanner();  // once only
  EXPECT_EQ(bannerRequests(), 3);
  engine.frames(2);           // the last banner loads
  // One refresh every 20 s from the last load: none at the old due time.
  engine.advance(15);
  EXPECT_EQ(bannerRequests(), 3);
  engine.advance(5.2);
  EXPECT_EQ(bannerRequests(), 4);
  engine.advance(40);
  EXPECT_EQ(bannerRequests(), 6);
}

TEST_F(BannerAndAppOpenTest, ADestroyedBannerComesBackWithTheScheduledRequest) {
  startUp();
  auto banner = fakes.ads.lastBanner();
  facade->DestroyAdmobBanner();
  EXPECT_EQ(banner->destroys(), 1);
  EXPECT_FALSE(manager->bannerView);
  engine.advance(20.1);
  EXPECT_EQ(bannerRequests(), 2);
  EXPECT_EQ(banner->destroys(), 1);  // nothing is destroyed twice
  EXPECT_TRUE(manager->bannerView);
}

// The screens keep the banner's height clear from its first load until it is gone; a refresh keeps
// the band, so nothing jumps every 20 s.
TEST_F(BannerAndAppOpenTest, TheBannersHeightIsKeptClearAtTheBottomWhileABannerIsUp) {
  const eng::Screen& screen = engine.subsystem<eng::Screen>();
  fakes.ads.queueLoad(Format::Banner, LoadOutcome::Fill);
  fakes.ads.queueLoad(Format::Banner, LoadOutcome::Fill);
  fakes.ads.queueLoad(Format::Banner, LoadOutcome::Error);
  startUp();
  const int height = fakes.ads.lastBanner()->size().height;
  EXPECT_GT(height, 0);
  EXPECT_EQ(screen.reservedBottom(), height);
  engine.advance(20.01);  // the refresh request: the old banner goes, the band stays
  EXPECT_EQ(screen.reservedBottom(), height);
  engine.frames(2);
  EXPECT_EQ(screen.reservedBottom(), height);
  engine.advance(20.1);  // this load fails: no banner, no band
  EXPECT_EQ(screen.reservedBottom(), 0);
  engine.advance(20.1);  // the retry loads
  EXPECT_EQ(screen.reservedBottom(), height);
  facade->DestroyAdmobBanner();
  EXPECT_EQ(screen.reservedBottom(), 0);
}

TEST_F(BannerAndAppOpenTest, BannersSwitchedOffKeepTheBannerOnScreenAndStopTheRefresh) {
  startUp();
  auto banner = fakes.ads.lastBanner();
  AdSwitches::ReadAdFlagsFromJSON(R"({"ads_open_switch":"1","ads_banner":"0","ads_interstitial":"1","ads_reward":"1"})");
  std::size_t from = mark();
  engine.advance(20.1);
  EXPECT_EQ(infoSince(from),
            (std::vector<std::string>{"disable bannersTrue", "[ADMOB]:[" + kManager + "]: banner ads disabled"}));
  EXPECT_EQ(bannerRequests(), 1);
  EXPECT_EQ(banner->destroys(), 0);
  EXPECT_EQ(manager->bannerView, banner);
  engine.advance(60);
  EXPECT_EQ(infoSince(from).size(), 2u);
}

TEST_F(BannerAndAppOpenTest, BannerCallbacksAreLoggedAndACloseSchedulesTheNextRequest) {
  startUp();
  fakes.ads.setPaidValue({"USD", 420});
  auto banner = fakes.ads.lastBanner();
  engine.advance(10);
  std::size_t from = mark();
  for (BannerStep step : {BannerStep::Impression, BannerStep::Clicked, BannerStep::Opened, BannerStep::Paid,
                          BannerStep::Closed}) {
    banner->raise(step);
  }
  engine.frames(1);
  EXPECT_EQ(infoSince(from), (std::vector<std::string>{"[ADMOB]: Banner ad recorded an impression.",
                                                        "[ADMOB]: Banner ad recorded a click.",
                                                        "[ADMOB]: Banner ad opening.",
                                                        "[ADMOB]: Banner ad received a paid event. (currency: USD, value: 420",
                                                        "[ADMOB]: Banner ad closed."}));
  // The close replaced the refresh due 10 s from now: the next one is 20 s after the close.
  engine.advance(15);
  EXPECT_EQ(bannerRequests(), 1);
  engine.advance(5.2);
  EXPECT_EQ(bannerRequests(), 2);
  EXPECT_EQ(managerEvents, 0);
  EXPECT_FALSE(manager->isShowingAd);
}

// ---- app-open on resume -----------------------------------------------------------------------

struct ResumeCase {
  const char* name;
  friend void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }
  std::function<void(BannerAndAppOpenTest&)> before;  // after the start-up, before the resume
  bool paused;
  bool shown;
  bool checked;  // "checking if can show app open ad" is logged
};

class AppOpenResumeTest : public BannerAndAppOpenTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(AppOpenResumeTest, TheResumeRuleDecidesWhetherTheAppOpenAdShows) {
  const ResumeCase& c = GetParam();
  startUp();
  c.before(*this);
  managerEvents = 0;
  const std::size_t analyticsBefore = fakes.analytics.events().size();
  const int loadsBefore = appOpenLoads();
  std::size_t from = mark();
  engine.time().setScale(0.5f);
  engine.notifyPause(c.paused);
  engine.frames(1);
  EXPECT_EQ(appOpenShows(), c.shown ? 1 : 0);
  const std::vector<std::string> lines = infoSince(from);
  const bool checked = !lines.empty() && lines.front() == "checking if can show app open ad";
  EXPECT_EQ(checked, c.checked);
  if (c.shown) {
    EXPECT_EQ(lines, (std::vector<std::string>{"checking if can show app open ad", "showing app open ad"}));
    EXPECT_TRUE(manager->isShowingAd);
    engine.frames(2);  // opened, impression, closed
    EXPECT_TRUE(engine.logs().contains("[ADMOB]: AppOpen ad closed."));
    EXPECT_EQ(appOpenLoads(), loadsBefore + 1);
    // App-open ads raise none of the manager's events: the time scale and analytics are left alone.
    EXPECT_EQ(managerEvents, 0);
    EXPECT_FLOAT_EQ(engine.time().scale(), 0.5f);
    EXPECT_EQ(fakes.analytics.events().size(), analyticsBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppOpenResumeTest,
    ::testing::Values(
        ResumeCase{"ThreeSecondsAfterStartUp", [](BannerAndAppOpenTest& fx) { fx.engine.advance(3); }, false, false, false},
        ResumeCase{"FiveSecondsAfterStartUp", [](BannerAndAppOpenTest& fx) { fx.engine.advance(5.1); }, false, true, true},
        ResumeCase{"Paused", [](BannerAndAppOpenTest& fx) { fx.engine.advance(6); }, true, false, false},
        ResumeCase{"AppOpenSwitchedOff",
                   [](BannerAndAppOpenTest& fx) {
                     fx.engine.advance(6);
                     AdSwitches::appOpenSwitch = 0;
                   },
                   false, false, false},
        ResumeCase{"WithinTwoSecondsOfAnInterstitial",
                   [](BannerAndAppOpenTest& fx) {
                     fx.engine.advance(6);
                     fx.manager->ShowInterstitialAd();
                     fx.engine.frames(2);  // opened, closed
                     fx.engine.time().setScale(1);
                     fx.engine.advance(1.5);
                   },
                   false, false, false},
        ResumeCase{"TwoSecondsAfterAnInterstitial",
                   [](BannerAndAppOpenTest& fx) {
                     fx.engine.advance(6);
                     fx.manager->ShowInterstitialAd();
                     fx.engine.frames(2);
                     fx.engine.time().setScale(1);
                     fx.engine.advance(2.1);
                   },
                   false, true, true},
        ResumeCase{"WhileAnotherAppOpenAdShows",
                   [](BannerAndAppOpenTest& fx) {
                     fx.engine.advance(6);
                     fx.manager->ShowAppOpenAd();
                     fx.fakes.ads.clearCalls();
                   },
                   false, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

struct ExpiryCase {
  const char* name;
  friend void PrintTo(const ExpiryCase& c, std::ostream* os) { *os << c.name; }
  std::chrono::seconds age;   // local time since the ad loaded
  int failuresBefore;         // app-open failures counted since the last back-off
  bool shown;
  int loadsAtOnce;            // new loads right after the resume
  int loadsLater;             // and within the next 20 s of game time (a shown ad reloads at its close)
};

class AppOpenExpiryTest : public BannerAndAppOpenTest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(AppOpenExpiryTest, AnAdOlderThanFourHoursIsAFailureAndAFreshOneIsLoaded) {
  const ExpiryCase& c = GetParam();
  startUp();
  engine.advance(6);
  auto loaded = fakes.ads.lastAd(Format::AppOpen);
  manager->switchRetryCount = c.failuresBefore;
  engine.manualClock().advanceLocal(c.age);
  const int loadsBefore = appOpenLoads();
  std::size_t from = mark();
  resume();
  EXPECT_EQ(appOpenShows(), c.shown ? 1 : 0);
  if (!c.shown) {
    const std::vector<std::string> lines = infoSince(from);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "checking if can show app open ad");
    EXPECT_EQ(lines.back(), "[ADMOB]: appopen ad is not ready yet.");
  }
  EXPECT_EQ(appOpenLoads() - loadsBefore, c.loadsAtOnce);
  EXPECT_EQ(loaded->destroyed(), c.loadsAtOnce > 0);
  engine.advance(20.1);
  EXPECT_EQ(appOpenLoads() - loadsBefore, c.loadsAtOnce + c.loadsLater);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppOpenExpiryTest,
                         ::testing::Values(ExpiryCase{"JustUnderFourHours", 4h - 1s, 0, true, 0, 1},
                                           ExpiryCase{"OverFourHours", 4h + 1s, 0, false, 1, 0},
                                           ExpiryCase{"OverFourHoursAtTheFifthFailure", 4h + 1s, 4, false, 0, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BannerAndAppOpenTest, TheFreshAdAfterAnExpiryIsUsableForAnotherFourHours) {
  startUp();
  engine.advance(6);
  engine.manualClock().advanceLocal(5h);
  resume();  // expired: a fresh ad is loaded
  engine.frames(2);
  ASSERT_TRUE(manager->appOpenAd);
  ASSERT_TRUE(manager->appOpenExpireTime);
  EXPECT_EQ(*manager->appOpenExpireTime, engine.time().localNow() + 4h);
  engine.manualClock().advanceLocal(3h);
  resume();
  EXPECT_EQ(appOpenShows(), 1);
}

}  // namespace
