// The analytics, attribution, social, OS, review and haptics fakes: scripted outcomes, their
// order, and delivery in a later frame or on the test's deliver().
#include <gtest/gtest.h>

#include "engine/testing/test_engine.hpp"
#include "sdk/testing/fakes.hpp"

using namespace sdk::testing;
using eng::testing::TestEngine;
using Lines = std::vector<std::string>;

namespace {

class FakesTest : public ::testing::Test {
protected:
  // Built before fakes, which are installed into it. Tests then play the game's side through
  // sdk::services() and the script's side through fakes.
  TestEngine engine;
  Fakes fakes = installFakes(engine);
};

TEST_F(FakesTest, AnalyticsRemoteConfigUpdatesArriveInOrderAndMoreThanOnce) {
  auto& a = sdk::services().analytics();
  Lines seen;
  // Reads the value at the moment of the notice. Seeing "30" and then "45" proves that each update
  // is applied when it is delivered; if pushing applied it at once, both notices would read "45".
  a.remoteConfigUpdated.add([&] { seen.push_back(a.remoteConfigValue("interval", "none")); });
  // Set before initialize(), which announces these values as the first update.
  fakes.analytics.setInitialRemoteConfig({{"interval", "30"}});
  a.initialize();
  fakes.analytics.pushRemoteConfig({{"interval", "45"}});
  // Two updates are already waiting here, yet the game still sees the unready state and its own
  // default.
  EXPECT_FALSE(a.remoteConfigReady());
  EXPECT_EQ(a.remoteConfigValue("interval", "none"), "none");
  engine.frames(1);
  EXPECT_EQ(seen, (Lines{"30", "45"}));
  EXPECT_TRUE(a.remoteConfigReady());

  fakes.analytics.setManualDelivery(true);
  fakes.analytics.pushRemoteConfig({{"interval", "60"}});
  engine.frames(3);
  EXPECT_EQ(seen.size(), 2u);
  // deliver() works at once, without a frame; the three frames before it left the update held.
  fakes.analytics.deliver();
  EXPECT_EQ(seen, (Lines{"30", "45", "60"}));
  // The initial values count as an update: 30, 45 and 60 make three.
  EXPECT_EQ(fakes.analytics.updatesRaised(), 3);
}

TEST_F(FakesTest, AnalyticsWithoutAnAnnouncementStaysUnready) {
  fakes.analytics.setAnnounceOnInitialize(false);
  sdk::services().analytics().initialize();
  // With no announcement, readiness does not come with time, so a game waiting for it must cope
  // with its defaults.
  engine.frames(2);
  EXPECT_FALSE(sdk::services().analytics().remoteConfigReady());
}

TEST_F(FakesTest, AnalyticsKeepsEventsInTheirRecordForm) {
  using namespace sdk::analytics;
  auto& a = sdk::services().analytics();
  a.sendDesignEvent("start_level_1");
  a.sendAdEvent(AdAction::Show, AdType::Interstitial, "admob", "level_end");
  a.sendProgressionEvent(ProgressionStatus::Start, "level_1");
  a.sendBusinessEvent("coins", 5, "hat", "hat_2", "shop");
  a.sendDesignEvent("start_level_2");
  EXPECT_EQ(fakes.analytics.designEvents(), (Lines{"start_level_1", "start_level_2"}));
  // events() mixes all kinds in call order, so index 1 is the ad event and index 3 the business
  // event. designEvents() picks out the design events and keeps their order.
  ASSERT_EQ(fakes.analytics.events().size(), 5u);
  EXPECT_EQ(fakes.analytics.events()[1]["adType"], "Interstitial");
  EXPECT_EQ(fakes.analytics.events()[3]["amount"], 5);
  // A bare call name counts every call of that kind, and further words narrow it down.
  EXPECT_EQ(fakes.analytics.count("sendAdEvent Show Interstitial"), 1);
  EXPECT_EQ(fakes.analytics.count("sendDesignEvent"), 2);
}

TEST_F(FakesTest, AttributionAnswersWithScriptedStatusesInOrder) {
  auto& a = sdk::services().attribution();
  Lines seen;
  a.requestResponse.add([&](const std::string& s, int code) { seen.push_back("request " + s + " " + std::to_string(code)); });
  a.inAppResponse.add([&](const std::string&, int code) { seen.push_back("inApp " + std::to_string(code)); });
  // The first start() uses up this status; the second finds the queue empty and gets the default,
  // 200.
  fakes.attribution.queueStartStatus(503);
  a.init("key", "app");
  a.start();
  // Raised between the two starts and delivered between their answers: both kinds of response
  // share one queue.
  fakes.attribution.raiseInAppResponse(200);
  a.start();
  EXPECT_TRUE(seen.empty());
  engine.frames(1);
  EXPECT_EQ(seen, (Lines{"request FakeAttribution 503", "inApp 200", "request FakeAttribution 200"}));
  EXPECT_EQ(fakes.attribution.devKey(), "key");
  // The in-app response is missing here because the test raised it; the list holds what the game
  // called.
  EXPECT_EQ(fakes.attribution.calls(), (Lines{"init", "start", "start"}));
}

TEST_F(FakesTest, SocialInitCompletesOnDeliveryOrNever) {
  auto& s = sdk::services().social();
  fakes.social.setManualDelivery(true);
  int done = 0;
  s.init([&] { ++done; });
  engine.frames(2);
  // Calling init() is not enough: the state changes together with the callback, when the answer is
  // delivered.
  EXPECT_FALSE(s.isInitialized());
  EXPECT_EQ(fakes.social.deliver(), 1);
  EXPECT_TRUE(s.isInitialized());
  EXPECT_EQ(done, 1);
  s.activateApp();
  s.activateApp();
  EXPECT_EQ(fakes.social.activations(), 2);

  // From here sdk::services() leads to the second engine's fakes, which start uninitialized
  // whatever happened in the first.
  TestEngine other;
  auto others = installFakes(other);
  others.social.setInitCompletes(false);
  sdk::services().social().init([&] { ++done; });
  other.frames(5);
  EXPECT_FALSE(sdk::services().social().isInitialized());
  // Still 1 from the first engine, so the second callback did not run.
  EXPECT_EQ(done, 1);
}

TEST_F(FakesTest, ReviewOutcomesFollowTheScript) {
  auto& r = sdk::services().review();
  // Text makes the request fail with that message, and nullopt makes it succeed. The outcomes go
  // to the two requests in order.
  fakes.review.queueRequestOutcome("no play store");
  fakes.review.queueRequestOutcome(std::nullopt);
  fakes.review.queueLaunchOutcome("quota reached");
  auto failed = r.requestReviewFlow();
  auto ok = r.requestReviewFlow();
  EXPECT_FALSE(failed->ready());
  EXPECT_FALSE(ok->ready());
  engine.frames(1);
  // Stops the test here on a wrong outcome, before the next line uses error().
  ASSERT_TRUE(failed->failed());
  EXPECT_EQ(failed->error()->message, "no play store");
  ASSERT_TRUE(ok->result());
  auto launch = r.launchReviewFlow(*ok->result());
  // The same result may be launched again. The one scripted failure went to the first launch, so
  // this one succeeds.
  auto again = r.launchReviewFlow(*ok->result());
  engine.frames(1);
  EXPECT_EQ(launch->error()->message, "quota reached");
  EXPECT_TRUE(again->ready());
  EXPECT_FALSE(again->failed());
  EXPECT_EQ(fakes.review.count("launchReviewFlow"), 2);
}

TEST_F(FakesTest, HapticsCounts) {
  using sdk::haptics::Preset;
  auto& h = sdk::services().haptics();
  h.preset(Preset::HeavyImpact);
  h.preset(Preset::HeavyImpact);
  h.preset(Preset::Selection);
  h.emphasis(0.5f, 0.75f);
  EXPECT_EQ(fakes.haptics.presetCount(Preset::HeavyImpact), 2);
  EXPECT_EQ(fakes.haptics.presetCount(Preset::Selection), 1);
  EXPECT_EQ(fakes.haptics.presetCount(Preset::LightImpact), 0);
  // Exact comparison of floats works here because 0.5 and 0.75 have exact binary forms.
  EXPECT_EQ(fakes.haptics.emphases(), (std::vector<std::pair<float, float>>{{0.5f, 0.75f}}));
  // Three presets and one emphasis.
  EXPECT_EQ(fakes.haptics.total(), 4);
}

TEST_F(FakesTest, SwitchingManualDeliveryOffSendsHeldCallbacksOnInOrder) {
  auto& a = sdk::services().attribution();
  std::vector<int> codes;
  a.requestResponse.add([&](const std::string&, int code) { codes.push_back(code); });
  fakes.attribution.setManualDelivery(true);
  fakes.attribution.queueStartStatus(1);
  fakes.attribution.queueStartStatus(2);
  a.start();
  a.start();
  // Held answers move to the next frame's delivery and are not called on the spot, so codes is
  // still empty below. The third start() queues behind them and gets the default, which gives 1,
  // 2, 200.
  fakes.attribution.setManualDelivery(false);
  a.start();
  EXPECT_TRUE(codes.empty());
  engine.frames(1);
  EXPECT_EQ(codes, (std::vector<int>{1, 2, 200}));
}

}  // namespace
