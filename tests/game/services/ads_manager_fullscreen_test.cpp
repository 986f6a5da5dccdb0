// The ad manager over the fake ads SDK: start-up, the interstitial and rewarded formats, load
// outcomes, the retry back-off, the shown-ad flag, analytics on close, and the whole road from the
// bridge to the SDK.
#include <gtest/gtest.h>

#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "engine/config.hpp"
#include "engine/testing/test_engine.hpp"
#include "sdk/testing/fakes.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/ads/tev_ad_bridge.hpp"
#include "services/ads/tev_ad_play.hpp"
#include "services/ads/tev_admob_manager.hpp"
#include "services/boot/game_analytics_init.hpp"

namespace {

using corvane::tev::AdSwitches;
using corvane::tev::GameAnalyticsInit;
using corvane::tev::Tev_AdPlay;
using corvane::tev::TevAdBridge;
using corvane::tev::TevAdmobManager;
using eng::LogLevel;
using eng::testing::TestEngine;
using sdk::ads::Format;
using sdk::testing::LoadOutcome;
using sdk::testing::ShowStep;
namespace show = sdk::testing::show;

// The manager puts its own object and type into some log lines. The name in front must match the
// object that addManager() creates, "AdStack", or the expected lines of the switched-off cases no
// longer compare equal.
const std::string kManager = "AdStack (corvane.tev.TevAdmobManager)";

// The names the fake SDK records for a request of each format. The recorded calls carry the unit
// id after the name, as in "loadRewarded unit-rewarded", so the counts work on this leading part.
// For the banner it is the creation that counts, not the separate "banner load" call. The return
// at the end is reached only by a value outside the enumerators.
const char* loadCall(Format format) {
  switch (format) {
    case Format::Interstitial: return "loadInterstitial";
    case Format::Rewarded: return "loadRewarded";
    case Format::AppOpen: return "loadAppOpen";
    case Format::Banner: return "createBanner";
  }
  return "?";
}

// Runs the manager against the fake SDK one answer at a time. Callbacks are held until a test
// calls deliver(), so the state between a request and its answer can be checked. What a callback
// requests while deliver() runs waits for the next deliver(), which is why the tests call it
// repeatedly.
class AdManagerTest : public ::testing::Test {
protected:
  TestEngine engine;
  // Must stay below engine: members are initialised in the order of their declaration, and the
  // fakes are installed into an engine that already exists.
  sdk::testing::Fakes fakes = sdk::testing::installFakes(engine);
  Tev_AdPlay* facade = nullptr;
  TevAdmobManager* manager = nullptr;
  // The manager's three events as they are raised.
  std::vector<std::string> events;

  // The settings have to be in place before addManager(), because the manager has its unit ids as
  // soon as it has been added. A test that wants other settings replaces them before that call.
  AdManagerTest() {
    eng::config().set("ads", {{"bannerAdUnitId", "unit-banner"},
                              {"interstitialAdUnitId", "unit-interstitial"},
                              {"rewardedAdUnitId", "unit-rewarded"},
                              {"appOpenAdUnitId", "unit-appopen"}});
    // Without this, tests could not hold the SDK between asking and answering, and the checks made
    // before a deliver() would have no such moment to look at.
    fakes.ads.setManualDelivery(true);
    // The analytics wrapper, found as the manager finds it; its boot road is not under test here.
    analyticsWrapper = &engine.createObject("GameAnalytics").addComponent<GameAnalyticsInit>();
    analyticsWrapper->setEnabled(false);
  }
  // The null initialiser runs before the constructor body although it stands below it, so the
  // pointer stored by the body is kept.
  GameAnalyticsInit* analyticsWrapper = nullptr;

