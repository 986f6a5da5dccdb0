/*
 * Passes ad requests from the game to Tev_AdPlay and turns the events that come back into a reward
 * outcome and a time scale. A rewarded request stores its two actions and raises
 * rewardedAdInProgress; the outcome arrives through OnAdComplete or OnAdFailedToLoad, and for a
 * closed ad AdSwitches::rewardEarned decides which action RewardPlayer runs. Interstitials share
 * the start and complete events, so the in-progress flag is what tells a rewarded close from an
 * interstitial one. The handlers are connected only between onEnable and onDisable.
 */
#include "services/ads/tev_ad_bridge.hpp"

#include <utility>

#include "engine/log.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/ads/tev_ad_play.hpp"
#include "services/caught_error.hpp"

namespace corvane::tev {

namespace {
// Exists for its side effect: the comma expression registers the callback during static
// initialisation and leaves true as the value. The callback clears the static reference that awake
// tests.
[[maybe_unused]] const bool kResetRegistered =
    (eng::registerStaticReset([] { TevAdBridge::instance = nullptr; }), true);

void setTimeScale(float scale) { eng::current().time().setScale(scale); }

void logDevError(const std::string& prefix, std::exception_ptr error) {
  CaughtError caught = DescribeCaught(error);
  eng::log().error(prefix + caught.message + "\n\n " + caught.stack);
}
}  // namespace

void TevAdBridge::awake() {
  if (instance) {
    eng::current().destroy(gameObject());
    return;
  }
  instance = this;
  eng::current().dontDestroyOnLoad(gameObject());
}

void TevAdBridge::onEnable() {
  failedConnection_ = Tev_AdPlay::OnAdFailedToLoad.add([this] { OnAdFailedToLoad(); });
  startConnection_ = Tev_AdPlay::OnAdStart.add([this] { OnAdStart(); });
  completeConnection_ = Tev_AdPlay::OnAdComplete.add([this] { OnAdComplete(); });
}

void TevAdBridge::onDisable() {
  // The handlers capture a raw this, so they must be disconnected before the component goes away.
  Tev_AdPlay::OnAdFailedToLoad.remove(failedConnection_);
  Tev_AdPlay::OnAdStart.remove(startConnection_);
  Tev_AdPlay::OnAdComplete.remove(completeConnection_);
}

void TevAdBridge::LoadAdNormal(float delay) {
  try {
    if (AdSwitches::DISABLE_INTERSTITIAL()) {
      eng::log().info("[ADMOB]:[" + toString() + "]: instertitial ads disabled");
      return;
    }
    // A delay of 1.5 schedules the request; 0 or a negative delay asks at once.
    if (delay > 0) {
      invoke(delay, &TevAdBridge::LoadAdNormalDelayed);
    } else {
      Tev_AdPlay::instance->LoadAdmobInterstitial();
    }
  } catch (...) {
    logDevError("dev error LoadAdNormal (needs fix): ", std::current_exception());
  }
}

void TevAdBridge::LoadAdNormalDelayed() { Tev_AdPlay::instance->LoadAdmobInterstitial(); }

void TevAdBridge::LoadAdRewarded(Action complete, Action fail) {
  // A dropped request runs neither of its actions and leaves the stored ones of the running
  // request untouched.
  if (rewardedAdInProgress) return;
  rewardCompleteAction = std::move(complete);
  rewardedAdInProgress = true;
  rewardFailAction = std::move(fail);
  try {
    if (AdSwitches::DISABLE_REWARDED()) {
      eng::log().info("[ADMOB]:[" + toString() + "]: rewarded ads disabled");
      // Forced to false so that RewardPlayer takes the refusal path even if an earlier ad left the
      // flag true.
      AdSwitches::rewardEarned = false;
      RewardPlayer();
    } else {
      // When no ad is ready, the failed event reaches OnAdFailedToLoad inside this call, so the
      // request is already settled when it returns.
      Tev_AdPlay::instance->LoadAdmobRewarded();
    }
  } catch (...) {
    logDevError("dev error: LoadAdRewarded (needs fix): ", std::current_exception());
    AdSwitches::rewardEarned = false;
    RewardPlayer();
  }
}

void TevAdBridge::RewardPlayer() {
  rewardedAdInProgress = false;
  eng::log().info(std::string("admob ad rewarded: ") + (AdSwitches::rewardEarned ? "True" : "False"));
  // Run copies: an action may start the next request, which stores new actions.
  if (!AdSwitches::rewardEarned) {
    if (rewardFailAction) {
      Action fail = rewardFailAction;
      fail();
    } else {
      displaymessage->setActive(true);
    }
  } else if (rewardCompleteAction) {
    Action complete = rewardCompleteAction;
    complete();
  }
  rewardCompleteAction = nullptr;
  rewardFailAction = nullptr;
}

// Only gives the answer; the flag and the stored actions are cleared by OnAdFailedToLoad
// afterwards.
void TevAdBridge::OnRewardedAdFail() {
  if (rewardFailAction) {
    Action fail = rewardFailAction;
    fail();
  } else {
    displaymessage->setActive(true);
  }
}

void TevAdBridge::LoadBanner() {
  if (AdSwitches::DISABLE_BANNER()) {
    eng::log().info("[ADMOB]:[" + toString() + "]: banner ads disabled");
    return;
  }
  Tev_AdPlay::instance->LoadAdmobBanner();
}

void TevAdBridge::DestroyBanner() { Tev_AdPlay::instance->DestroyAdmobBanner(); }

eng::GameObject& TevAdBridge::confirmationPanel() const {
  // A label without a parent, or a parent without one, ends in the exception below and not in a
  // null dereference.
  eng::GameObject* parent = ConfirmAdWatch->gameObject().parent();
  eng::GameObject* panel = parent ? parent->parent() : nullptr;
  if (!panel) throw eng::MissingReference("ConfirmAdWatch has no confirmation panel two levels above it");
  return *panel;
}

void TevAdBridge::LoadAdRewardConfirmation(std::string question, Action complete, Action fail) {
  rewardCompleteAction = std::move(complete);
  rewardFailAction = std::move(fail);
  ConfirmAdWatch->text = std::move(question);
  confirmationPanel().setActive(true);
}

void TevAdBridge::PlayerAdConfirmation(bool watch) {
  confirmationPanel().setActive(false);
  if (watch) {
    // LoadAdRewarded takes its actions by value, so it moves from copies and not from the very
    // fields it is filling.
    LoadAdRewarded(rewardCompleteAction, rewardFailAction);
  } else {
    // Declining is not a refusal: both actions are dropped without being run, and no message is
    // shown.
    rewardCompleteAction = nullptr;
    rewardFailAction = nullptr;
  }
}

void TevAdBridge::OnAdStart() { setTimeScale(0); }

void TevAdBridge::OnAdComplete() {
  // The reward action runs while the game is still paused; a throwing action must not leave the
  // game frozen.
  try {
    // The flag is false when an interstitial closes with no rewarded request open; then only the
    // time scale changes.
    if (rewardedAdInProgress) RewardPlayer();
  } catch (...) {
    setTimeScale(1);
    throw;
  }
  setTimeScale(1);
}

void TevAdBridge::OnAdFailedToLoad() {
  // Restored before the fail action runs, so nothing that action throws can leave the scale at 0.
  setTimeScale(1);
  const bool wasOpen = rewardedAdInProgress;
  // Closed even when the refusal throws, or every later rewarded request would be dropped.
  auto close = [this] {
    rewardedAdInProgress = false;
    rewardCompleteAction = nullptr;
    rewardFailAction = nullptr;
  };
  try {
    if (wasOpen) OnRewardedAdFail();
  } catch (...) {
    close();
    throw;
  }
  close();
}

}  // namespace corvane::tev
