// The house ads on screen: the full-screen panel's countdown and buttons, and the banner strip,
// driven through real taps.
#include <gtest/gtest.h>

#include "engine/platform.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/ui/ui.hpp"
#include "sdk/ads/house_ad_overlay.hpp"
#include "sdk/ads/local_ads.hpp"
#include "sdk/testing/fakes.hpp"

using namespace sdk::ads;
using eng::testing::TestEngine;
using Lines = std::vector<std::string>;

namespace {

// No fakes are installed here: the engine's own local ads service and its on-screen presenter are
// under test. Taps go through the real UI, so what covers what matters.
class HouseAdOverlayTest : public ::testing::Test {
protected:
  // Sizes and tap points below depend on this screen: the banner is 540 by 81, and {270, 480} is
  // the centre.
  HouseAdOverlayTest() { engine.subsystem<eng::Screen>().setMetrics(540, 960, 60); }
  // A cast to a reference throws std::bad_cast if another ads service is installed, so a wrong
  // setup fails at once. overlay() does the same for the presenter.
  LocalAds& ads() { return dynamic_cast<LocalAds&>(sdk::services().ads()); }
  HouseAdOverlay& overlay() { return dynamic_cast<HouseAdOverlay&>(ads().presenter()); }

  template <class Ad>
  std::shared_ptr<Ad> load() {
    // Filled in by the callback during the frame below. The code after that uses it unchecked, so
    // this helper is for tests where the load succeeds.
    std::shared_ptr<Ad> got;
    auto keep = [&](std::shared_ptr<Ad> ad, AdErrorPtr) { got = ad; };
    // if constexpr drops the other branch for each ad type; keep takes a pointer to one ad type
    // and would not fit the other's load().
    if constexpr (std::is_same_v<Ad, RewardedAd>) {
      RewardedAd::load("r", makeRequest(), keep);
    } else {
      InterstitialAd::load("i", makeRequest(), keep);
    }
    engine.frames(1);
    got->closed.add([this] { seen.push_back("closed"); });
    got->clicked.add([this] { seen.push_back("clicked"); });
    return got;
  }

  TestEngine engine;
  Lines seen;
};

TEST_F(HouseAdOverlayTest, RewardedPanelCountsDownAndCanBeClosedEarlyWithoutReward) {
  auto ad = load<RewardedAd>();
  ad->show([this](const Reward&) { seen.push_back("reward"); });
  engine.frames(1);
  ASSERT_NE(overlay().fullScreenPanel(), nullptr);
  EXPECT_EQ(overlay().countdownText()->text, "Reward in 5");
  engine.advance(2.5);
  // The remaining time is rounded up: after about 2.5 of 5 seconds, the text says 3.
  EXPECT_EQ(overlay().countdownText()->text, "Reward in 3");
  ASSERT_NE(overlay().learnMoreButton(), nullptr);
  // This tap reports a click and leaves the panel up, so the close button can still be tapped
  // below.
  EXPECT_TRUE(engine.click(*overlay().learnMoreButton()));
  ASSERT_NE(overlay().closeButton(), nullptr);
  EXPECT_TRUE(engine.click(*overlay().closeButton()));
  EXPECT_EQ(overlay().fullScreenPanel(), nullptr);
  // Runs past the end of the original countdown to show that an ad closed early grants nothing
  // later.
  engine.advance(5.0);
  EXPECT_EQ(seen, (Lines{"clicked", "closed"}));
}

TEST_F(HouseAdOverlayTest, RewardedPanelWatchedToTheEndGrantsTheReward) {
  auto ad = load<RewardedAd>();
  ad->show([this](const Reward&) { seen.push_back("reward"); });
  // Just past the 5 seconds, so the reward is earned before the panel is closed.
  engine.advance(5.1);
  EXPECT_EQ(overlay().countdownText()->text, "Reward earned");
  EXPECT_TRUE(engine.click(*overlay().closeButton()));
  engine.frames(1);
  EXPECT_EQ(seen, (Lines{"reward", "closed"}));
}

TEST_F(HouseAdOverlayTest, InterstitialSkipButtonAppearsAfterTwoSeconds) {
  auto ad = load<InterstitialAd>();
  ad->show();
  engine.frames(1);
  EXPECT_EQ(overlay().countdownText()->text, "Skip in 2");
  // The button object exists from the start but takes no tap until the two seconds are over.
  EXPECT_FALSE(engine.click(*overlay().closeButton()));
  engine.advance(2.0);
  // The text goes empty at the end and does not stop at "Skip in 0".
  EXPECT_EQ(overlay().countdownText()->text, "");
  EXPECT_TRUE(engine.click(*overlay().closeButton()));
  engine.frames(1);
  EXPECT_EQ(seen, Lines{"closed"});
}

TEST_F(HouseAdOverlayTest, ThePanelCoversTheGameAndTheBanner) {
  // A game button filling the screen on an ordinary canvas.
  auto& root = engine.createObject("GameCanvas", nullptr, true);
  root.addComponent<eng::Canvas>().sortOrder = 100;
  auto& gameButtonObject = engine.createObject("Play", &root.transform(), true);
  auto& r = static_cast<eng::RectTransform&>(gameButtonObject.transform());
  // Anchors at opposite corners with no extra size stretch the button over its whole parent, so a
  // tap anywhere would reach it if nothing lay above.
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.sizeDelta = {0, 0};
  gameButtonObject.addComponent<eng::Image>();
  auto& play = gameButtonObject.addComponent<eng::Button>();

  auto banner = BannerView::create("b");
  banner->load(makeRequest());
  engine.frames(2);
  ASSERT_EQ(ads().shownBanners().size(), 1u);
  eng::Button* strip = overlay().bannerButton(ads().shownBanners()[0]);
  ASSERT_NE(strip, nullptr);
  auto rect = strip->gameObject().getComponent<eng::Image>()->screenRect();
  // The strip sits at the bottom edge, where y is 0, and spans the full width.
  EXPECT_NEAR(rect.y, 0, 0.5);
  EXPECT_NEAR(rect.width, 540, 0.5);
  EXPECT_NEAR(rect.height, 81, 0.5);
  banner->clicked.add([this] { seen.push_back("banner clicked"); });
  // The game's button fills the same area, so this tap landing proves that the strip lies above a
  // canvas with sort order 100.
  EXPECT_TRUE(engine.click(*strip));
  engine.frames(1);
  EXPECT_EQ(seen, Lines{"banner clicked"});

  auto ad = load<InterstitialAd>();
  ad->show();
  engine.frames(1);
  // The panel must block both the game and the strip, which took a tap a moment ago.
  EXPECT_FALSE(engine.click(play));
  EXPECT_FALSE(engine.click(*strip));
  engine.advance(2.0);
  EXPECT_TRUE(engine.click(*overlay().closeButton()));
  // The panel stops blocking as soon as it is closed; no frame is needed in between.
  EXPECT_TRUE(engine.click(play));

  banner->destroy();
  engine.frames(1);
  // Banner ids start at 1, and this was the service's first. The lookup gives null once the banner
  // is gone.
  EXPECT_EQ(overlay().bannerButton(1), nullptr);
}

TEST_F(HouseAdOverlayTest, ReplacingTheServiceRemovesItsCanvases) {
  auto banner = BannerView::create("b");
  banner->load(makeRequest());
  engine.frames(2);
  std::size_t withAds = engine.objectCount();
  sdk::testing::installFakes(engine);
  engine.frames(1);
  EXPECT_LT(engine.objectCount(), withAds);
  // The test makes no CanvasScaler of its own, so one found here would be left over from the
  // replaced overlay.
  EXPECT_EQ(engine.findObjectOfType<eng::CanvasScaler>(), nullptr);
}

}  // namespace