  // The ad stack started as the backend client does it: the facade adds the manager.
  void addManager() {
    // The facade comes first, then AdSwitches::Init(), and only then is the manager fetched. The
    // bridge tests follow the same order with a facade that their scene builds.
    facade = &engine.createObject("AdStack").addComponent<Tev_AdPlay>();
    AdSwitches::Init();
    manager = facade->AdmobManager().get();
    // ASSERT_TRUE returns from the enclosing function without a value, so this helper has to stay
    // void. The listeners below need the manager.
    ASSERT_TRUE(manager);
    manager->OnAdOpeningEvent.add([this] { events.push_back("opening"); });
    // The flag is read while the event is being raised, not when the test compares the list. The
    // text therefore tells whether the reward came before the close or after it.
    manager->OnAdClosedEvent.add(
        [this] { events.push_back(AdSwitches::rewardEarned ? "closed earned" : "closed not earned"); });
    manager->OnAdFailedToLoadEvent.add([this] { events.push_back("failed"); });
  }
  // SDK started and the first load of every format answered.
  void startUp() {
    // One frame and two deliveries are needed: the load requests are made inside the first
    // delivery, so their answers can only come with the second. A test that scripts the first load
    // must queue its outcome before calling this.
    addManager();
    engine.frames(1);       // start: the SDK initialisation is asked for
    fakes.ads.deliver();    // initialisation complete: every format is requested
    fakes.ads.deliver();    // the load answers
  }
  // Counts recorded calls, so clearCalls() sets it back to zero. Tests that clear the calls
  // compare with plain numbers; the others take a count beforehand and compare the difference.
  int loads(Format format) const { return fakes.ads.count(loadCall(format)); }
  // Shows the format's ad the way the facade asks for it.
  void showAd(Format format) {
    switch (format) {
      case Format::Interstitial: manager->ShowInterstitialAd(); break;
      case Format::Rewarded:
        // The refusal is noted after ShowRewardedAd() has returned, so a "failed" event raised
        // inside the call stands before "not shown" in the list.
        if (!manager->ShowRewardedAd()) events.push_back("not shown");
        break;
      case Format::AppOpen: manager->ShowAppOpenAd(); break;
      case Format::Banner: break;
    }
  }
  // A position in the log to pass to infoSince() and loggedSince(), so that a line written
  // earlier, for instance by start-up, cannot satisfy a later check.
  std::size_t mark() { return engine.logs().lines().size(); }
  std::vector<std::string> infoSince(std::size_t from) {
    std::vector<std::string> out;
    const auto& lines = engine.logs().lines();
    for (std::size_t i = from; i < lines.size(); ++i) {
      if (lines[i].level == LogLevel::Info) out.push_back(lines[i].text);
    }
    return out;
  }
  bool loggedSince(std::size_t from, const std::string& text) {
    for (const std::string& line : infoSince(from)) {
      // Compares the whole line, and infoSince() lets only Info lines through. An expected text
      // must match to the last character, and a message moved to another level is no longer found.
      if (line == text) return true;
    }
    return false;
  }
};

// ---- start-up ---------------------------------------------------------------------------------

TEST_F(AdManagerTest, StartsTheSdkBeforeItsFirstFrameThenLoadsAllFourFormats) {
  addManager();
  // Adding the manager reads the settings but makes no SDK call; the calls come with the first
  // frame.
  EXPECT_TRUE(fakes.ads.calls().empty());
  EXPECT_TRUE(manager->switchAdLocked);
  EXPECT_FALSE(manager->isInitialized);
  EXPECT_EQ(manager->interstitialAdUnitId, "unit-interstitial");

  engine.frames(1);
  // The list is compared in order, so both SDK settings have to be made before "initialize". The
  // flag stays false until the SDK has answered.
  EXPECT_EQ(fakes.ads.calls(),
            (std::vector<std::string>{"setPauseAppOnIos true", "setRaiseEventsOnMainThread true", "initialize"}));
  EXPECT_FALSE(manager->isInitialized);

  // Drops the three start calls, so that the next list holds only what the completed
  // initialisation sets off.
  fakes.ads.clearCalls();
  std::size_t from = mark();
  fakes.ads.deliver();
  EXPECT_TRUE(manager->isInitialized);
  EXPECT_EQ(fakes.ads.calls(), (std::vector<std::string>{"createBanner unit-banner", "banner load unit-banner",
                                                         "loadInterstitial unit-interstitial",
                                                         "loadRewarded unit-rewarded", "loadAppOpen unit-appopen 0"}));
  // This is the whole Info output since the mark, not a search for single lines. One more Info
  // line from the manager during this step makes the comparison fail.
  EXPECT_EQ(infoSince(from), (std::vector<std::string>{"[ADMOB]: admob initialized", "[ADMOB]: Requesting Banner ad.",
                                                        "[ADMOB]: Requesting Interstitial ad.",
                                                        "[ADMOB]: Requesting Rewarded ad.",
                                                        "[ADMOB]: Requesting AppOpen ad."}));
  // The banner sits at the bottom, as wide as the screen.
  auto banner = fakes.ads.lastBanner();
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->position(), sdk::ads::BannerPosition::Bottom);
  EXPECT_EQ(banner->size().width, eng::screen().width());
  EXPECT_TRUE(banner->size().adaptive);

  fakes.ads.deliver();
  EXPECT_TRUE(manager->interstitialAd);
  EXPECT_TRUE(manager->rewardedAd);
  EXPECT_TRUE(manager->appOpenAd);
  EXPECT_TRUE(manager->bannerView);
  EXPECT_TRUE(events.empty());
  // Unit ids are settings, never written to the log.
  for (const auto& line : engine.logs().lines()) EXPECT_EQ(line.text.find("unit-"), std::string::npos) << line.text;
}

TEST_F(AdManagerTest, AMissingAdUnitIdSettingIsNamed) {
  // Setting the section again replaces the one from the constructor rather than merging with it.
  // Three of the four ids are then missing, which gives the three warnings.
  eng::config().set("ads", {{"bannerAdUnitId", "unit-banner"}});
  addManager();
  const auto warnings = engine.logs().texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 3u);
  // The interstitial id is the first one missing, so its warning comes first. The manager is still
  // created, and the id that was given is kept.
  EXPECT_NE(warnings[0].find("\"ads.interstitialAdUnitId\" is missing"), std::string::npos) << warnings[0];
  EXPECT_EQ(manager->bannerAdUnitId, "unit-banner");
  EXPECT_EQ(manager->rewardedAdUnitId, "");
}

