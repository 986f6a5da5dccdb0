#pragma once
// The level-end coin reward: the base reward from the run's outfit score and the coin-reward
// upgrade, credited as the screen opens; a live preview of the reward times the zone under the ad
// bar's pointer; and, after a watched ad, a one-second count-up to the multiplied reward, paid by
// the coin fly-in, before the screen's exit step.
#include "core/coins_in_flight.hpp"
#include "engine/engine.hpp"
#include "engine/event.hpp"
#include "engine/ui/text.hpp"
#include "levelend/reward_rules.hpp"

class GameCompletePanel;

// The ad bar reports zones through these: every frame the one under the pointer, once the claimed one.
class EventXCoin : public eng::Event<void(RewardType)> {};
class EventShowXCoin : public eng::Event<void(RewardType)> {};

class EndPanel : public eng::Component {
public:
  // Set in the editor.
  eng::Ref<eng::Text> textCurrency;
  eng::Ref<eng::Text> textCurrencyIngame;
  bool is_Lose = false;
  eng::Ref<eng::RectTransform> rectStartCurrency;
  eng::Ref<GameCompletePanel> gameComplete;

  int xCurrency = 1;
  float coinReward = 0;
  eng::RoutineHandle currencyRoutine;
  float score = 0;
  float currencyShown = 0;
  float timeProgress = 0;
  float speedProgress = 0;

  void onEnable() override;

  void ChangeTextCurrency(RewardType type);
  void SetXCurrency(RewardType type);
  void ChangeCurrency(float start, float end, float duration, bool flag);
  eng::Routine ShowTextCurrency(float startValue, float endValue, float time, bool flag);
  void GetCoinRewardAdd();
  void GetTextCoinReward();
  void OnUnlockCompleted();
  // The multiplied reward of a claimed zone that the fly-in has not taken over yet.
  int owedCoins() const;
  // Pays what is owed at once and ends the count-up: the screen is being left.
  void payOwed();

  void onDestroy() override;

private:
  bool credited_ = false;
  // The multiplied reward, held by the coins in flight until the fly-in takes it over.
  CoinsInFlight::Ticket owed_ = 0;
  int owedAmount_ = 0;
};
