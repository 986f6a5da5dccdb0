/*
 * Stands between the bridge and the ad manager: calls go down to the manager, and the manager's
 * per-object events come back up as static events. LoadAdmobManager has to run, or a manager be
 * assigned, before an interstitial, rewarded or app-open ad is asked for. The banner calls and the
 * readiness queries mostly accept a missing manager and then do nothing or answer false.
 */
#include "services/ads/tev_ad_play.hpp"

#include "engine/log.hpp"

namespace corvane::tev {

namespace {
// The events are static and so keep their listeners when components are destroyed; the reset
// empties them together with the instance reference.
[[maybe_unused]] const bool kResetRegistered = (eng::registerStaticReset([] {
                                                  Tev_AdPlay::instance = nullptr;
                                                  Tev_AdPlay::OnAdLoading.clear();
                                                  Tev_AdPlay::OnAdFailedToLoad.clear();
                                                  Tev_AdPlay::OnAdStart.clear();
                                                  Tev_AdPlay::OnAdComplete.clear();
                                                  Tev_AdPlay::OnAdSkip.clear();
                                                }),
                                                true);

const char* trueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void Tev_AdPlay::awake() {
  if (instance) {
    eng::current().destroy(gameObject());
    return;
  }
  instance = this;
  eng::current().dontDestroyOnLoad(gameObject());
  eng::log().info("tev_adplay in " + gameObject().name);
}

void Tev_AdPlay::LoadAdmobManager() {
  // A second manager would preload every format again and raise each static event from two
  // sources.
  if (admobManager) return;
  eng::log().info("mapping admob event triggers to ima event triggers");
  TevAdmobManager& manager = gameObject().addComponent<TevAdmobManager>();
  admobManager = &manager;
  manager.OnAdOpeningEvent.add([] { OnAdStart.invoke(); });
  manager.OnAdFailedToLoadEvent.add([] { OnAdFailedToLoad.invoke(); });
  // Closed does not mean rewarded: the event carries no result, and the bridge reads
  // AdSwitches::rewardEarned to find out.
  manager.OnAdClosedEvent.add([] { OnAdComplete.invoke(); });
}

void Tev_AdPlay::LoadAdmobInterstitial() { admobManager->ShowInterstitialAd(); }

// The bool is dropped because a refusal already reaches the bridge through OnAdFailedToLoad.
void Tev_AdPlay::LoadAdmobRewarded() { (void)admobManager->ShowRewardedAd(); }

void Tev_AdPlay::LoadAdmobAppOpen() { admobManager->ShowAppOpenAd(); }

void Tev_AdPlay::LoadAdmobBanner() {
  // A call made before start-up completes needs no queue, since the manager requests a banner
  // itself once the SDK is ready.
  if (admobManager && admobManager->isInitialized) admobManager->RequestBannerAd();
}

void Tev_AdPlay::DestroyAdmobBanner() {
  if (!admobManager || !admobManager->bannerView) return;
  // Cleared so that nothing destroys the same banner twice.
  auto banner = std::move(admobManager->bannerView);
  admobManager->bannerView = nullptr;
  banner->destroy();
  // Gives the reserved bottom band back to the screen, as no banner covers it any more.
  admobManager->KeepBannerSpace(false);
}

void Tev_AdPlay::CheckLoadBanner() {
  TevAdmobManager& manager = admobManager.checked();
  // Only this method sets the flag, so the first call requests a banner even if the manager has
  // already requested one by itself.
  if (manager.bannerRequested) return;
  manager.bannerRequested = true;
  manager.RequestBannerAd();
}

bool Tev_AdPlay::CanShowAdmobInterstitial() const {
  if (!admobManager) return false;
  return admobManager->interstitialAd && admobManager->interstitialAd->readyToShow();
}

bool Tev_AdPlay::CanShowAdmobRewarded() const {
  eng::log().info(std::string("is admob manager null: ") + trueFalse(!admobManager));
  // Short-circuits from left to right, so a missing manager or an ad that has not loaded yet gives
  // false without being dereferenced.
  const bool answer = admobManager && admobManager->rewardedAd && admobManager->rewardedAd->readyToShow();
  eng::log().info(std::string("can show rewarded ads from admob: ") + trueFalse(answer));
  return answer;
}

}  // namespace corvane::tev