struct SwitchedOffCase {
  const char* name;
  // GoogleTest finds this by argument-dependent lookup and prints the case name when a test fails,
  // instead of the bytes of the struct. As a friend it leaves the struct an aggregate, so the
  // brace lists in the tables keep working.
  friend void PrintTo(const SwitchedOffCase& c, std::ostream* os) { *os << c.name; }
  const char* json;
  Format format;
  std::vector<std::string> lines;
};

class StartUpSwitchedOffTest : public AdManagerTest, public ::testing::WithParamInterface<SwitchedOffCase> {};

TEST_P(StartUpSwitchedOffTest, AFormatSwitchedOffLogsAndRequestsNothing) {
  const SwitchedOffCase& c = GetParam();
  // Read before the manager exists, because the formats are requested as soon as initialisation
  // completes. AdSwitches::Init() runs afterwards in addManager() and must leave these flags as
  // they were read.
  AdSwitches::ReadAdFlagsFromJSON(c.json);
  addManager();
  engine.frames(1);
  std::size_t from = mark();
  fakes.ads.deliver();
  EXPECT_EQ(loads(c.format), 0);
  for (const std::string& want : c.lines) EXPECT_TRUE(loggedSince(from, want)) << want;
  // The other three are still requested.
  int requested = 0;
  // With rewarded switched off the sum is 1 + 1 + 0 + 1 = 3. Together with the zero above, this
  // shows that one switch stops its own format and no other.
  for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded, Format::AppOpen}) requested += loads(f);
  EXPECT_EQ(requested, 3);
}

