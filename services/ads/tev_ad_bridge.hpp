#pragma once
// The game's single entry to advertising: interstitials, rewarded ads with their actions, and the
// banner. It checks the format switches, forwards to the ad facade, holds the time scale at 0 while
// a full-screen ad is on screen, and settles the reward from the facade's events.
#include <functional>
#include <string>

#include "engine/engine.hpp"
#include "engine/event.hpp"
#include "engine/ui/text.hpp"

namespace corvane::tev {

class TevAdBridge : public eng::Component {
public:
  using Action = std::function<void()>;

  static inline eng::Ref<TevAdBridge> instance;

  // Set in the editor: switched on when a reward is refused and the caller gave no fail action.
  eng::Ref<eng::GameObject> displaymessage;
  Action rewardCompleteAction;
  Action rewardFailAction;
  // While true, further rewarded requests are dropped.
  bool rewardedAdInProgress = false;
  // Set in the editor: the question of the confirmation panel, which is the label's grandparent.
  eng::Ref<eng::Text> ConfirmAdWatch;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // An interstitial now, or after `delay` seconds of game time. Errors are logged, never thrown.
  void LoadAdNormal(float delay);
  void LoadAdNormalDelayed();
  // A rewarded ad; `complete` runs for an earned reward, `fail` (else the message) for a refusal.
  void LoadAdRewarded(Action complete, Action fail = {});
  void RewardPlayer();
  void OnRewardedAdFail();
  void LoadBanner();
  void DestroyBanner();
  void LoadAdRewardConfirmation(std::string question, Action complete, Action fail = {});
  void PlayerAdConfirmation(bool watch);
  // Sound goes on while an ad shows; only the time scale changes.
  void PauseAudios() {}
  void ContinueAudios() {}

  // Handlers of the facade's events.
  void OnAdStart();
  void OnAdComplete();
  void OnAdFailedToLoad();

private:
  eng::GameObject& confirmationPanel() const;
  eng::Connection failedConnection_, startConnection_, completeConnection_;
};

}  // namespace corvane::tev
