// The local house-ads stand-in: settings switches, real-time delays and countdowns, rewards only
// for ads watched to the end, and the pause notices around full-screen ads.
#include <gtest/gtest.h>

#include "engine/config.hpp"
#include "engine/testing/test_engine.hpp"
#include "sdk/ads/local_ads.hpp"

using namespace sdk::ads;
using eng::testing::TestEngine;
using Lines = std::vector<std::string>;

namespace {

// Writes pause notices into the same list as the ad events, so a test can check how the two
// interleave. out must be set before the first notice, as it is used without a check.
struct PauseRecorder final : eng::Component {
  Lines* out = nullptr;
  void onApplicationPause(bool paused) override { out->push_back(paused ? "pause" : "resume"); }
};

// Takes the place of the on-screen overlay and logs what the service asks it to show or hide.
// Updates overwrite last and are not logged, so the log stays free of countdown steps.
class RecordingPresenter final : public HouseAdPresenter {
public:
  // Holds a reference, so the caller's list must last as long as the service may still call this
  // presenter.
  explicit RecordingPresenter(Lines& out) : out_(out) {}
  void showFullScreen(const FullScreenView& v) override { out_.push_back(std::string("show ") + toString(v.format)); }
  void updateFullScreen(const FullScreenView& v) override { last = v; }
  void hideFullScreen() override { out_.push_back("hide"); }
  void showBanner(int id, const AdSize&, BannerPosition) override { out_.push_back("banner " + std::to_string(id)); }
  void hideBanner(int id) override { out_.push_back("unbanner " + std::to_string(id)); }
  FullScreenView last;

private:
  Lines& out_;
};

class LocalAdsTest : public ::testing::Test {
protected:
  // The body runs after all members are built, so engine and seen are ready although they are
  // declared at the end of the class.
  LocalAdsTest() {
    engine.createObject("App").addComponent<PauseRecorder>().out = &seen;
  }
  LocalAds& ads() { return dynamic_cast<LocalAds&>(sdk::services().ads()); }
  eng::Config& config() { return engine.subsystem<eng::Config>(); }

  template <class Ad>
  void listen(Ad& ad) {
    ad.opened.add([this] { seen.push_back("opened"); });
    ad.impression.add([this] { seen.push_back("impression"); });
    ad.closed.add([this] { seen.push_back("closed"); });
    ad.clicked.add([this] { seen.push_back("clicked"); });
    // Records the code and not the message, because the tests below tell the reasons for a refused
    // show apart by code.
    ad.failedToShow.add([this](const AdError& e) { seen.push_back("failedToShow " + std::to_string(e.code())); });
  }
  std::shared_ptr<RewardedAd> loadRewarded() {
    std::shared_ptr<RewardedAd> got;
    RewardedAd::load("house-r", makeRequest(), [&](std::shared_ptr<RewardedAd> ad, AdErrorPtr) { got = ad; });
    engine.frames(1);
    // A load may give no ad, and then there is nothing to listen to and null is returned.
    if (got) listen(*got);
    return got;
  }
  std::shared_ptr<InterstitialAd> loadInterstitial() {
    std::shared_ptr<InterstitialAd> got;
    InterstitialAd::load("house-i", makeRequest(), [&](std::shared_ptr<InterstitialAd> ad, AdErrorPtr) { got = ad; });
    engine.frames(1);
    if (got) listen(*got);
    return got;
  }
  std::function<void(const Reward&)> onReward() {
    return [this](const Reward& r) { seen.push_back("reward " + r.type); };
  }