// The lines are compared letter for letter with what the manager logs, so their spelling has to
// follow the log text. The function at the end turns the case name into the test name, which must
// be unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, StartUpSwitchedOffTest,
    ::testing::Values(
        SwitchedOffCase{"Interstitial", R"({"ads_open_switch":1,"ads_banner":1,"ads_interstitial":0,"ads_reward":1})",
                        Format::Interstitial, {"[ADMOB]:[" + kManager + "]: instertitial ads disabled"}},
        SwitchedOffCase{"Rewarded", R"({"ads_open_switch":1,"ads_banner":1,"ads_interstitial":1,"ads_reward":0})",
                        Format::Rewarded, {"[ADMOB]:[" + kManager + "]: rewarded ads disabled"}},
        SwitchedOffCase{"AppOpen", R"({"ads_open_switch":0,"ads_banner":1,"ads_interstitial":1,"ads_reward":1})",
                        Format::AppOpen, {"[ADMOB]:[" + kManager + "]: app open ads disabled"}},
        SwitchedOffCase{"Banner", R"({"ads_open_switch":1,"ads_banner":0,"ads_interstitial":1,"ads_reward":1})",
                        Format::Banner, {"disable bannersTrue", "[ADMOB]:[" + kManager + "]: banner ads disabled"}}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- load answers -----------------------------------------------------------------------------

struct LoadCase {
  const char* name;
  friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
  Format format;
  LoadOutcome outcome;
  std::string line;
  // The load made at start-up counts as 1. An error adds the immediate retry and gives 2; a fill,
  // or an answer with neither ad nor error, leaves it at 1.
  int loadsAfter;  // loads of the format once the answer was handled
  bool stored;
};

class LoadAnswerTest : public AdManagerTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadAnswerTest, EachAnswerIsLoggedAndOnlyAnErrorIsRetried) {
  const LoadCase& c = GetParam();
  // Outcomes are used up one per load, so this one goes to the start-up load. Once the queue is
  // empty the fake fills, which is how the retry after an error ends.
  fakes.ads.queueLoad(c.format, c.outcome);
  addManager();
  engine.frames(1);
  fakes.ads.deliver();
  std::size_t from = mark();
  fakes.ads.deliver();
  EXPECT_TRUE(loggedSince(from, c.line));
  EXPECT_EQ(loads(c.format), c.loadsAfter);
  // The three formats have different ad types, and only whether a pointer is set matters here, so
  // a shared_ptr<void> can take any of them. It is read before the retry is answered; that is why
  // the error cases expect it to be empty.
  std::shared_ptr<void> field;
  switch (c.format) {
    case Format::Interstitial: field = manager->interstitialAd; break;
    case Format::Rewarded: field = manager->rewardedAd; break;
    default: field = manager->appOpenAd; break;
  }
  EXPECT_EQ(bool(field), c.stored);
  // Nothing asks again later: a load with neither ad nor error leaves the format empty.
  fakes.ads.deliver();
  // Sixty seconds is well beyond the back-off of twenty, so a retry put off by a timer would show
  // up in the count below.
  engine.advance(60);
  fakes.ads.deliver();
  EXPECT_EQ(loads(c.format), c.loadsAfter);
  EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LoadAnswerTest,
    ::testing::Values(
        LoadCase{"InterstitialFill", Format::Interstitial, LoadOutcome::Fill, "[ADMOB]: Interstitial ad loaded.", 1, true},
        LoadCase{"InterstitialError", Format::Interstitial, LoadOutcome::Error,
                 "[ADMOB]: Interstitial ad failed to load with error: No fill.", 2, false},
        LoadCase{"InterstitialNeither", Format::Interstitial, LoadOutcome::Neither,
                 "[ADMOB]: Interstitial ad failed to load.", 1, false},
        LoadCase{"RewardedFill", Format::Rewarded, LoadOutcome::Fill, "[ADMOB]: Rewarded ad loaded.", 1, true},
        LoadCase{"RewardedError", Format::Rewarded, LoadOutcome::Error,
                 "[ADMOB]: Rewarded ad failed to load with error: No fill.", 2, false},
        LoadCase{"RewardedNeither", Format::Rewarded, LoadOutcome::Neither, "[ADMOB]: Rewarded ad failed to load.", 1,
                 false},
        LoadCase{"AppOpenFill", Format::AppOpen, LoadOutcome::Fill,
                 "[ADMOB]: AppOpen ad loaded. Please background the app and return.", 1, true},
        LoadCase{"AppOpenError", Format::AppOpen, LoadOutcome::Error,
                 "[ADMOB]: AppOpen ad failed to load with error: No fill.", 2, false},
        LoadCase{"AppOpenNeither", Format::AppOpen, LoadOutcome::Neither, "[ADMOB]: AppOpen ad failed to load.", 1,
                 false}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- showing ----------------------------------------------------------------------------------

struct ShowCase {
  const char* name;
  friend void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }
  Format format;
  LoadOutcome load;
  // Empty leaves the show to the fake's default course, in which the ad opens and closes.
  std::vector<ShowStep> steps;
  std::vector<std::string> events;
  std::string line;
  // A close or a failure to show uses the ad up and brings one new load. An ad that is not ready,
  // or was never loaded, brings none.
  int reloads;                 // new loads of the format after the show
  const char* analyticsType;   // the ad type of the one analytics event, or none
};

class ShowOutcomeTest : public AdManagerTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowOutcomeTest, EventsReloadAndAnalyticsFollowTheOutcome) {
  const ShowCase& c = GetParam();
  fakes.ads.queueLoad(c.format, c.load);
  if (!c.steps.empty()) fakes.ads.queueShow(c.format, c.steps);
  startUp();
  // Start-up has already made one load of the format, so only the difference belongs to the show.
  const int before = loads(c.format);
  // Left from an earlier ad: a rewarded show starts by clearing it.
  if (c.format == Format::Rewarded) AdSwitches::rewardEarned = true;
  std::size_t from = mark();
  showAd(c.format);
  // Answers the whole show in one go, from opening to close. The reload it sets off has been
  // requested by then but not answered, so it is counted as a call only.
  fakes.ads.deliver();
  EXPECT_EQ(events, c.events);
  EXPECT_TRUE(loggedSince(from, c.line)) << c.line;
  EXPECT_EQ(loads(c.format) - before, c.reloads);
  const auto& sent = fakes.analytics.events();
  if (c.analyticsType) {
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (nlohmann::json{{"category", "ad"}, {"action", "Show"}, {"adType", c.analyticsType},
                                       {"sdk", "GAM"}, {"placement", ""}}));
  } else {
    EXPECT_TRUE(sent.empty());
  }
  // A failed show or an ad that is not ready is an ordinary outcome here: its line was found at
  // Info level, and nothing may appear at the two error levels.
  EXPECT_EQ(engine.logs().count(LogLevel::Error), 0);
  EXPECT_EQ(engine.logs().count(LogLevel::Exception), 0);
}