namespace {

struct KeyProbe : eng::Component {
  int returns = 0;
  // keyDown adds 1 in a frame where Return goes down as seen by game code, and 0 otherwise.
  void update() override { returns += eng::input().keyDown(eng::Key::Return); }
};

// A name being typed on the game's screen when a full-screen ad comes up: the ad takes every key,
// the text and every tap, the field keeps its focus and its text, and nothing ends its edit.
TEST_F(HouseAdOverlayTest, TheFullScreenPanelTakesTheKeysMeantForAFieldBelow) {
  for (Format format : {Format::Interstitial, Format::Rewarded}) {
    SCOPED_TRACE(toString(format));
    auto& root = engine.createObject("GameCanvas", nullptr, true);
    root.addComponent<eng::Canvas>().sortOrder = 100;
    auto& fieldObject = engine.createObject("NameField", &root.transform(), true);
    auto& r = static_cast<eng::RectTransform&>(fieldObject.transform());
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    fieldObject.addComponent<eng::Image>();
    auto& field = fieldObject.addComponent<eng::InputField>();
    int ended = 0;
    field.onEndEdit.add([&](std::string) { ++ended; });
    auto& probe = root.addComponent<KeyProbe>();
    // The centre of the screen, which the field fills. The same point is tapped again later, when
    // the panel covers it.
    engine.tapAt({270, 480});
    ASSERT_TRUE(field.isFocused());
    engine.typeText("Ann");

    // The two kinds have different show() calls, so each is shown through its own type and then
    // kept here, alive for the rest of the pass.
    std::shared_ptr<FullScreenAd> ad;
    if (format == Format::Rewarded) {
      auto rewarded = load<RewardedAd>();
      rewarded->show([](const Reward&) {});
      ad = rewarded;
    } else {
      auto interstitial = load<InterstitialAd>();
      interstitial->show();
      ad = interstitial;
    }
    engine.frames(1);
    ASSERT_NE(overlay().fullScreenPanel(), nullptr);
    // Each input would leave a trace if it reached the field: letters would be added, Backspace
    // would cut "Ann" to "An", and Return would end the edit.
    engine.typeText("Bob");
    engine.key(eng::Key::Backspace);
    engine.key(eng::Key::Return);
    engine.tapAt({270, 480});  // on the panel
    EXPECT_EQ(field.text(), "Ann");
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(probe.returns, 0) << "game code under the ad reads no key";
    // Long enough for the interstitial's close button to work; a rewarded ad can be closed
    // earlier.
    engine.advance(2.0);
    ASSERT_TRUE(engine.click(*overlay().closeButton()));
    EXPECT_EQ(ended, 0) << "closing the ad ends no edit";

    // Typed without tapping the field again, so "Annie" shows that focus and text both lasted
    // through the ad.
    engine.typeText("ie");
    engine.key(eng::Key::Return);
    EXPECT_EQ(field.text(), "Annie");
    // One Return now reaches both the field and the probe, so the keys are released again after
    // the ad.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(probe.returns, 1);
    // Removes this pass's field and probe, so that the next format starts with a fresh canvas and
    // no focused field left over.
    engine.destroyImmediate(root);
    engine.frames(2);
  }
}

}  // namespace