  TestEngine engine;
  Lines seen;
};

TEST_F(LocalAdsTest, DefaultsFillEveryFormatInTheNextFrame) {
  bool ready = false;
  initialize([&](const InitStatus& s) { ready = s.ready; });
  int filled = 0;
  // A generic lambda, so that one callback serves three ad types. It adds 1 for an ad that came
  // without an error and is ready to show, and 0 otherwise.
  auto count = [&](auto ad, AdErrorPtr error) { filled += ad && !error && ad->readyToShow(); };
  InterstitialAd::load("i", makeRequest(), count);
  RewardedAd::load("r", makeRequest(), count);
  AppOpenAd::load("a", makeRequest(), eng::Orientation::Portrait, count);
  EXPECT_EQ(filled, 0);
  engine.frames(1);
  EXPECT_TRUE(ready);
  EXPECT_EQ(filled, 3);
}

TEST_F(LocalAdsTest, FillRateZeroGivesALoadErrorEverywhere) {
  config().set("ads.fillRate", 0);
  Lines errors;
  // Keeps three results apart: an ad, an error, or neither of them.
  auto record = [&](auto ad, AdErrorPtr error) { errors.push_back(ad ? "ad" : error ? error->message() : "neither"); };
  InterstitialAd::load("i", makeRequest(), record);
  RewardedAd::load("r", makeRequest(), record);
  AppOpenAd::load("a", makeRequest(), eng::Orientation::Portrait, record);
  auto banner = BannerView::create("b");
  banner->loadFailed.add([&](const AdError& e) { errors.push_back("banner " + e.message()); });
  banner->loaded.add([&] { errors.push_back("banner loaded"); });
  banner->load(makeRequest());
  engine.frames(2);
  // The banner reports its failure through its own event, and its loaded listener adds nothing.
  EXPECT_EQ(errors, (Lines{"No fill.", "No fill.", "No fill.", "banner No fill."}));
}

TEST_F(LocalAdsTest, PartialFillDrawsFromTheEngineGenerator) {
  config().set("ads.fillRate", 0.5);
  // Each load draws one number and fills when it is below the rate: 0.2 is under 0.5 and gives an
  // ad, 0.8 is not and gives none.
  engine.random().script({0.2, 0.8});
  Lines got;
  auto record = [&](auto ad, AdErrorPtr) { got.push_back(ad ? "ad" : "none"); };
  InterstitialAd::load("i", makeRequest(), record);
  InterstitialAd::load("i", makeRequest(), record);
  engine.frames(1);
  EXPECT_EQ(got, (Lines{"ad", "none"}));
}

TEST_F(LocalAdsTest, BadFillRateIsReportedWithoutItsValueAndFills) {
  // Out of range, so the rate falls back to 1 and the load fills. The log line names the setting
  // and the allowed range but leaves the value out.
  config().set("ads.fillRate", 7.25);
  bool filled = false;
  InterstitialAd::load("i", makeRequest(), [&](auto ad, AdErrorPtr) { filled = bool(ad); });
  engine.frames(1);
  EXPECT_TRUE(filled);
  EXPECT_TRUE(engine.logs().contains("settings.json: ads.fillRate must be a number from 0 to 1; using 1"));
  EXPECT_FALSE(engine.logs().containsPart("7.25"));
}

TEST_F(LocalAdsTest, LoadDelayIsRealTimeEvenWhenTheGameIsFrozen) {
  config().set("ads.loadDelay", 1.5);
  // Stops game time. The delay has to run on the real clock, or this load would stay unanswered.
  engine.time().setScale(0);
  std::int64_t answeredUs = -1;
  RewardedAd::load("r", makeRequest(), [&](auto, AdErrorPtr) { answeredUs = engine.time().realNowUs(); });
  // Stops short of the 1.5 seconds, and the next step goes to 1.6. The answer must come at the
  // first frame after the delay ends, and the 20 ms margin leaves room for that frame's step.
  engine.advance(1.4);
  EXPECT_EQ(answeredUs, -1);
  engine.advance(0.2);
  EXPECT_GE(answeredUs, 1'500'000);
  EXPECT_LT(answeredUs, 1'500'000 + 20'000);
}

// A delay past a day is a mistake; the largest would overflow the clock's microsecond count.
TEST_F(LocalAdsTest, LoadDelaysOutsideADayAreRefusedWithOneLineAndTheAdComesAtOnce) {
  struct Case {
    // Held as JSON so that a row can have the wrong type as well as a wrong number.
    nlohmann::json value;
    const char* line;  // empty: accepted
  };
  // A number out of range is quoted in the message; a value that is not a number, including true,
  // gets the other wording. The first row times a million is just under the largest signed 64-bit
  // value, so adding the clock's reading would pass it. The row with -1e-300 shows that even the
  // smallest step below zero is refused.
  const Case cases[] = {
      {9223372036854.773, "settings.json: ads.loadDelay = 9223372036854.773 must be from 0 to 86400 seconds; using 0"},
      {1e300, "settings.json: ads.loadDelay = 1e+300 must be from 0 to 86400 seconds; using 0"},
      {86400.5, "settings.json: ads.loadDelay = 86400.5 must be from 0 to 86400 seconds; using 0"},
      {-1, "settings.json: ads.loadDelay = -1 must be from 0 to 86400 seconds; using 0"},
      {-1e-300, "settings.json: ads.loadDelay = -1e-300 must be from 0 to 86400 seconds; using 0"},
      {"1 hour", "settings.json: ads.loadDelay must be a number of seconds from 0 to 86400; using 0"},
      {true, "settings.json: ads.loadDelay must be a number of seconds from 0 to 86400; using 0"},
      {nlohmann::json::array({1}), "settings.json: ads.loadDelay must be a number of seconds from 0 to 86400; using 0"},
      {0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    // A new engine per row gives an empty log, so the error from one row cannot be counted in the
    // next.
    TestEngine fresh;
    fresh.subsystem<eng::Config>().set("ads.loadDelay", c.value);
    int answered = 0;
    for (int i = 0; i < 2; ++i) InterstitialAd::load("i", makeRequest(), [&](auto ad, AdErrorPtr) { answered += bool(ad); });
    fresh.frames(1);
    // Both loads are answered in the first frame, which is what the fallback of 0 means.
    EXPECT_EQ(answered, 2);
    const auto errors = fresh.logs().texts(eng::LogLevel::Error);
    // True when the text has a first character; an empty text marks a value that must be accepted
    // without any error.
    if (*c.line) {
      ASSERT_EQ(errors.size(), 1u);  // once, however many loads read it
      EXPECT_EQ(errors[0], c.line);
    } else {
      EXPECT_TRUE(errors.empty());
    }
  }
}

TEST_F(LocalAdsTest, RewardedAdGrantsTheRewardOnlyWhenWatchedToTheEnd) {
  struct Case {
    double watch;
    Lines expected;
  };
  // The 5.0 and 6.0 rows differ in when the reward's callback runs. At 5.0 it is still waiting
  // when the test closes the ad, so resume comes first. At 6.0 it has already arrived during the
  // extra second. In both, reward comes before closed.
  const Case cases[] = {
      {4.9, {"pause", "opened", "impression", "resume", "closed"}},
      // Earned in the frame the countdown ends and closed at once: the reward still comes first.
      {5.0, {"pause", "opened", "impression", "resume", "reward Reward", "closed"}},
      {6.0, {"pause", "opened", "impression", "reward Reward", "resume", "closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.watch);
    auto ad = loadRewarded();
    ASSERT_TRUE(ad);
    seen.clear();
    ad->show(onReward());
    // Nothing is reported inside show(), not even the pause.
    EXPECT_TRUE(seen.empty());
    engine.advance(c.watch);
    ASSERT_TRUE(ads().fullScreen());
    // True in the 4.9 row too: a rewarded ad may be closed early, at the price of the reward.
    EXPECT_TRUE(ads().fullScreen()->canClose);
    EXPECT_TRUE(ads().closeFullScreen());
    // The state clears at once, while the closed event needs the frames below.
    EXPECT_FALSE(ads().fullScreen());
    engine.frames(2);
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(LocalAdsTest, InterstitialCanBeSkippedOnlyAfterTwoSeconds) {
  Lines shown;
  auto presenter = std::make_unique<RecordingPresenter>(shown);
  // Taken before the pointer is moved away. The object itself stays where it is, so the reference
  // holds for as long as the service keeps this presenter.
  auto& view = *presenter;
  ads().setPresenter(std::move(presenter));
  auto ad = loadInterstitial();
  ad->show();
  // The presenter is told during show(), whereas the ad's own events wait for a frame.
  EXPECT_EQ(shown, Lines{"show interstitial"});
  engine.advance(1.0);
  EXPECT_FALSE(view.last.canClose);
  // Two seconds less the one that has passed; the tolerance covers about one frame.
  EXPECT_NEAR(view.last.remaining, 1.0, 0.02);
  // A close that comes too early returns false and leaves the ad up, so "hide" is logged once in
  // the end.
  EXPECT_FALSE(ads().closeFullScreen());
  engine.advance(1.0);
  EXPECT_TRUE(view.last.canClose);
  EXPECT_TRUE(ads().closeFullScreen());
  EXPECT_EQ(shown, (Lines{"show interstitial", "hide"}));
  engine.frames(2);
  EXPECT_EQ(seen, (Lines{"pause", "opened", "impression", "resume", "closed"}));
}

TEST_F(LocalAdsTest, PauseNoticesCanBeSwitchedOff) {
  config().set("ads.pauseAroundFullscreen", false);
  auto ad = loadRewarded();
  ad->show(onReward());
  engine.advance(5.0);
  ads().closeFullScreen();
  engine.frames(2);
  // The ad's own events and the reward are the same as with notices on; just pause and resume are
  // gone.
  EXPECT_EQ(seen, (Lines{"opened", "impression", "reward Reward", "closed"}));
}

TEST_F(LocalAdsTest, ShowFailuresOpenNothingAndPauseNothing) {
  config().set("ads.failShow", true);
  auto failing = loadInterstitial();
  failing->show();
  engine.frames(2);
  EXPECT_EQ(seen, Lines{"failedToShow " + std::to_string(kInternalError)});
  // A failed show uses the ad up, even though nothing opened.
  EXPECT_FALSE(failing->readyToShow());
  EXPECT_FALSE(ads().fullScreen());

  config().set("ads.failShow", false);
  seen.clear();
  auto used = loadInterstitial();
  auto destroyed = loadInterstitial();
  used->show();
  engine.advance(2.0);
  ads().closeFullScreen();
  // Called before the first show's closed event has been delivered, so this failure lines up
  // behind it.
  used->show();
  destroyed->destroy();
  EXPECT_FALSE(destroyed->readyToShow());
  // The handle can still be called after destroy(). The show fails with kNotReady, a different
  // code from the kAlreadyUsed of an ad shown twice.
  destroyed->show();
  engine.frames(2);
  EXPECT_EQ(seen, (Lines{"pause", "opened", "impression", "resume", "closed", "failedToShow " + std::to_string(kAlreadyUsed),
                         "failedToShow " + std::to_string(kNotReady)}));
}

TEST_F(LocalAdsTest, OnlyOneFullScreenAdAtATime) {
  auto first = loadInterstitial();
  auto second = loadRewarded();
  first->show();
  second->show(onReward());
  engine.frames(1);
  EXPECT_EQ(ads().fullScreen()->format, Format::Interstitial);
  // The second ad is refused while the first holds the screen. It brings no pause of its own, so
  // pauses and resumes stay paired.
  EXPECT_EQ(seen, (Lines{"pause", "opened", "impression", "failedToShow " + std::to_string(kInternalError)}));
}

TEST_F(LocalAdsTest, DestroyingTheShowingAdTakesTheOverlayDownAndResumes) {
  auto ad = loadRewarded();
  ad->show(onReward());
  engine.advance(1.0);
  ad->destroy();
  EXPECT_FALSE(ads().fullScreen());
  // Carries on past the end of the 5-second countdown. Destroying the ad cancels the reward and
  // raises no closed event, but the game still gets its resume.
  engine.advance(6.0);
  EXPECT_EQ(seen, (Lines{"pause", "opened", "impression", "resume"}));
}

TEST_F(LocalAdsTest, BannerShowsAfterLoadAndLeavesWhenDestroyedOrDropped) {
  Lines shown;
  ads().setPresenter(std::make_unique<RecordingPresenter>(shown));
  auto banner = BannerView::create("b", AdSize{320, 50, false});
  Lines events;
  banner->loaded.add([&] { events.push_back("loaded"); });
  banner->impression.add([&] { events.push_back("impression"); });
  banner->clicked.add([&] { events.push_back("clicked"); });
  banner->opened.add([&] { events.push_back("opened"); });
  banner->closed.add([&] { events.push_back("closed"); });
  banner->load(makeRequest());
  // The banner goes on screen when its load is answered, not when load() is called.
  EXPECT_TRUE(ads().shownBanners().empty());
  engine.frames(1);
  ASSERT_EQ(ads().shownBanners().size(), 1u);
  int id = ads().shownBanners()[0];
  ads().clickBanner(id);
  engine.frames(1);
  // One click gives clicked, opened and closed in the same frame, in that order.
  EXPECT_EQ(events, (Lines{"loaded", "impression", "clicked", "opened", "closed"}));
  banner->destroy();
  // A second destroy() does nothing: the log at the end holds a single "unbanner 1".
  banner->destroy();
  EXPECT_TRUE(ads().shownBanners().empty());

  auto dropped = BannerView::create("b");
  dropped->load(makeRequest());
  engine.frames(1);
  // Letting go of the last pointer takes the banner down at once, just as destroy() does. The log
  // shows that this banner got id 2, so the first one's id was not used again.
  dropped.reset();
  EXPECT_TRUE(ads().shownBanners().empty());
  EXPECT_EQ(shown, (Lines{"banner 1", "unbanner 1", "banner 2", "unbanner 2"}));
}

TEST_F(LocalAdsTest, CallbacksOfAReplacedServiceAreDropped) {
  // Keeps the answer pending long enough for the service to be replaced before it is due.
  config().set("ads.loadDelay", 0.5);
  bool called = false;
  InterstitialAd::load("i", makeRequest(), [&](auto, AdErrorPtr) { called = true; });
  sdk::installLocal(engine);
  // Goes well past the half second, so the old answer would have arrived by now if the new service
  // had taken it over.
  engine.advance(1.0);
  EXPECT_FALSE(called);
}

}  // namespace
