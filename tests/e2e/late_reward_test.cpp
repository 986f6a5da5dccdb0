// A rewarded video asked for on the level-complete screen and answered only after the player has
// left by No thanks: the multiplied reward is paid the moment it arrives, once.
#include "tests/e2e/e2e_fixture.hpp"

#include "core/coin_manager.hpp"
#include "levelend/end_panel.hpp"

namespace {

class LateReward : public e2e::Playthrough {};

TEST_F(LateReward, ARewardArrivingAfterNoThanksIsPaidAtOnceAndOnce) {
  bootToHome();
  ASSERT_NO_FATAL_FAILURE(winToRewardScreen());
  eng::GameObject& screen = *ui().completedLevelUi;
  EndPanel& reward = *screen.getComponentInChildren<EndPanel>();
  eng::GameObject* noThanks = findChild(screen, "BtnNoThanks");
  const int afterBase = CoinManager::Instance()->Coins();

  // The video is asked for but has not opened when the player leaves.
  fakes->ads.setManualDelivery(true);
  fakes->ads.queueShow(sdk::ads::Format::Rewarded, sdk::testing::show::kRewardThenClose);
  ASSERT_TRUE(engine->click(button(screen, "BtnTapStop")));
  EXPECT_EQ(reward.owedCoins(), 0);
  ASSERT_TRUE(engine->click(*noThanks->getComponent<eng::Button>()));
  ASSERT_FALSE(sceneStarted("MainHome")) << "the level is still being left";
  ASSERT_GT(fakes->ads.deliver(), 0) << "no video was asked for";
  engine->frames(1);
  const int paid = int(reward.coinReward) * reward.xCurrency;
  EXPECT_GT(reward.xCurrency, 1) << "the reward reported no zone";
  EXPECT_EQ(engine->settings().getInt(CoinManager::kCoinsKey, 0), afterBase + paid) << "paid as it arrived";
  EXPECT_EQ(reward.owedCoins(), 0) << "nothing left owed";

  ASSERT_TRUE(engine->runUntil([&] { return sceneStarted("MainHome"); }, 3));
  fakes->ads.setManualDelivery(false);
  engine->advance(3);
  EXPECT_EQ(engine->settings().getInt(CoinManager::kCoinsKey, 0), afterBase + paid) << "paid once";
  for (const auto& line : engine->logs().lines()) {
    EXPECT_EQ(line.text.find("had no wallet"), std::string::npos) << line.text;
  }
  EXPECT_EQ(exceptions(), 0);
}

}  // namespace
