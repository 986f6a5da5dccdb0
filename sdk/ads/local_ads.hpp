#pragma once
// Desktop stand-in serving house ads. Fill rate, load delay (real seconds) and a show failure
// come from settings.json ("ads.fillRate" 0..1, "ads.loadDelay" 0..86400, "ads.failShow"); the defaults
// fill every request. A full-screen ad runs a countdown in the engine's real time, which stands
// still while the window is minimised: a rewarded ad earns its
// reward only when watched for kRewardedSeconds, an interstitial or app-open ad can be skipped
// after kSkipAfterSeconds. Around a full-screen ad the application gets pause(true) and
// pause(false) notices unless "ads.pauseAroundFullscreen" is false.
#include <memory>
#include <optional>
#include <vector>

#include "sdk/ads/ads.hpp"
#include "sdk/ads/house_ad_presenter.hpp"
#include "sdk/delivery.hpp"
#include "sdk/services.hpp"

namespace sdk::ads {

struct HouseAdSettings {
  double fillRate = 1;
  double loadDelay = 0;
  bool failShow = false;
  bool pauseAroundFullscreen = true;
};

class LocalAds final : public Ads, public FrameTicked {
public:
  static constexpr double kRewardedSeconds = 5;
  static constexpr double kSkipAfterSeconds = 2;

  explicit LocalAds(eng::Engine& engine);
  ~LocalAds() override;

  void initialize(std::function<void(const InitStatus&)> onComplete) override;
  void setRaiseEventsOnMainThread(bool on) override { raiseOnMainThread_ = on; }
  void setPauseAppOnIos(bool on) override { pauseAppOnIos_ = on; }
  void loadInterstitial(const std::string& unitId, const AdRequest& request,
                        LoadCallback<InterstitialAd> callback) override;
  void loadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback<RewardedAd> callback) override;
  void loadAppOpen(const std::string& unitId, const AdRequest& request, eng::Orientation orientation,
                   LoadCallback<AppOpenAd> callback) override;
  std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, BannerPosition position) override;
  void tick() override;

  // The overlay's controls. closeFullScreen is false (and does nothing) before the button is live.
  bool closeFullScreen();
  void clickFullScreen();
  void clickBanner(int id);

  std::optional<FullScreenView> fullScreen() const;
  std::vector<int> shownBanners() const;
  void setPresenter(std::unique_ptr<HouseAdPresenter> presenter);
  HouseAdPresenter& presenter() const { return *presenter_; }
  bool initialized() const { return initialized_; }
  HouseAdSettings settings();

  // internal, used by the house ad objects
  struct Link;
  class AdCore;
  class Banner;
  void show(const std::shared_ptr<AdCore>& ad, std::function<void(const Reward&)> onReward);
  void endSession(const AdCore* ad);
  void bannerLoad(const std::shared_ptr<Banner>& banner);
  void bannerDestroyed(int id);
  Deliveries& deliveries() { return deliveries_; }

private:
  template <class Ad>
  void loadFullScreen(Format format, const std::string& unitId, LoadCallback<Ad> callback,
                      std::function<std::shared_ptr<Ad>()> make);
  bool fills(double fillRate);
  struct Session;

  eng::Engine& engine_;
  Deliveries deliveries_;
  std::shared_ptr<Link> link_;
  std::unique_ptr<HouseAdPresenter> presenter_;
  std::unique_ptr<Session> session_;
  std::vector<std::weak_ptr<Banner>> banners_;
  std::vector<int> shown_;
  int nextBannerId_ = 1;
  bool initialized_ = false;
  bool raiseOnMainThread_ = true, pauseAppOnIos_ = false;
  bool warnedFill_ = false, warnedDelay_ = false;
};

}  // namespace sdk::ads
