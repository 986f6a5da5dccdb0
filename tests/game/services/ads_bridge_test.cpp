// The ad bridge and the ad facade: refusals while there is no ad manager, the time scale around a
// shown ad, and the settling of rewarded requests from the facade's events.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/config.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/ui/text.hpp"
#include "sdk/testing/fakes.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/ads/tev_ad_bridge.hpp"
#include "services/ads/tev_ad_play.hpp"
#include "services/boot/game_analytics_init.hpp"

namespace {

using corvane::tev::AdSwitches;
using corvane::tev::Tev_AdPlay;
using corvane::tev::TevAdBridge;
using corvane::tev::TevAdmobManager;
using eng::LogLevel;
using eng::testing::TestEngine;
using sdk::ads::Format;
using sdk::testing::LoadOutcome;
using sdk::testing::ShowStep;
namespace show = sdk::testing::show;

// Ad requests go from the bridge through the facade and its manager to a fake SDK, and the SDK's
// callbacks come back as facade events that the bridge hears. A test calls build() first and then,
// if it needs a manager, startAds(), which uses the facade that build() made. Manual delivery
// holds the callbacks so a test can look at the state between two of them. Outcomes are read from
// the time scale, the log, the recorded SDK calls and the bridge's request fields. Load outcomes
// have to be queued before startAds(), and show scripts before the request that uses them.
constexpr const char* kBridge = "AdBridge (corvane.tev.TevAdBridge)";
// The two texts differ only in the type named, which tells whether the manager or the facade was
// the missing link.
const std::string kNoManager =
    "MissingReference: the object of type corvane::tev::TevAdmobManager has been destroyed or was never assigned";
const std::string kNoFacade =
    "MissingReference: the object of type corvane::tev::Tev_AdPlay has been destroyed or was never assigned";

class AdBridgeTest : public ::testing::Test {
protected:
  TestEngine engine;
  // Members are initialised in declaration order, so this has to stay below the engine it is
  // installed into.
  sdk::testing::Fakes fakes = sdk::testing::installFakes(engine);
  Tev_AdPlay* facade = nullptr;
  TevAdBridge* bridge = nullptr;
  eng::GameObject* message = nullptr;
  TevAdmobManager* manager = nullptr;
  int sceneCount = 0;

  AdBridgeTest() {
    // Set in the constructor, so the unit ids are in the configuration before a test can create a
    // manager.
    eng::config().set("ads", {{"bannerAdUnitId", "house-banner"},
                              {"interstitialAdUnitId", "house-interstitial"},
                              {"rewardedAdUnitId", "house-rewarded"},
                              {"appOpenAdUnitId", "house-appopen"}});
    // The analytics wrapper that closed ads report to; it keeps itself across scene loads.
    engine.createObject("GameAnalytics").addComponent<corvane::tev::GameAnalyticsInit>().setEnabled(false);
  }

