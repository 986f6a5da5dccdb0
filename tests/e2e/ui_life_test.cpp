// Where the shipped screens move by themselves: the home screen's Play button pulses, Tap to play
// pops in, the level-complete stars pop in one after another and Claim pulses, and the shop's
// coins-for-a-video button pulses.
#include "tests/e2e/e2e_fixture.hpp"

#include "catwalk/effects/ui_effect.hpp"
#include "home/shop/in_game_shop_popup.hpp"

namespace {

class UiLife : public e2e::Playthrough {
protected:
  static float scaleOf(eng::GameObject& o) { return o.transform().localScale().x; }
  // The smallest and largest scale over `seconds`, frame by frame.
  std::pair<float, float> scaleRange(eng::GameObject& o, double seconds) {
    float lo = scaleOf(o), hi = lo;
    const double end = engine->time().now() + seconds;
    while (engine->time().now() < end) {
      engine->frames(1);
      lo = std::min(lo, scaleOf(o));
      hi = std::max(hi, scaleOf(o));
    }
    return {lo, hi};
  }
};

TEST_F(UiLife, PlayPulsesTapToPlayPopsInTheStarsPopInTurnAndClaimPulses) {
  bootToHome();
  eng::GameObject& play = homePlayButton().gameObject();
  ASSERT_NE(play.getComponent<UIEffect>(), nullptr);
  auto [lo, hi] = scaleRange(play, 1.3);
  EXPECT_NEAR(lo, 0.85f, 0.02f) << "the pulse goes down to 0.85";
  EXPECT_NEAR(hi, 1.f, 0.02f) << "and back to full size";

  playFromHome();
  eng::GameObject& tap = *ui().tapToPlay;
  ASSERT_TRUE(tap.activeSelf());
  EXPECT_LT(scaleOf(tap), 0.9f) << "it grows in from nothing";
  std::tie(lo, hi) = scaleRange(tap, 0.4);
  EXPECT_GT(hi, 1.05f) << "past full size";
  EXPECT_NEAR(scaleOf(tap), 1.f, 0.01f) << "and settles";

  ASSERT_TRUE(engine->click(tapArea()));
  playPlatforms(e2e::Pick::Best, e2e::Pick::Worst);
  ASSERT_TRUE(toResult());
  eng::GameObject& screen = *ui().completedLevelUi;
  eng::GameObject* stars[] = {findChild(screen, "Star0"), findChild(screen, "Star1"), findChild(screen, "Star2")};
  for (eng::GameObject* s : stars) ASSERT_NE(s, nullptr);
  // One after another: the first is up before the last has begun.
  ASSERT_TRUE(engine->runUntil([&] { return scaleOf(*stars[0]) > 0.5f; }, 1));
  EXPECT_FLOAT_EQ(scaleOf(*stars[2]), 0.f);
  engine->advance(1.2);
  for (eng::GameObject* s : stars) EXPECT_NEAR(scaleOf(*s), 1.f, 0.01f) << s->name;
  std::tie(lo, hi) = scaleRange(*findChild(screen, "BtnTapStop"), 1.3);
  EXPECT_NEAR(lo, 0.85f, 0.02f) << "Claim pulses";
  EXPECT_EQ(exceptions(), 0);
}

TEST_F(UiLife, TheShopsCoinsForAVideoButtonPulses) {
  bootToHome();
  dismissOfflineNotice();
  ASSERT_TRUE(engine->click(*engine->findObjectOfType<UiHomeManager>()->btnShop));
  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainShop") && InGameShopPopup::Instance(); }, 5));
  // The shop as it opens: the button is shown and pulses by itself.
  eng::GameObject& getAds = InGameShopPopup::Instance()->btnGetAds->gameObject();
  ASSERT_TRUE(getAds.activeInHierarchy());
  ASSERT_NE(getAds.getComponent<UIEffect>(), nullptr);
  auto [lo, hi] = scaleRange(getAds, 1.3);
  EXPECT_NEAR(lo, 0.85f, 0.02f);
  EXPECT_NEAR(hi, 1.f, 0.02f);
}

}  // namespace
