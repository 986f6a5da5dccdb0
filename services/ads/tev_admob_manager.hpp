#pragma once
// The ad manager over the mobile ads SDK: banner, interstitial, rewarded and app-open. The ad
// facade adds it to its own (persistent) object; it starts the SDK before its first frame, preloads
// every format once the SDK is ready, reloads each full-screen format after every close or failure
// (with a 20 s back-off after five failures) and refreshes the banner every 20 s of game time.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/event.hpp"
#include "sdk/ads/ads.hpp"
#include "sdk/analytics/analytics.hpp"

namespace corvane::tev {

// Settings (settings.json) holding the ad unit ids of the four formats.
inline constexpr std::string_view kBannerAdUnitIdSetting = "ads.bannerAdUnitId";
inline constexpr std::string_view kInterstitialAdUnitIdSetting = "ads.interstitialAdUnitId";
inline constexpr std::string_view kRewardedAdUnitIdSetting = "ads.rewardedAdUnitId";
inline constexpr std::string_view kAppOpenAdUnitIdSetting = "ads.appOpenAdUnitId";

class TevAdmobManager : public eng::Component {
public:
  using LocalTime = std::chrono::system_clock::time_point;

  // Reads the four ad unit ids from the settings.
  TevAdmobManager();

  sdk::ads::BannerPosition bannerAdPosition = sdk::ads::BannerPosition::Bottom;
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string appOpenAdUnitId;

  // A rewarded ad was asked for but not ready, or failed to show.
  eng::Event<void()> OnAdFailedToLoadEvent;
  // An interstitial or rewarded ad opened.
  eng::Event<void()> OnAdOpeningEvent;
  // An interstitial or rewarded ad closed.
  eng::Event<void()> OnAdClosedEvent;

  // How long a loaded app-open ad may be shown, and when the current one stops being usable.
  std::chrono::system_clock::duration appOpenLifetime = std::chrono::hours(4);
  std::optional<LocalTime> appOpenExpireTime;

  std::shared_ptr<sdk::ads::BannerView> bannerView;
  std::shared_ptr<sdk::ads::InterstitialAd> interstitialAd;
  std::shared_ptr<sdk::ads::RewardedAd> rewardedAd;
  std::shared_ptr<sdk::ads::AppOpenAd> appOpenAd;

  // A full-screen ad is on screen or closed less than 2 s of game time ago.
  bool isShowingAd = false;
  // No app-open ad on resume until 5 s of game time after the SDK start-up.
  bool switchAdLocked = true;
  // The SDK has reported its start-up complete.
  bool isInitialized = false;
  // Once-only guard of the facade's CheckLoadBanner.
  bool bannerRequested = false;
  // Failures since the last back-off, and the back-off in progress, per full-screen format.
  int interstitialRetryCount = 0;
  bool interstitialRetryPaused = false;
  int rewardedRetryCount = 0;
  bool rewardedRetryPaused = false;
  int switchRetryCount = 0;
  bool switchRetryPaused = false;

  // Writing true blocks at once; writing false lifts the block 2 s of game time later.
  bool blockAppOpenAd() const { return isShowingAd; }
  void blockAppOpenAd(bool block);
  void ResetAdFlag() { isShowingAd = false; }

  // Starts the SDK before the first frame.
  void start() override;
  // Hears window resizes while enabled.
  void onEnable() override;
  void onDisable() override;
  // Resume (paused false) may bring the app-open ad.
  void onApplicationPause(bool paused) override;

  sdk::ads::AdRequest CreateAdRequest() const { return sdk::ads::makeRequest(); }

  void RequestAndLoadInterstitialAd();
  // Logged only when no interstitial is ready.
  void ShowInterstitialAd();
  void RequestAndLoadRewardedAd();
  // False (after raising OnAdFailedToLoadEvent) when no rewarded ad is ready.
  bool ShowRewardedAd();

  void RequestBannerAd();
  // The screen's bottom band is kept for the banner from its first load until it is gone
  // (destroyed, or a load failed); a refresh keeps the band, so the screens do not jump.
  void KeepBannerSpace(bool keep);
  // After a resize: a banner of another size than the screen now wants is requested again at
  // once, and a band that was kept takes the new banner's height in the same step.
  void FollowScreenSize();

  void RequestAndLoadAppOpenAd();
  void DestroyAppOpenAd();
  // An expired ad counts as an app-open failure: a fresh one is requested and the answer is false.
  bool IsAppOpenAdAvailable();
  void ShowAppOpenAd();
  eng::Routine AllowSwitchAd();

  // One analytics ad event for a closed interstitial or rewarded ad, through the analytics
  // wrapper; errors (no wrapper in the scenes) are logged.
  void RegisterAdEvent(sdk::analytics::AdAction action, sdk::analytics::AdType type);

  // Load errors and show failures: an immediate retry, or the 20 s back-off on the fifth failure.
  void HandleFailedInterstitialRequest();
  void HandleFailedRewardedRequest();
  void HandleFailedSwitchRequest();
  void ResetInterstitialRequestFlag() { interstitialRetryPaused = false; }
  void ResetRewardedRequestFlag() { rewardedRetryPaused = false; }
  void ResetSwitchRequestFlag() { switchRetryPaused = false; }

private:
  void onInitialized();
  void scheduleBannerRequest();
  void attachBannerCallbacks(sdk::ads::BannerView& banner);
  void onInterstitialLoaded(std::shared_ptr<sdk::ads::InterstitialAd> ad, sdk::ads::AdErrorPtr error);
  void onRewardedLoaded(std::shared_ptr<sdk::ads::RewardedAd> ad, sdk::ads::AdErrorPtr error);
  void onAppOpenLoaded(std::shared_ptr<sdk::ads::AppOpenAd> ad, sdk::ads::AdErrorPtr error);
  // Raises one of the three events; a listener's failure is logged so the reload still follows.
  void raise(const eng::Event<void()>& event, std::string_view what);
  void handleFailure(int& count, bool& paused, void (TevAdmobManager::*request)(),
                     void (TevAdmobManager::*reset)());

  // Only the latest banner schedule fires: a new one replaces the pending one.
  std::uint64_t bannerSchedule_ = 0;
  eng::Connection resized_;
};

}  // namespace corvane::tev
