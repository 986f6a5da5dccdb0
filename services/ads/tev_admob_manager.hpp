#pragma once
// What the ad facade needs of the ad manager over the ads SDK: its three events, its formats and
// the show and banner requests. The manager itself comes with the ads stack and is attached
// through Tev_AdPlay::managerFactory; until then the facade has none.
#include <memory>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/event.hpp"
#include "sdk/ads/ads.hpp"

namespace corvane::tev {

// Settings (settings.json) holding the ad unit ids of the four formats.
inline constexpr std::string_view kBannerAdUnitIdSetting = "ads.bannerAdUnitId";
inline constexpr std::string_view kInterstitialAdUnitIdSetting = "ads.interstitialAdUnitId";
inline constexpr std::string_view kRewardedAdUnitIdSetting = "ads.rewardedAdUnitId";
inline constexpr std::string_view kAppOpenAdUnitIdSetting = "ads.appOpenAdUnitId";

class TevAdmobManager : public eng::Component {
public:
  // A rewarded ad was asked for but not ready, or failed to show.
  eng::Event<void()> OnAdFailedToLoadEvent;
  // An interstitial or rewarded ad opened.
  eng::Event<void()> OnAdOpeningEvent;
  // An interstitial or rewarded ad closed.
  eng::Event<void()> OnAdClosedEvent;

  std::shared_ptr<sdk::ads::BannerView> bannerView;
  std::shared_ptr<sdk::ads::InterstitialAd> interstitialAd;
  std::shared_ptr<sdk::ads::RewardedAd> rewardedAd;
  // The SDK reported its start-up complete.
  bool isInitialized = false;
  // Once-only guard of the facade's CheckLoadBanner.
  bool bannerRequested = false;

  virtual void ShowInterstitialAd() = 0;
  // False when no rewarded ad was ready (the failed event has then been raised).
  virtual bool ShowRewardedAd() = 0;
  virtual void ShowAppOpenAd() = 0;
  virtual void RequestBannerAd() = 0;
};

}  // namespace corvane::tev
