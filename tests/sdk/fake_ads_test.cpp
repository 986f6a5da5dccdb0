// The ads fake: scripted load and show outcomes, their order, and when they arrive.
#include <gtest/gtest.h>

#include "engine/platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "sdk/testing/fakes.hpp"

using namespace sdk::ads;
using namespace sdk::testing;
using eng::testing::TestEngine;
using Lines = std::vector<std::string>;

namespace {

// Everything a full-screen ad raises, in arrival order.
void listen(FullScreenAd& ad, Lines& out) {
  // Each listener keeps a reference to the caller's list, so that list must still exist whenever
  // the ad raises something.
  ad.opened.add([&out] { out.push_back("opened"); });
  ad.impression.add([&out] { out.push_back("impression"); });
  ad.clicked.add([&out] { out.push_back("clicked"); });
  ad.closed.add([&out] { out.push_back("closed"); });
  ad.failedToShow.add([&out](const AdError& e) { out.push_back("failedToShow: " + e.message()); });
  ad.paid.add([&out](const AdValue& v) { out.push_back("paid " + v.currencyCode + " " + std::to_string(v.micros)); });
}

// Each test gets a fresh engine with the fakes installed in it. Tests act as the game through the
// public ads calls, and use fakes.ads to script outcomes and read back what was called.
class FakeAdsTest : public ::testing::Test {
protected:
  // Must stay above fakes: members are built in declaration order, and installFakes needs a
  // finished engine.
  TestEngine engine;
  Fakes fakes = installFakes(engine);