  // One scene with the facade (unless left out), the bridge and its hidden message object.
  void build(bool withFacade = true) {
    // The scene build overwrites the fixture's pointers. With withFacade false the facade pointer
    // is left as it was, which is null on a first build.
    load([this, withFacade](eng::SceneBuilder& b) {
      if (withFacade) facade = &b.create("AdStack").addComponent<Tev_AdPlay>();
      eng::GameObject& go = b.create("AdBridge");
      bridge = &go.addComponent<TevAdBridge>();
      // As a child of the bridge it stays with the bridge when a later scene loads. It starts
      // hidden, so finding it active means a refusal has shown it.
      message = &b.create("NoAdMessage", &go.transform());
      message->setActive(false);
      bridge->displaymessage = message;
    });
  }
  void load(eng::SceneBuild scene) {
    // The name uses the count before the next line raises it, so name and index move together:
    // Ads0 at 50, then Ads1 at 51. A test can therefore load several scenes without a clash.
    std::string name = "Ads" + std::to_string(sceneCount);
    engine.scenes().registerScene(50 + sceneCount++, name, std::move(scene));
    engine.scenes().load(name);
    engine.frames(1);
  }
  // The ad stack as the backend start-up leaves it, with ads loaded.
  void startAds() {
    // The facade has no manager until this call, so the pointer can only be fetched after it.
    AdSwitches::Init();
    manager = facade->AdmobManager().get();
    ASSERT_TRUE(manager);
    // Waits for the first loads to be answered as well as for initialisation; otherwise their
    // callbacks would mix with those of the ad under test. The limit of 10 / 60.0 is about 0.17.
    EXPECT_TRUE(engine.runUntil([&] { return manager->isInitialized && fakes.ads.inFlight() == 0; }, 10 / 60.0));
    // This also holds when the queued load outcome is NotReady: the ad object exists, and the
    // refusal comes when it is to be shown.
    ASSERT_TRUE(manager->rewardedAd);
    ASSERT_TRUE(manager->interstitialAd);
  }
  // Counts show calls that reached the SDK, whether or not the ad then opened.
  int interstitialShows() const { return fakes.ads.count("show interstitial"); }
  int rewardedShows() const { return fakes.ads.count("show rewarded"); }
  int bannerRequests() const { return fakes.ads.count("createBanner"); }
  float scale() { return engine.time().scale(); }
  // Callers take the line count just before the action and pass it here. Other log levels are
  // skipped, so an exact comparison covers the Info lines alone.
  std::vector<std::string> infoAfter(std::size_t from) {
    std::vector<std::string> out;
    const auto& lines = engine.logs().lines();
    for (std::size_t i = from; i < lines.size(); ++i) {
      if (lines[i].level == LogLevel::Info) out.push_back(lines[i].text);
    }
    return out;
  }
  // rfind with position 0 can match only at the start of the text. What follows the prefix in the
  // error, after the blank line, is left unchecked.
  bool errorStartsWith(const std::string& prefix) {
    for (const std::string& t : engine.logs().texts(LogLevel::Error)) {
      if (t.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
};

// ---- refusals while the ad stack is not there ------------------------------------------------

class NoAdStackTest : public AdBridgeTest, public ::testing::WithParamInterface<bool> {};

// Runs once with a facade that has no manager and once with no facade; apart from the cause in the
// error text, both must end the same way.
TEST_P(NoAdStackTest, RewardedRequestIsRefusedAtOnce) {
  const bool withFacade = GetParam();
  build(withFacade);  // the ad stack is not started: no manager
  // 0.5 is neither the 0 of a shown ad nor the 1 set after it, so finding 0.5 at the end proves
  // the refusal neither paused nor restored the time.
  engine.time().setScale(0.5f);
  bool completed = false;
  bridge->LoadAdRewarded([&] { completed = true; });

  const std::string cause = withFacade ? kNoManager : kNoFacade;
  EXPECT_TRUE(errorStartsWith("dev error: LoadAdRewarded (needs fix): " + cause + "\n\n "));
  EXPECT_TRUE(engine.logs().contains("admob ad rewarded: False"));
  EXPECT_EQ(engine.logs().count(LogLevel::Exception), 0);
  EXPECT_TRUE(message->activeSelf());
  EXPECT_FALSE(completed);
  EXPECT_FALSE(bridge->rewardedAdInProgress);
  // The action is dropped with the refusal, so a later ad cannot run it.
  EXPECT_FALSE(bridge->rewardCompleteAction);
  EXPECT_FLOAT_EQ(scale(), 0.5f);

  // Closed, so the next request is heard and refused the same way.
  message->setActive(false);
  bridge->LoadAdRewarded([&] { completed = true; });
  EXPECT_TRUE(message->activeSelf());
  // The count covers the whole test: one error from each of the two requests.
  EXPECT_EQ(engine.logs().count(LogLevel::Error), 2);
  EXPECT_FALSE(completed);
}

TEST_P(NoAdStackTest, InterstitialIsOnlyLogged) {
  const bool withFacade = GetParam();
  build(withFacade);
  engine.time().setScale(0.5f);
  // With no delay the request runs inside LoadAdNormal, which turns the missing reference into one
  // error line instead of letting it out.
  bridge->LoadAdNormal(0);
  const std::string cause = withFacade ? kNoManager : kNoFacade;
  EXPECT_TRUE(errorStartsWith("dev error LoadAdNormal (needs fix): " + cause + "\n\n "));
  EXPECT_EQ(engine.logs().count(LogLevel::Error), 1);
  EXPECT_EQ(engine.logs().count(LogLevel::Exception), 0);
  EXPECT_FALSE(message->activeSelf());
  EXPECT_FLOAT_EQ(scale(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoAdStackTest, ::testing::Values(true, false),
                         [](const auto& param) { return std::string(param.param ? "FacadeWithoutManager" : "NoFacade"); });

// With a delay the call itself only schedules, so nothing is logged at first. After 1.1 s the 1 s
// delay has passed and the missing manager shows up as an exception, not as the error line of the
// immediate request.
TEST_F(AdBridgeTest, ADelayedInterstitialWithoutAManagerFailsInTheEngineWhenDue) {
  build();
  bridge->LoadAdNormal(1);
  EXPECT_EQ(engine.logs().count(LogLevel::Error), 0);
  engine.advance(1.1);
  // The delayed request has no guard of its own: the engine's boundary logs it.
  EXPECT_EQ(engine.logs().count(LogLevel::Error), 0);
  EXPECT_TRUE(engine.logs().containsPart(kNoManager));
  EXPECT_EQ(engine.logs().count(LogLevel::Exception), 1);
}

// Unlike the rewarded and interstitial requests, these calls do not catch the missing reference,
// so a caller has to expect the throw when there is no facade.
TEST_F(AdBridgeTest, BannerCallsFailWithoutTheFacade) {
  build(false);
  EXPECT_THROW(bridge->LoadBanner(), eng::MissingReference);
  EXPECT_THROW(bridge->DestroyBanner(), eng::MissingReference);
}

// With a facade but no manager the answers differ by method: the bridge's banner calls return
// quietly, the two direct facade calls throw, and the interstitial query says false.
TEST_F(AdBridgeTest, BannerCallsDoNothingWithoutAManager) {
  build();
  EXPECT_NO_THROW(bridge->LoadBanner());
  EXPECT_NO_THROW(bridge->DestroyBanner());
  EXPECT_THROW(facade->CheckLoadBanner(), eng::MissingReference);
  EXPECT_THROW(facade->LoadAdmobAppOpen(), eng::MissingReference);
  EXPECT_FALSE(facade->CanShowAdmobInterstitial());
}

TEST_F(AdBridgeTest, CanShowRewardedBeforeTheAdStackStartedSaysFalse) {
  build();
  std::size_t from = engine.logs().lines().size();
  EXPECT_FALSE(facade->CanShowAdmobRewarded());
  EXPECT_EQ(infoAfter(from),
            (std::vector<std::string>{"is admob manager null: True", "can show rewarded ads from admob: False"}));
  startAds();
  // Taken again after the start-up so that the lines startAds() logs stay out of the second
  // comparison.
  from = engine.logs().lines().size();
  EXPECT_TRUE(facade->CanShowAdmobRewarded());
  EXPECT_EQ(infoAfter(from),
            (std::vector<std::string>{"is admob manager null: False", "can show rewarded ads from admob: True"}));
  EXPECT_TRUE(facade->CanShowAdmobInterstitial());
}

// ---- switches -----------------------------------------------------------------------------

TEST_F(AdBridgeTest, RewardedSwitchedOffRefusesAtOnceWithoutTouchingTheTimeScale) {
  build();
  startAds();
  AdSwitches::ReadAdFlagsFromJSON(R"({"ads_open_switch":"1","ads_banner":"1","ads_interstitial":"1","ads_reward":"0"})");
  engine.time().setScale(0.5f);
  AdSwitches::rewardEarned = true;  // left from an earlier ad: the refusal clears it
  std::size_t from = engine.logs().lines().size();
  bool completed = false;
  bridge->LoadAdRewarded([&] { completed = true; });
  // Comparing the whole list also fixes the order: the switch is reported first, then the request
  // is settled as not rewarded.
  EXPECT_EQ(infoAfter(from), (std::vector<std::string>{std::string("[ADMOB]:[") + kBridge + "]: rewarded ads disabled",
                                                        "admob ad rewarded: False"}));
  EXPECT_EQ(rewardedShows(), 0);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(message->activeSelf());
  EXPECT_FALSE(bridge->rewardedAdInProgress);
  EXPECT_FLOAT_EQ(scale(), 0.5f);

  // A fail action takes the message's place.
  message->setActive(false);
  // A counter rather than a flag, so a fail action that ran twice would be noticed.
  int failed = 0;
  bridge->LoadAdRewarded([&] { completed = true; }, [&] { ++failed; });
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(message->activeSelf());
  EXPECT_FALSE(completed);
}

TEST_F(AdBridgeTest, InterstitialAndBannerSwitchedOffAreLoggedAndNothingIsScheduled) {
  build();
  startAds();
  const int banners = bannerRequests();
  AdSwitches::ReadAdFlagsFromJSON(R"({"ads_open_switch":"1","ads_banner":"0","ads_interstitial":"0","ads_reward":"1"})");
  // The switch is checked when the request is made, not when it falls due, so even the request
  // with a 2.5 s delay must leave this count unchanged.
  std::size_t scheduled = engine.scheduledCount();
  std::size_t from = engine.logs().lines().size();
  bridge->LoadAdNormal(2.5f);
  bridge->LoadAdNormal(0);
  bridge->LoadBanner();
  EXPECT_EQ(engine.scheduledCount(), scheduled);
  // Goes past the 2.5 s delay, so an interstitial scheduled in spite of the switch would have been
  // shown by now.
  engine.advance(3);
  EXPECT_EQ(interstitialShows(), 0);
  EXPECT_EQ(bannerRequests(), banners);
  const std::string off = std::string("[ADMOB]:[") + kBridge + "]: ";
  EXPECT_EQ(infoAfter(from), (std::vector<std::string>{off + "instertitial ads disabled", off + "instertitial ads disabled",
                                                        off + "banner ads disabled"}));
}

TEST_F(AdBridgeTest, ADelayedInterstitialWaitsForGameTime) {
  build();
  startAds();
  fakes.ads.setManualDelivery(true);
  bridge->LoadAdNormal(2.5f);
  // After 2.4 s there is 0.1 s left. The 5 s at scale 0 add nothing, and the final 0.2 s bring
  // game time to 2.6 s, past the 2.5 s delay.
  engine.advance(2.4);
  EXPECT_EQ(interstitialShows(), 0);
  engine.time().setScale(0);
  engine.advance(5);
  EXPECT_EQ(interstitialShows(), 0);
  engine.time().setScale(1);
  engine.advance(0.2);
  EXPECT_EQ(interstitialShows(), 1);
}

// ---- shown ads and the time scale -----------------------------------------------------------

TEST_F(AdBridgeTest, TimeScaleIsZeroWhileAnInterstitialShowsAndOneAfter) {
  build();
  startAds();
  fakes.ads.setManualDelivery(true);
  bridge->LoadAdNormal(0);
  ASSERT_EQ(interstitialShows(), 1);
  fakes.ads.deliverNext();  // opened
  EXPECT_FLOAT_EQ(scale(), 0.f);
  double before = engine.time().now();
  engine.frames(30);
  EXPECT_DOUBLE_EQ(engine.time().now(), before);  // game time stands still under the ad
  fakes.ads.deliver();  // impression, closed
  EXPECT_FLOAT_EQ(scale(), 1.f);
  // Both formats close through the same facade event; with no rewarded request open, the close
  // must not settle one.
  EXPECT_FALSE(engine.logs().containsPart("admob ad rewarded"));
}

// The reward callback only sets rewardEarned; the close is what settles the request. The complete
// action therefore runs at the close, before the scale goes from 0 back to 1.
TEST_F(AdBridgeTest, EarnedRewardRunsTheCompleteActionWhilePausedThenTheTimeScaleReturns) {
  build();
  startAds();
  fakes.ads.setManualDelivery(true);
  fakes.ads.queueShow(Format::Rewarded, show::kRewardThenClose);
  std::vector<float> scaleInAction;
  bridge->LoadAdRewarded([&] { scaleInAction.push_back(engine.time().scale()); });
  EXPECT_TRUE(bridge->rewardedAdInProgress);
  fakes.ads.deliverNext();  // opened
  EXPECT_FLOAT_EQ(scale(), 0.f);
  engine.frames(10);
  fakes.ads.deliverNext();  // impression
  fakes.ads.deliverNext();  // reward
  EXPECT_TRUE(AdSwitches::rewardEarned);
  EXPECT_TRUE(scaleInAction.empty());
  fakes.ads.deliverNext();  // closed
  // One entry shows that the action ran once, and its value 0 that time was still stopped when it
  // did.
  EXPECT_EQ(scaleInAction, (std::vector<float>{0.f}));
  EXPECT_FLOAT_EQ(scale(), 1.f);
  EXPECT_TRUE(engine.logs().contains("admob ad rewarded: True"));
  EXPECT_FALSE(message->activeSelf());
  EXPECT_FALSE(bridge->rewardedAdInProgress);
  EXPECT_FALSE(bridge->rewardCompleteAction);
}

// One way for a rewarded request to end without its reward, from the outcome of the load to the
// callbacks of the show.
struct RefusalCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  LoadOutcome load;
  std::vector<ShowStep> steps;
  bool settledLine;  // "admob ad rewarded: False" is logged (a close settles; a failure does not)
};

class AdRefusalTest : public AdBridgeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AdRefusalTest, ARefusedRewardShowsTheMessageAndRestoresTheTimeScale) {
  const RefusalCase& c = GetParam();
  // Queued before startAds() because that is where the first rewarded load is answered.
  fakes.ads.queueLoad(Format::Rewarded, c.load);
  build();
  startAds();
  fakes.ads.setManualDelivery(true);
  fakes.ads.queueShow(Format::Rewarded, c.steps);
  // Once a request has got as far as the ad, its end sets the scale to 1 and does not bring back
  // the earlier 0.5. Requests refused at once leave the 0.5 alone.
  engine.time().setScale(0.5f);
  bool completed = false;
  bridge->LoadAdRewarded([&] { completed = true; });
  fakes.ads.deliver();
  fakes.ads.deliver();
  EXPECT_FALSE(completed);
  EXPECT_TRUE(message->activeSelf());
  EXPECT_FALSE(bridge->rewardedAdInProgress);
  EXPECT_FLOAT_EQ(scale(), 1.f);
  // Compares two booleans, so a settled line that appears where none is expected fails as well.
  EXPECT_EQ(engine.logs().contains("admob ad rewarded: False"), c.settledLine);
  EXPECT_EQ(engine.logs().count(LogLevel::Error), 0);
}

// In the first case the close arrives before the reward: the request is settled as False at the
// close, and the late reward no longer runs the complete action.
INSTANTIATE_TEST_SUITE_P(Cases, AdRefusalTest,
                         ::testing::Values(RefusalCase{"ClosedBeforeTheReward", LoadOutcome::Fill, show::kCloseThenReward, true},
                                           RefusalCase{"ClosedWithoutReward", LoadOutcome::Fill, show::kCloseWithoutReward, true},
                                           RefusalCase{"FailedToShow", LoadOutcome::Fill, show::kFailedToShow, false},
                                           RefusalCase{"NotReady", LoadOutcome::NotReady, {}, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// The dropped request is ignored whole: no second show, and neither its complete nor its fail
// action runs. Manual delivery keeps the first request open while the second is made.
TEST_F(AdBridgeTest, ASecondRewardedRequestBeforeTheFirstSettlesIsDropped) {
  build();
  startAds();
  fakes.ads.setManualDelivery(true);
  std::vector<std::string> ran;
  bridge->LoadAdRewarded([&] { ran.push_back("first"); });
  bridge->LoadAdRewarded([&] { ran.push_back("second"); }, [&] { ran.push_back("second refused"); });
  EXPECT_EQ(rewardedShows(), 1);
  fakes.ads.deliver();
  fakes.ads.deliver();
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  EXPECT_FALSE(bridge->rewardedAdInProgress);
}

TEST_F(AdBridgeTest, ANeverClosedRewardedAdKeepsItsRequestOpen) {
  build();
  startAds();
  fakes.ads.setManualDelivery(true);
  bridge->LoadAdRewarded([] {});
  fakes.ads.deliverNext();  // opened, and the SDK never says more
  engine.frames(5);
  bool later = false;
  // Both actions set the same flag, so the last check fails whichever of them runs. An opened ad
  // alone does not settle a request, and this one is dropped while the first is open.
  bridge->LoadAdRewarded([&] { later = true; }, [&] { later = true; });
  EXPECT_TRUE(bridge->rewardedAdInProgress);
  EXPECT_EQ(rewardedShows(), 1);
  EXPECT_FALSE(later);
}

// The action throws during the close, while the scale is still 0. The exception has to end in the
// log, with the scale back at 1 and the request closed, or the game would stay frozen.
TEST_F(AdBridgeTest, AThrowingCompleteActionStillGivesTheTimeBack) {
  build();
  startAds();
  fakes.ads.setManualDelivery(true);
  bridge->LoadAdRewarded([] { throw std::runtime_error("reward failed"); });
  fakes.ads.deliver();
  fakes.ads.deliver();
  EXPECT_FLOAT_EQ(scale(), 1.f);
  EXPECT_FALSE(bridge->rewardedAdInProgress);
  EXPECT_TRUE(engine.logs().containsPart("reward failed"));
}

TEST_F(AdBridgeTest, AFailureWithNoMessageObjectStillClosesTheRequest) {
  build();
  startAds();
  // Showing the message now raises a missing reference in the middle of the failure handling;
  // closing the request and restoring the scale must not depend on that step succeeding.
  bridge->displaymessage = nullptr;
  fakes.ads.setManualDelivery(true);
  fakes.ads.queueShow(Format::Rewarded, show::kFailedToShow);
  bridge->LoadAdRewarded([] {});
  fakes.ads.deliver();
  EXPECT_TRUE(engine.logs().containsPart("MissingReference"));
  EXPECT_FALSE(bridge->rewardedAdInProgress);
  EXPECT_FLOAT_EQ(scale(), 1.f);
}

// ---- lifecycle ------------------------------------------------------------------------------

TEST_F(AdBridgeTest, ASecondBridgeAndFacadeInALaterSceneAreDestroyedAndTheFirstKeepItsRequest) {
  build();
  startAds();
  fakes.ads.setManualDelivery(true);
  int completed = 0;
  bridge->LoadAdRewarded([&] { ++completed; });
  // The second build() points the fixture's members at the new scene's objects, which are then
  // destroyed, so the survivors have to be remembered here.
  TevAdBridge* first = bridge;
  Tev_AdPlay* firstFacade = facade;
  build();  // a new scene with its own facade and bridge
  engine.frames(1);
  EXPECT_EQ(engine.findObjectsOfType<TevAdBridge>().size(), 1u);
  EXPECT_EQ(engine.findObjectsOfType<Tev_AdPlay>().size(), 1u);
  EXPECT_EQ(TevAdBridge::instance.get(), first);
  EXPECT_EQ(Tev_AdPlay::instance.get(), firstFacade);
  EXPECT_EQ(Tev_AdPlay::instance->AdmobManager().get(), manager);
  EXPECT_TRUE(first->rewardedAdInProgress);
  // The callbacks of the ad shown before the scene change arrive only now; the surviving bridge
  // still holds the request and completes it once.
  fakes.ads.deliver();
  fakes.ads.deliver();
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(scale(), 1.f);
  EXPECT_TRUE(engine.logs().contains("tev_adplay in AdStack"));
}

// The facade's events are static, so they can be raised here without an ad stack. The bridge
// follows them only while it is enabled.
TEST_F(AdBridgeTest, ADisabledBridgeHearsNothing) {
  build();
  bridge->setEnabled(false);
  Tev_AdPlay::OnAdStart.invoke();
  EXPECT_FLOAT_EQ(scale(), 1.f);
  bridge->setEnabled(true);
  Tev_AdPlay::OnAdStart.invoke();
  EXPECT_FLOAT_EQ(scale(), 0.f);
  Tev_AdPlay::OnAdComplete.invoke();
  EXPECT_FLOAT_EQ(scale(), 1.f);
}

// ---- facade ---------------------------------------------------------------------------------

TEST_F(AdBridgeTest, TheManagerIsMadeOnceWithOneSetOfEventMappings) {
  build();
  startAds();
  // Starting up again and asking for the manager directly must both find the existing one. A
  // second set of mappings would make the counters below read 2 instead of 1.
  AdSwitches::Init();
  facade->LoadAdmobManager();
  int starts = 0, completes = 0, fails = 0;
  Tev_AdPlay::OnAdStart.add([&] { ++starts; });
  Tev_AdPlay::OnAdComplete.add([&] { ++completes; });
  Tev_AdPlay::OnAdFailedToLoad.add([&] { ++fails; });
  manager->OnAdOpeningEvent.invoke();
  manager->OnAdClosedEvent.invoke();
  manager->OnAdFailedToLoadEvent.invoke();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(engine.findObjectsOfType<TevAdmobManager>().size(), 1u);
}

TEST_F(AdBridgeTest, BannerRequestsWaitForTheStartUpAndDestroyingClearsTheBanner) {
  build();
  startAds();
  // The start-up has already requested a banner, so the checks count from here. The call made
  // while isInitialized is false adds none, the next LoadBanner one, and the two CheckLoadBanner
  // calls one between them.
  const int banners = bannerRequests();
  manager->isInitialized = false;
  bridge->LoadBanner();
  EXPECT_EQ(bannerRequests(), banners);
  manager->isInitialized = true;
  bridge->LoadBanner();
  EXPECT_EQ(bannerRequests(), banners + 1);
  facade->CheckLoadBanner();
  facade->CheckLoadBanner();
  EXPECT_EQ(bannerRequests(), banners + 2);
  // Keeps a handle of its own, so the destroy count can still be read after the manager has let go
  // of the banner.
  auto banner = fakes.ads.lastBanner();
  ASSERT_TRUE(banner);
  bridge->DestroyBanner();
  bridge->DestroyBanner();
  EXPECT_EQ(banner->destroys(), 1);
  EXPECT_FALSE(manager->bannerView);
}

TEST_F(AdBridgeTest, TheConfirmationPanelAsksFirst) {
  eng::GameObject* panel = nullptr;
  build();
  // Loaded after build(), so the bridge from the first scene has to work with a label that belongs
  // to a later one.
  load([&](eng::SceneBuilder& b) {
    panel = &b.create("ConfirmPanel", nullptr, true);
    eng::GameObject& box = b.create("Box", &panel->transform(), true);
    eng::GameObject& label = b.create("Question", &box.transform(), true);
    // The bridge is given only the label, yet the panel two levels above it is expected to open
    // and close, so the nesting of panel, box and label matters.
    bridge->ConfirmAdWatch = &label.addComponent<eng::Text>();
    panel->setActive(false);
  });
  int completed = 0;
  bridge->LoadAdRewardConfirmation("Watch an ad for 25 coins?", [&] { ++completed; });
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(bridge->ConfirmAdWatch->text, "Watch an ad for 25 coins?");
  // Asking the question starts nothing; the action is only kept until the answer. No drops it, and
  // Yes passes it on to the rewarded request.
  EXPECT_FALSE(bridge->rewardedAdInProgress);
  bridge->PlayerAdConfirmation(false);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(bridge->rewardCompleteAction);
  EXPECT_EQ(engine.logs().count(LogLevel::Error), 0);

  // Yes goes on to the rewarded request: with no manager yet it is refused.
  bridge->LoadAdRewardConfirmation("Again?", [&] { ++completed; });
  bridge->PlayerAdConfirmation(true);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(errorStartsWith("dev error: LoadAdRewarded (needs fix): "));
  EXPECT_TRUE(message->activeSelf());
  EXPECT_EQ(completed, 0);
}

}  // namespace
