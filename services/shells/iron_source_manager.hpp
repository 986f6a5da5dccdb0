#pragma once
// Wrapper of an ad-mediation service the game does not use: show calls do nothing, a few handlers
// set flags or write a line, and two timed routines clear flags.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/singleton_mono.hpp"
#include "engine/engine.hpp"

namespace corvane::tev {

// Settings (settings.json) with the mediation game id and app keys, used when the scene gives none.
inline constexpr std::string_view kIronSourceGameIdSetting = "ironSource.gameId";
inline constexpr std::string_view kIronSourceKeyAndroidSetting = "ironSource.appKeyAndroid";
inline constexpr std::string_view kIronSourceKeyIosSetting = "ironSource.appKeyIos";

// No operation of the game produces one.
enum class AdShowResult { Finished, Skipped, Failed };

class IronSourceManager : public SingletonMono<IronSourceManager> {
public:
  using Completion = std::function<void()>;
  using Failure = std::function<void(AdShowResult)>;

  static constexpr std::string_view ironSourceLogTag = "[IRON_SOURCE]";
  static constexpr std::string_view adTypeVideo = "VIDEO";
  static constexpr std::string_view adTypeFullscreen = "FULLSCREEN";

  // Set in the editor (else taken from settings). Nothing reads the keys.
  std::string gameId;
  std::string ironSourceKeyAndroid;
  std::string ironSourceKeyIos;

  bool isInterstitialShowing = false;
  bool isOfferWallAvailable = false;
  bool isInterstitialCooldown = false;
  eng::RoutineHandle returnAdsRoutine;
  // Nothing reads these.
  std::map<std::string, std::any> adEventParams;
  std::map<std::string, std::string> adRevenueParams;

  const std::any& AppsFlyerAdRevenue() const { return appsFlyerAdRevenue; }
  void AppsFlyerAdRevenue(std::any value) { appsFlyerAdRevenue = std::move(value); }

  void awake() override;
  void onApplicationPause(bool /*paused*/) override {}

  void Init() {}
  // Neither action is ever called.
  void ShowInterstitialAd(Completion /*onComplete*/, Failure /*onFail*/, std::string_view /*placement*/,
                          int /*count*/, bool /*force*/) {}
  void ShowRewardedAds(Completion /*onComplete*/, Failure /*onFail*/, std::string_view /*placement*/,
                       int /*count*/, bool /*force*/) {}
  void ShowInterWaitTime(Completion /*onComplete*/, Failure /*onFail*/, std::string_view /*placement*/) {}
  bool IsInterstitialAdsAvailable() const { return true; }
  bool IsRewardedVideoAvailable() const { return true; }

  void OnOfferWallAvailableEvent(bool available) { isOfferWallAvailable = available; }
  void OnInterstitialOpenEvent();
  void OnInterstitialClickedEvent() {}
  void OnInterstitialClosedEvent() {}
  void OnRewardedOpenEvent() {}
  void OnRewardedReady() {}
  void OnRewardedClosed() {}
  // The one-entry map "af_type" = type goes nowhere.
  void AdsAppsFlyerOpenEventTracking(std::string_view type);
  void AdsAppsFlyerCompleteEventTracking(std::string_view type);

  void BannerAdLoadedEvent();
  void BannerAdClickedEvent();
  void BannerAdScreenPresentedEvent();
  void BannerAdScreenDismissedEvent();
  void BannerAdLeftApplicationEvent();
  void SdkInitializationCompletedEvent();

  // One waiting routine at a time: 2 s of game time, then the resume flag is cleared.
  void ReturnAOA();
  eng::Routine IEWaitReturnShowAds();
  // Waits ads_interval of the tuning record, then ends the cool-down. Nothing starts it.
  eng::Routine WaitTimeInter();

private:
  std::any appsFlyerAdRevenue;
};

}  // namespace corvane::tev