  // Runs one frame between the request and the return, because the load's answer arrives in the
  // next frame and the callback writes to a local. The result is null if the load gave no ad, so
  // callers check it first. The frame also delivers anything else that was waiting.
  std::shared_ptr<RewardedAd> loadRewarded() {
    std::shared_ptr<RewardedAd> got;
    RewardedAd::load("unit-r", makeRequest(), [&](std::shared_ptr<RewardedAd> ad, AdErrorPtr) { got = ad; });
    engine.frames(1);
    return got;
  }
};

struct ShowCase {
  const char* name;
  std::vector<ShowStep> script;
  // Lines in the format written by listen(), plus the reward line added by the show callback.
  Lines expected;
};

TEST_F(FakeAdsTest, RewardedShowScriptsArriveInTheChosenOrderOneFrameLater) {
  // A script is played exactly as given. The last row has no impression step, so no impression is
  // expected. Its "USD 1500" is the fake's default paid value, since this test sets none.
  const ShowCase cases[] = {
      {"granted", show::kRewardThenClose, {"opened", "impression", "reward coins 10", "closed"}},
      {"reward after close", show::kCloseThenReward, {"opened", "impression", "closed", "reward coins 10"}},
      {"no reward", show::kCloseWithoutReward, {"opened", "impression", "closed"}},
      {"failed", show::kFailedToShow, {"failedToShow: Scripted show failure."}},
      {"clicked and paid",
       {ShowStep::Opened, ShowStep::Clicked, ShowStep::Paid, ShowStep::Closed},
       {"opened", "clicked", "paid USD 1500", "closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One script serves one show, so every pass queues its own.
    fakes.ads.queueShow(Format::Rewarded, c.script);
    auto ad = loadRewarded();
    ASSERT_TRUE(ad);
    ASSERT_TRUE(ad->readyToShow());
    Lines seen;
    listen(*ad, seen);
    // The cast to int keeps the text at "10"; std::to_string on a floating-point amount would add
    // six decimals.
    ad->show([&](const Reward& r) { seen.push_back("reward " + r.type + " " + std::to_string(int(r.amount))); });
    EXPECT_TRUE(seen.empty()) << "nothing arrives inside show()";
    // The ad counts as used as soon as show() is called, although its events come a frame later.
    EXPECT_FALSE(ad->readyToShow());
    engine.frames(1);
    EXPECT_EQ(seen, c.expected);
  }
  // Counts calls, not successes: the scripted failure is one of the five.
  EXPECT_EQ(fakes.ads.count("show"), 5);
  EXPECT_EQ(fakes.ads.count("loadRewarded"), 5);
}

TEST_F(FakeAdsTest, LoadOutcomes) {
  // Outcomes are taken in the order queued, one per load of that format: load 0 gets the error,
  // load 1 gets Neither, and so on.
  fakes.ads.queueLoad(Format::Interstitial, LoadOutcome::Error, "Network error.");
  fakes.ads.queueLoad(Format::Interstitial, LoadOutcome::Neither);
  fakes.ads.queueLoad(Format::Interstitial, LoadOutcome::NotReady);
  fakes.ads.queueLoad(Format::Interstitial, LoadOutcome::Fill);
  Lines seen;
  std::vector<std::shared_ptr<InterstitialAd>> ads;
  for (int i = 0; i < 4; ++i) {
    // i is captured by value because the callbacks run after the loop has ended; the other
    // captures are locals that outlive the frame.
    InterstitialAd::load("unit-i", makeRequest(), [&, i](std::shared_ptr<InterstitialAd> ad, AdErrorPtr error) {
      seen.push_back(std::to_string(i) + (ad ? " ad" : " -") + (error ? " " + error->message() : " -"));
      // Null ads are stored too, so that an index in this list equals the load number used below.
      ads.push_back(ad);
    });
  }
  EXPECT_TRUE(seen.empty());
  engine.frames(1);
  // Neither hands the game a null ad and a null error together. NotReady looks like a normal fill
  // here, and shows its difference only through readyToShow() and show().
  EXPECT_EQ(seen, (Lines{"0 - Network error.", "1 - -", "2 ad -", "3 ad -"}));

  // Not ready at show: the show fails and nothing opens.
  auto& notReady = *ads[2];
  EXPECT_FALSE(notReady.readyToShow());
  Lines events;
  listen(notReady, events);
  notReady.show();
  engine.frames(1);
  EXPECT_EQ(events, (Lines{"failedToShow: The ad is not ready to be shown."}));

  // A shown ad cannot be shown again.
  auto& ready = *ads[3];
  EXPECT_TRUE(ready.readyToShow());
  Lines events2;
  listen(ready, events2);
  // With no show script queued, the default is opened, impression, closed. The second call's
  // failure is queued behind those three, so it comes last although both calls were made in the
  // same frame.
  ready.show();
  ready.show();
  engine.frames(1);
  EXPECT_EQ(events2, (Lines{"opened", "impression", "closed", "failedToShow: The ad is not ready to be shown."}));
}

TEST_F(FakeAdsTest, ManualDeliveryHoldsCallbacksUntilTheTestDelivers) {
  // In this mode frames deliver nothing. The initialize and load answers are both held,
  // deliverNext() lets the oldest one out, and deliver() sends the rest and returns how many it
  // sent.
  fakes.ads.setManualDelivery(true);
  Lines seen;
  bool initDone = false;
  initialize([&](const InitStatus& s) { initDone = s.ready; });
  AppOpenAd::load("unit-a", makeRequest(), eng::Orientation::Portrait,
                  [&](std::shared_ptr<AppOpenAd> ad, AdErrorPtr) { seen.push_back(ad ? "app-open" : "none"); });
  engine.frames(5);
  EXPECT_FALSE(initDone);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(fakes.ads.held(), 2u);
  EXPECT_TRUE(fakes.ads.deliverNext());
  EXPECT_TRUE(initDone);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(fakes.ads.deliver(), 1);
  EXPECT_EQ(seen, Lines{"app-open"});
  EXPECT_FALSE(fakes.ads.deliverNext());
  // Calls are logged when they are made, whatever happens to their answers.
  EXPECT_EQ(fakes.ads.calls(), (Lines{"initialize", "loadAppOpen unit-a 0"}));
}

TEST_F(FakeAdsTest, ACallMadeInsideACallbackIsAnsweredInALaterFrame) {
  Lines seen;
  std::int64_t loadedFrame = 0, openedFrame = 0;
  std::shared_ptr<InterstitialAd> keep;
  InterstitialAd::load("unit-i", makeRequest(), [&](std::shared_ptr<InterstitialAd> ad, AdErrorPtr) {
    loadedFrame = engine.time().frame();
    // The callback's own pointer goes away when it returns, so this copy keeps the ad alive until
    // its opened event.
    keep = ad;
    ad->opened.add([&] { openedFrame = engine.time().frame(); });
    // This runs while frame 1 is handing out its callbacks. The answer must not join that same
    // round, so it arrives in frame 2.
    ad->show();
  });
  engine.frames(3);
  EXPECT_EQ(loadedFrame, 1);
  EXPECT_EQ(openedFrame, 2);
}

// Runs a call in the platform step, before the frame's deliveries.
struct EarlyCaller final : eng::Subsystem {
  explicit EarlyCaller(eng::Engine&) {}
  std::function<void()> once;
  void run(eng::Phase p) override {
    // Emptying the member before the call makes the function run once, although this step comes
    // round every frame. It also lets the function set a new one while it runs.
    if (p == eng::Phase::PlatformEvents && once) std::exchange(once, {})();
  }
};

TEST_F(FakeAdsTest, ACallMadeBeforeThisFramesDeliveriesWaitsForTheNextFrame) {
  std::int64_t calledFrame = 0, answeredFrame = 0;
  engine.subsystem<EarlyCaller>().once = [&] {
    calledFrame = engine.time().frame();
    RewardedAd::load("unit-r", makeRequest(),
                     [&](std::shared_ptr<RewardedAd>, AdErrorPtr) { answeredFrame = engine.time().frame(); });
  };
  engine.frames(3);
  EXPECT_EQ(calledFrame, 1);
  // The call came before frame 1's deliveries and could have been answered in that same frame. The
  // rule is a later frame, so the answer comes in frame 2.
  EXPECT_EQ(answeredFrame, 2);
}

TEST_F(FakeAdsTest, AThrowingCallbackIsLoggedAndLaterOnesStillRun) {
  bool second = false;
  InterstitialAd::load("u", makeRequest(), [](std::shared_ptr<InterstitialAd>, AdErrorPtr) {
    throw std::runtime_error("game bug");
  });
  InterstitialAd::load("u", makeRequest(), [&](std::shared_ptr<InterstitialAd>, AdErrorPtr) { second = true; });
  // The exception must stop at the callback that threw it. If it escaped, it would end the frame
  // and the second load would get no answer. The log holds both the exception's text and the kind
  // of callback.
  engine.frames(1);
  EXPECT_TRUE(second);
  EXPECT_TRUE(engine.logs().containsPart("game bug"));
  EXPECT_TRUE(engine.logs().containsPart("ads load interstitial callback"));
}

TEST_F(FakeAdsTest, BannerOutcomesAndDefaultSize) {
  // Set before create(), because the default size is worked out from the screen: a width of 540 in
  // portrait gives a height of 81.
  eng::screen().setMetrics(540, 960, 60);
  auto banner = BannerView::create("unit-b");
  EXPECT_EQ(banner->position(), BannerPosition::Bottom);
  EXPECT_EQ(banner->size(), (AdSize{540, 81, true}));
  Lines seen;
  banner->loaded.add([&] { seen.push_back("loaded"); });
  banner->loadFailed.add([&](const AdError& e) { seen.push_back("loadFailed " + e.message()); });
  banner->clicked.add([&] { seen.push_back("clicked"); });
  banner->paid.add([&](const AdValue& v) { seen.push_back("paid " + std::to_string(v.micros)); });
  // The three loads below take these in turn: the first fails, the second raises nothing at all,
  // and the third finds the queue empty and succeeds. That is why seen has one loadFailed and one
  // loaded.
  fakes.ads.queueLoad(Format::Banner, LoadOutcome::Error, "No fill.");
  fakes.ads.queueLoad(Format::Banner, LoadOutcome::Neither);
  banner->load(makeRequest());
  banner->load(makeRequest());
  banner->load(makeRequest());
  fakes.ads.lastBanner()->raise(BannerStep::Clicked);
  fakes.ads.setPaidValue({"EUR", 20});
  fakes.ads.lastBanner()->raise(BannerStep::Paid);
  EXPECT_TRUE(seen.empty());
  engine.frames(1);
  EXPECT_EQ(seen, (Lines{"loadFailed No fill.", "loaded", "clicked", "paid 20"}));

  // A banner the game let go of gets nothing.
  auto fake = fakes.ads.lastBanner();
  // The click is queued while the banner is alive, then both handles are dropped before the frame
  // that would deliver it. The test's own handle has to go too, or it could keep the banner alive.
  fake->raise(BannerStep::Clicked);
  banner.reset();
  fake.reset();
  engine.frames(1);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(fakes.ads.count("banner load"), 3);
}

TEST(AdSizeRule, AnchoredAdaptiveFullWidth) {
  struct Case {
    int w, h;
    eng::Orientation o;
    AdSize expected;
  };
  // The heights fit 15 percent of the shorter side, held within limits. 540 gives 81 in both
  // orientations, 320 gives 48 and is raised to 50, and 1080 gives 162 and is cut to 90. The last
  // row's 200 gives 30 but expects 32, so landscape allows less than the portrait minimum of 50.
  const Case cases[] = {
      {540, 960, eng::Orientation::Portrait, {540, 81, true}},
      {320, 568, eng::Orientation::Portrait, {320, 50, true}},   // never below 50
      {1080, 1920, eng::Orientation::Portrait, {1080, 90, true}},  // never above 90
      {960, 540, eng::Orientation::LandscapeLeft, {960, 81, true}},
      {568, 200, eng::Orientation::LandscapeRight, {568, 32, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(AdSize::anchoredAdaptiveFullWidth(c.w, c.h, c.o), c.expected) << c.w << "x" << c.h;
}

}  // namespace
