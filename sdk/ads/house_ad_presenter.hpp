#pragma once
// What the local ads stand-in puts on screen. The logic (countdowns, rewards, pause notices) is in
// LocalAds; a presenter only draws and reports its buttons back through LocalAds' controls.
#include <string>

#include "sdk/ads/ads.hpp"

namespace sdk::ads {

struct FullScreenView {
  Format format = Format::Interstitial;
  std::string unitId;
  double remaining = 0;       // seconds left on the countdown
  bool canClose = false;      // the close (or skip) button works
  bool rewardEarned = false;  // rewarded: watched to the end
};

class HouseAdPresenter {
public:
  virtual ~HouseAdPresenter() = default;
  virtual void showFullScreen(const FullScreenView& view) = 0;
  // Every frame while it is open.
  virtual void updateFullScreen(const FullScreenView& view) = 0;
  virtual void hideFullScreen() = 0;
  virtual void showBanner(int id, const AdSize& size, BannerPosition position) = 0;
  virtual void hideBanner(int id) = 0;
};

// Headless runs and tests: nothing is drawn.
class NullHouseAdPresenter final : public HouseAdPresenter {
public:
  void showFullScreen(const FullScreenView&) override {}
  void updateFullScreen(const FullScreenView&) override {}
  void hideFullScreen() override {}
  void showBanner(int, const AdSize&, BannerPosition) override {}
  void hideBanner(int) override {}
};

}  // namespace sdk::ads
