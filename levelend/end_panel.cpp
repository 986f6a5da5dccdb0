#include "levelend/end_panel.hpp"

#include <utility>

#include "catwalk/outfits/character_outfit_manager.hpp"
#include "catwalk/ui/compact_number.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "core/player_data.hpp"
#include "levelend/game_complete_panel.hpp"

void EndPanel::onEnable() {
  score = float(CharacterOutfitManager::instance->getScorevalue());
  if (!is_Lose) GetTextCoinReward();
  GetCoinRewardAdd();
  // The base reward is paid once per won level, however often the screen is shown.
  if (credited_) return;
  credited_ = true;
  CoinsInFlight::Instance().Pay(int(coinReward), false);
}

void EndPanel::GetCoinRewardAdd() { coinReward = float(baseCoinReward(score, PlayerData::LevelCurrnecyBonus())); }

void EndPanel::GetTextCoinReward() {
  textCurrencyIngame->text = std::to_string(baseCoinReward(score, PlayerData::LevelCurrnecyBonus()));
}

void EndPanel::ChangeTextCurrency(RewardType type) {
  xCurrency = rewardMultiplier(type, xCurrency);
  textCurrency->text = compactNumberText((long long)(coinReward * float(xCurrency)));
}

void EndPanel::SetXCurrency(RewardType type) {
  xCurrency = rewardMultiplier(type, xCurrency);
  // From the reported zone on the multiplied reward is the player's, whatever happens next.
  const int amount = int(coinReward * float(xCurrency));
  if (gameComplete && gameComplete->exited()) {
    // The reward came after the player left the screen: nothing is left to count up or fly.
    CoinsInFlight::Instance().Pay(amount, true);
    textCurrency->text = compactNumberText((long long)amount);
    return;
  }
  CoinsInFlight::Instance().Drop(owed_);
  owed_ = CoinsInFlight::Instance().Owe(amount, true);
  owedAmount_ = amount;
  if (gameComplete) gameComplete->onRewardClaimed(*this);
  ChangeCurrency(coinReward, coinReward * float(xCurrency), 1, true);
}

void EndPanel::ChangeCurrency(float start, float end, float duration, bool flag) {
  if (currencyRoutine) stopRoutine(currencyRoutine);
  currencyRoutine = startRoutine(ShowTextCurrency(start, end, duration, flag));
}

eng::Routine EndPanel::ShowTextCurrency(float startValue, float endValue, float time, bool /*flag*/) {
  timeProgress = 0;
  speedProgress = 1 / time;
  while (timeProgress < 1) {
    timeProgress += eng::current().time().delta() * speedProgress;
    currencyShown = countUpValue(startValue, endValue, timeProgress);
    textCurrency->text = compactNumberText((long long)currencyShown);
    co_await eng::wait::nextFrame();
  }
  // The fly-in owes it from here (and pays it if it goes first).
  UiManager::instance->ShowEffectCurrency(*rectStartCurrency, int(endValue));
  CoinsInFlight::Instance().Drop(std::exchange(owed_, 0));
  co_await eng::wait::seconds(2);
  gameComplete->OnNothanks(true);
}

int EndPanel::owedCoins() const { return CoinsInFlight::Instance().Owes(owed_) ? owedAmount_ : 0; }

void EndPanel::payOwed() {
  if (currencyRoutine) stopRoutine(currencyRoutine);
  currencyRoutine = {};
  CoinsInFlight::Instance().Settle(std::exchange(owed_, 0));
}

// Gone with its scene (or the run) before any exit: the holder pays, through the wallet if it is
// still there.
void EndPanel::onDestroy() { CoinsInFlight::Instance().Settle(std::exchange(owed_, 0)); }

void EndPanel::OnUnlockCompleted() { PlayerData::CurrentProgressReward(0); }