// The formats differ on purpose of the table: a rewarded ad that cannot be shown raises "failed",
// an interstitial in the same position raises nothing, and an app open ad raises none of the three
// events even when it closes. The two reward orders differ only in the flag at the close: a reward
// that arrives after it is too late for "closed earned".
INSTANTIATE_TEST_SUITE_P(
    Formats, ShowOutcomeTest,
    ::testing::Values(
        ShowCase{"InterstitialClosed", Format::Interstitial, LoadOutcome::Fill, {}, {"opening", "closed not earned"},
                 "[ADMOB]: Interstitial ad closed.", 1, "Interstitial"},
        ShowCase{"InterstitialFailedToShow", Format::Interstitial, LoadOutcome::Fill, show::kFailedToShow, {},
                 "[ADMOB]: Interstitial ad failed to show with error: Scripted show failure.", 1, nullptr},
        ShowCase{"InterstitialNotReady", Format::Interstitial, LoadOutcome::NotReady, {}, {},
                 "[ADMOB]: Interstitial ad is not ready yet.", 0, nullptr},
        ShowCase{"InterstitialNeverLoaded", Format::Interstitial, LoadOutcome::Neither, {}, {},
                 "[ADMOB]: Interstitial ad is not ready yet.", 0, nullptr},
        ShowCase{"RewardThenClose", Format::Rewarded, LoadOutcome::Fill, show::kRewardThenClose,
                 {"opening", "closed earned"}, "[ADMOB]: Rewarded ad granted a reward: 10", 1, "RewardedVideo"},
        ShowCase{"CloseThenReward", Format::Rewarded, LoadOutcome::Fill, show::kCloseThenReward,
                 {"opening", "closed not earned"}, "[ADMOB]: Rewarded ad closed.", 1, "RewardedVideo"},
        ShowCase{"CloseWithoutReward", Format::Rewarded, LoadOutcome::Fill, show::kCloseWithoutReward,
                 {"opening", "closed not earned"}, "[ADMOB]: Rewarded ad closed.", 1, "RewardedVideo"},
        ShowCase{"RewardedFailedToShow", Format::Rewarded, LoadOutcome::Fill, show::kFailedToShow, {"failed"},
                 "[ADMOB]: Rewarded ad failed to show with error: Scripted show failure.", 1, nullptr},
        ShowCase{"RewardedNotReady", Format::Rewarded, LoadOutcome::NotReady, {}, {"failed", "not shown"},
                 "[ADMOB]: Rewarded ad is not ready yet.", 0, nullptr},
        ShowCase{"RewardedNeverLoaded", Format::Rewarded, LoadOutcome::Neither, {}, {"failed", "not shown"},
                 "[ADMOB]: Rewarded ad is not ready yet.", 0, nullptr},
        ShowCase{"AppOpenClosed", Format::AppOpen, LoadOutcome::Fill, {}, {}, "[ADMOB]: AppOpen ad closed.", 1, nullptr},
        ShowCase{"AppOpenFailedToShow", Format::AppOpen, LoadOutcome::Fill, show::kFailedToShow, {},
                 "[ADMOB]: AppOpen ad failed to show with error: Scripted show failure.", 1, nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdManagerTest, TheRewardIsKnownAtTheCloseAndTheSpentAdGoesBeforeTheNextLoad) {
  fakes.ads.queueShow(Format::Rewarded, show::kRewardThenClose);
  // A fractional amount, to show that the log keeps the fraction: "2.5" here, against the plain
  // "10" of the fake's own reward.
  fakes.ads.setReward({"coins", 2.5});
  startUp();
  // Keeps a reference to the ad, so that it can still be asked whether it was destroyed after the
  // manager has let go of it.
  auto spent = fakes.ads.lastAd(Format::Rewarded);
  bool earnedAtClose = false;
  // Neither this value nor the 99 below can pass the checks that expect 0, so the test also fails
  // if the listener was never called.
  int loadsAtClose = -1;
  std::size_t analyticsAtClose = 99;
  manager->OnAdClosedEvent.add([&] {
    earnedAtClose = AdSwitches::rewardEarned;
    loadsAtClose = loads(Format::Rewarded);
    analyticsAtClose = fakes.analytics.events().size();
  });
  EXPECT_TRUE(manager->ShowRewardedAd());
  // The flag is set by the show call itself, before the SDK has reported that the ad opened.
  EXPECT_TRUE(manager->isShowingAd);
  fakes.ads.clearCalls();
  fakes.ads.deliver();
  EXPECT_TRUE(engine.logs().contains("[ADMOB]: Rewarded ad granted a reward: 2.5"));
  EXPECT_TRUE(earnedAtClose);
  // The next load starts right after the event, then the analytics event goes out.
  EXPECT_EQ(loadsAtClose, 0);
  EXPECT_EQ(analyticsAtClose, 0u);
  // The spent ad is destroyed before its successor is requested. In between, the manager's field
  // is empty, so a show request in that gap finds no ad.
  EXPECT_EQ(fakes.ads.calls(),
            (std::vector<std::string>{"destroy rewarded unit-rewarded", "loadRewarded unit-rewarded"}));
  EXPECT_TRUE(spent->destroyed());
  EXPECT_FALSE(manager->rewardedAd);  // until the next load answers
  fakes.ads.deliver();
  ASSERT_TRUE(manager->rewardedAd);
  EXPECT_TRUE(manager->rewardedAd->readyToShow());
}

TEST_F(AdManagerTest, ARetriedInterstitialLoadDestroysTheSpentAdOnlyOnce) {
  fakes.ads.queueShow(Format::Interstitial, show::kFailedToShow);
  startUp();
  auto spent = fakes.ads.lastAd(Format::Interstitial);
  // Queued after start-up, so the error meets the reload and not the first load. The failed show
  // asks for load 1, its error asks for load 2, and with two failures the back-off is still far
  // away.
  fakes.ads.queueLoad(Format::Interstitial, LoadOutcome::Error);
  fakes.ads.clearCalls();
  manager->ShowInterstitialAd();
  fakes.ads.deliver();  // failed to show: a retry at once
  fakes.ads.deliver();  // that load fails too: another retry
  // The field was already emptied by the first retry, so the second has nothing left to destroy.
  EXPECT_EQ(fakes.ads.count("destroy interstitial"), 1);
  EXPECT_EQ(loads(Format::Interstitial), 2);
  EXPECT_TRUE(spent->destroyed());
}

TEST_F(AdManagerTest, PaidImpressionAndClickCallbacksAreLogged) {
  const std::vector<ShowStep> steps{ShowStep::Opened, ShowStep::Impression, ShowStep::Clicked, ShowStep::Paid,
                                    ShowStep::Closed};
  fakes.ads.queueShow(Format::Interstitial, steps);
  fakes.ads.queueShow(Format::Rewarded, steps);
  fakes.ads.queueShow(Format::AppOpen, steps);
  fakes.ads.setPaidValue({"EUR", 2750});
  startUp();
  std::size_t from = mark();
  manager->ShowInterstitialAd();
  fakes.ads.deliver();
  // Longer than the two seconds for which the shown-ad flag holds after a close, so each show
  // starts with the flag down.
  engine.advance(2.1);
  manager->ShowRewardedAd();
  fakes.ads.deliver();
  engine.advance(2.1);
  manager->ShowAppOpenAd();
  fakes.ads.deliver();
  for (const char* format : {"Interstitial", "Rewarded", "AppOpen"}) {
    const std::string f = format;
    for (const std::string& line :
         {"[ADMOB]: " + f + " ad opening.", "[ADMOB]: " + f + " ad recorded an impression.",
          "[ADMOB]: " + f + " ad recorded a click.",
          "[ADMOB]: " + f + " ad received a paid event. (currency: EUR, value: 2750"}) {
      EXPECT_TRUE(loggedSince(from, line)) << line;
    }
  }
  // Paid events only log.
  EXPECT_EQ(fakes.analytics.events().size(), 2u);
}

TEST_F(AdManagerTest, AThrowingListenerDoesNotStopTheReload) {
  startUp();
  // The exception ends up in the log instead of leaving the close handling. If it got through, the
  // reload would be skipped and the format would stay empty after this ad.
  manager->OnAdClosedEvent.add([] { throw std::runtime_error("listener broke"); });
  const int before = loads(Format::Interstitial);
  manager->ShowInterstitialAd();
  fakes.ads.deliver();
  EXPECT_TRUE(engine.logs().containsPart("listener broke"));
  EXPECT_EQ(loads(Format::Interstitial), before + 1);
  EXPECT_EQ(fakes.analytics.events().size(), 1u);
}

TEST_F(AdManagerTest, WithoutTheAnalyticsWrapperTheCloseLogsAHandledError) {
  startUp();
  // Removed only after start-up, so the manager meets the destroyed wrapper at the moment it sends
  // the close event. The failure is caught and logged as an Error, and the listeners and the
  // reload still do their part.
  engine.destroyImmediate(analyticsWrapper->gameObject());
  const int before = loads(Format::Interstitial);
  manager->ShowInterstitialAd();
  fakes.ads.deliver();
  const auto errors = engine.logs().texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  const std::string prefix =
      "error in tevadmobmanager>registeradevent, temp handled exception: MissingReference: the object of type "
      "corvane::tev::GameAnalyticsInit has been destroyed or was never assigned\n\n ";
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // text begins with the prefix.
  EXPECT_EQ(errors[0].rfind(prefix, 0), 0u) << errors[0];
  EXPECT_GT(errors[0].size(), prefix.size());  // the stack text follows
  EXPECT_TRUE(fakes.analytics.events().empty());
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed not earned"}));
  EXPECT_EQ(loads(Format::Interstitial), before + 1);
  EXPECT_EQ(engine.logs().count(LogLevel::Exception), 0);
}

// ---- the shown-ad flag ------------------------------------------------------------------------

TEST_F(AdManagerTest, TheShownFlagHoldsForTwoSecondsOfGameTimeAfterACloseOrAShowFailure) {
  fakes.ads.queueShow(Format::Interstitial, show::kFailedToShow);
  startUp();
  EXPECT_FALSE(manager->blockAppOpenAd());
  manager->ShowInterstitialAd();
  EXPECT_TRUE(manager->isShowingAd);
  fakes.ads.deliver();  // failed to show
  // 1.9 seconds is just short of the limit and 1.9 + 0.15 = 2.05 just past it, so the pair of
  // checks pins the two seconds from both sides.
  engine.advance(1.9);
  EXPECT_TRUE(manager->isShowingAd);
  engine.advance(0.15);
  EXPECT_FALSE(manager->isShowingAd);

  fakes.ads.deliver();  // the retried load
  manager->ShowInterstitialAd();
  fakes.ads.deliver();  // opened and closed
  EXPECT_TRUE(manager->blockAppOpenAd());
  // With the scale at 0 these ten seconds add nothing to the wait; on real time the flag would
  // have dropped long before. The full two seconds still have to pass once the scale is back at 1.
  engine.time().setScale(0);
  engine.advance(10);  // game time stands still
  EXPECT_TRUE(manager->isShowingAd);
  engine.time().setScale(1);
  engine.advance(2.05);
  EXPECT_FALSE(manager->isShowingAd);
}

// ---- back-off ---------------------------------------------------------------------------------

struct BackOffCase {
  const char* name;
  friend void PrintTo(const BackOffCase& c, std::ostream* os) { *os << c.name; }
  Format format;
  // The handler that the manager runs when a load of this format fails. Calling it directly lets
  // the test report a failure at moments when no load is under way. It must belong to the same
  // format as the field above.
  void (TevAdmobManager::*handleFailure)();
};

class BackOffTest : public AdManagerTest, public ::testing::WithParamInterface<BackOffCase> {};

TEST_P(BackOffTest, TheFifthFailureWaitsTwentySecondsOfGameTime) {
  const BackOffCase& c = GetParam();
  for (int i = 0; i < 5; ++i) fakes.ads.queueLoad(c.format, LoadOutcome::Error);
  addManager();
  engine.frames(1);
  fakes.ads.deliver();  // start-up: the first load
  ASSERT_EQ(loads(c.format), 1);
  // The first four errors each start a new load at once.
  for (int failure = 1; failure <= 4; ++failure) {
    fakes.ads.deliver();
    EXPECT_EQ(loads(c.format), failure + 1) << "after failure " << failure;
  }
  fakes.ads.deliver();  // the fifth
  // Five loads have failed and no sixth was requested. Nothing is held either, so from here only
  // the timer can start a load.
  EXPECT_EQ(loads(c.format), 5);
  EXPECT_EQ(fakes.ads.held(), 0u);

  // Failures during the back-off change nothing.
  (manager->*c.handleFailure)();
  EXPECT_EQ(loads(c.format), 5);
  // The wait adds up to 10 + 0 + 9.9 = 19.9 seconds with no load, and the last 0.2 brings it to
  // 20.1. The thirty seconds at scale 0 do not count.
  engine.advance(10);
  engine.time().setScale(0);
  engine.advance(30);
  EXPECT_EQ(loads(c.format), 5);
  engine.time().setScale(1);
  engine.advance(9.9);
  EXPECT_EQ(loads(c.format), 5);
  engine.advance(0.2);
  EXPECT_EQ(loads(c.format), 6);
  fakes.ads.deliver();  // this one fills

  // The count starts again from zero: four more failures retry at once.
  for (int failure = 1; failure <= 4; ++failure) {
    (manager->*c.handleFailure)();
    // This also shows that the failure reported during the back-off was not counted. Had it been,
    // the fourth one here would be the fifth, and the count would stop at 9 instead of reaching
    // 10.
    EXPECT_EQ(loads(c.format), 6 + failure);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, BackOffTest,
    ::testing::Values(BackOffCase{"Interstitial", Format::Interstitial, &TevAdmobManager::HandleFailedInterstitialRequest},
                      BackOffCase{"Rewarded", Format::Rewarded, &TevAdmobManager::HandleFailedRewardedRequest},
                      BackOffCase{"AppOpen", Format::AppOpen, &TevAdmobManager::HandleFailedSwitchRequest}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdManagerTest, ASuccessfulLoadDoesNotResetTheFailureCount) {
  // Two errors before the fill and three after it make five. If a fill cleared the count, the last
  // error would be only the third and would be retried at once.
  for (LoadOutcome o : {LoadOutcome::Error, LoadOutcome::Error, LoadOutcome::Fill, LoadOutcome::Error,
                        LoadOutcome::Error, LoadOutcome::Error}) {
    fakes.ads.queueLoad(Format::Interstitial, o);
  }
  addManager();
  engine.frames(1);
  fakes.ads.deliver();  // the first load
  fakes.ads.deliver();  // error 1: retry
  fakes.ads.deliver();  // error 2: retry
  fakes.ads.deliver();  // filled
  ASSERT_TRUE(manager->interstitialAd);
  EXPECT_EQ(manager->interstitialRetryCount, 2);
  manager->ShowInterstitialAd();
  fakes.ads.deliver();  // shown and closed: the next load
  // The first load, two retries and the reload after the close.
  EXPECT_EQ(loads(Format::Interstitial), 4);
  fakes.ads.deliver();  // error 3: retry
  fakes.ads.deliver();  // error 4: retry
  EXPECT_EQ(loads(Format::Interstitial), 6);
  fakes.ads.deliver();  // error 5: the back-off
  EXPECT_EQ(loads(Format::Interstitial), 6);
  EXPECT_TRUE(manager->interstitialRetryPaused);
  // The count goes back to zero when the back-off begins, not when it ends; the paused flag is
  // what marks the wait.
  EXPECT_EQ(manager->interstitialRetryCount, 0);
  engine.advance(20.1);
  EXPECT_EQ(loads(Format::Interstitial), 7);
  EXPECT_FALSE(manager->interstitialRetryPaused);
}

// ---- the road from the bridge -----------------------------------------------------------------

class AdRoadTest : public AdManagerTest {
protected:
  TevAdBridge* bridge = nullptr;
  eng::GameObject* message = nullptr;

  void buildScene() {
    // The builder runs when the scene is loaded, and only then are the three pointers set. It
    // captures this, so the fixture has to outlive the load.
    engine.scenes().registerScene(60, "AdRoad", [this](eng::SceneBuilder& b) {
      facade = &b.create("AdStack").addComponent<Tev_AdPlay>();
      eng::GameObject& go = b.create("AdBridge");
      bridge = &go.addComponent<TevAdBridge>();
      message = &b.create("NoAdMessage", &go.transform());
      // Hidden from the start, so if the message is active later, something switched it on during
      // the test.
      message->setActive(false);
      bridge->displaymessage = message;
    });
    engine.scenes().load("AdRoad");
    engine.frames(1);
  }
};

TEST_F(AdRoadTest, ARewardedAdFromTheBridgeFreezesGameTimeWhileShownAndPaysOnClose) {
  buildScene();
  AdSwitches::Init();  // the game data arrived
  manager = facade->AdmobManager().get();
  engine.frames(1);
  fakes.ads.deliver();
  fakes.ads.deliver();
  ASSERT_TRUE(manager->rewardedAd);

  int paid = 0;
  std::vector<float> scaleWhenPaid;
  bridge->LoadAdRewarded([&] {
    ++paid;
    scaleWhenPaid.push_back(engine.time().scale());
  });
  EXPECT_EQ(fakes.ads.count("show rewarded"), 1);
  // Delivers just the first callback. A full deliver() would run on to the close, and the frozen
  // state in between could not be seen.
  fakes.ads.deliverNext();  // opened
  EXPECT_FLOAT_EQ(engine.time().scale(), 0.f);
  const double before = engine.time().now();
  engine.frames(60);
  EXPECT_DOUBLE_EQ(engine.time().now(), before);
  fakes.ads.deliver();  // impression, reward, closed
  EXPECT_EQ(paid, 1);
  // The completion callback runs while game time is still frozen; the scale returns to 1 only
  // after it. Code that pays the reward must not count on running time.
  EXPECT_EQ(scaleWhenPaid, (std::vector<float>{0.f}));
  EXPECT_FLOAT_EQ(engine.time().scale(), 1.f);
  EXPECT_FALSE(bridge->rewardedAdInProgress);
  EXPECT_FALSE(message->activeSelf());
  EXPECT_EQ(fakes.analytics.count("sendAdEvent Show RewardedVideo"), 1);
  engine.frames(2);
  EXPECT_GT(engine.time().now(), before);

  // The next rewarded ad was asked for at the close; an interstitial goes the same way.
  fakes.ads.deliver();
  ASSERT_TRUE(manager->rewardedAd);
  EXPECT_TRUE(manager->rewardedAd->readyToShow());
  bridge->LoadAdNormal(0);
  fakes.ads.deliverNext();  // opened
  EXPECT_FLOAT_EQ(engine.time().scale(), 0.f);
  fakes.ads.deliver();
  EXPECT_FLOAT_EQ(engine.time().scale(), 1.f);
  EXPECT_EQ(fakes.analytics.count("sendAdEvent Show Interstitial"), 1);
  EXPECT_EQ(engine.logs().count(LogLevel::Error), 0);
  EXPECT_EQ(engine.logs().count(LogLevel::Exception), 0);
}

TEST_F(AdRoadTest, ARewardedAdThatIsNotReadyIsRefusedThroughTheFacade) {
  // One error for the first load and one for its retry. The retry is still unanswered when the
  // bridge asks, so there is no rewarded ad to show.
  fakes.ads.queueLoad(Format::Rewarded, LoadOutcome::Error);
  fakes.ads.queueLoad(Format::Rewarded, LoadOutcome::Error);
  buildScene();
  AdSwitches::Init();
  engine.frames(1);
  fakes.ads.deliver();
  fakes.ads.deliver();  // first error: a retry is on its way
  // A value that is neither frozen nor normal. The check for 1 at the end shows that a refusal
  // sets the scale to normal and does not keep what it found.
  engine.time().setScale(0.5f);
  bool completed = false;
  bridge->LoadAdRewarded([&] { completed = true; });
  EXPECT_TRUE(engine.logs().contains("[ADMOB]: Rewarded ad is not ready yet."));
  // A refusal shows the message and leaves the callback uncalled, so nothing is paid for an ad
  // that never ran.
  EXPECT_FALSE(completed);
  EXPECT_TRUE(message->activeSelf());
  EXPECT_FALSE(bridge->rewardedAdInProgress);
  EXPECT_FLOAT_EQ(engine.time().scale(), 1.f);
}

}  // namespace
