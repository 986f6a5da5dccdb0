/*
 * Passes set-up, load and banner calls on to the service that services().ads() gives at that
 * moment, and keeps no state between calls. Callbacks are moved along, not run here. A banner
 * asked for without a size first gets one worked out from the screen.
 */
#include "sdk/ads/ads.hpp"

#include <algorithm>
#include <cmath>

#include "sdk/services.hpp"

namespace sdk::ads {

const char* toString(Format format) {
  switch (format) {
    case Format::Interstitial: return "interstitial";
    case Format::Rewarded: return "rewarded";
    case Format::AppOpen: return "app-open";
    case Format::Banner: return "banner";
  }
  return "unknown";
}

AdSize AdSize::anchoredAdaptiveFullWidth(int screenWidth, int screenHeight, eng::Orientation orientation) {
  // Our rule: a sixth or so of the short side's height budget, within the usual banner range.
  bool landscape = orientation == eng::Orientation::LandscapeLeft || orientation == eng::Orientation::LandscapeRight;
  // A zero or negative width becomes 1.
  int width = std::max(1, screenWidth);
  double wanted = landscape ? screenHeight * 0.15 : width * 0.15;
  // In portrait a width of 400 gives 60, 300 gives 45 and is raised to 50, and 800 gives 120 and
  // is cut to 90. Landscape goes by the height, with a floor of 32.
  int height = int(std::lround(std::clamp(wanted, landscape ? 32.0 : 50.0, 90.0)));
  return AdSize{width, height, true};
}

void initialize(std::function<void(const InitStatus&)> onComplete) { services().ads().initialize(std::move(onComplete)); }

void InterstitialAd::load(const std::string& unitId, const AdRequest& request, LoadCallback<InterstitialAd> callback) {
  services().ads().loadInterstitial(unitId, request, std::move(callback));
}

void RewardedAd::load(const std::string& unitId, const AdRequest& request, LoadCallback<RewardedAd> callback) {
  services().ads().loadRewarded(unitId, request, std::move(callback));
}

void AppOpenAd::load(const std::string& unitId, const AdRequest& request, eng::Orientation orientation,
                     LoadCallback<AppOpenAd> callback) {
  services().ads().loadAppOpen(unitId, request, orientation, std::move(callback));
}

std::shared_ptr<BannerView> BannerView::create(const std::string& unitId, std::optional<AdSize> size,
                                               BannerPosition position) {
  // A size the caller gives is passed on unchanged.
  if (!size) {
    const auto& screen = eng::screen();
    size = AdSize::anchoredAdaptiveFullWidth(screen.width(), screen.height(), screen.orientation());
  }
  return services().ads().createBanner(unitId, *size, position);
}

}  // namespace sdk::ads
