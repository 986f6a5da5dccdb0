#pragma once
// The house ads drawn with the engine UI: a full-screen panel with a countdown, a close (or skip)
// button and a "learn more" button, and banner strips. They live on two persistent overlay
// canvases above the game's own (banners below full-screen ads).
#include <map>

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "sdk/ads/house_ad_presenter.hpp"

namespace sdk::ads {

class LocalAds;

class HouseAdOverlay final : public HouseAdPresenter {
public:
  static constexpr int kBannerSortOrder = 32000;
  static constexpr int kFullScreenSortOrder = 32100;

  HouseAdOverlay(eng::Engine& engine, LocalAds& ads) : engine_(engine), ads_(ads) {}
  ~HouseAdOverlay() override;

  void showFullScreen(const FullScreenView& view) override;
  void updateFullScreen(const FullScreenView& view) override;
  void hideFullScreen() override;
  void showBanner(int id, const AdSize& size, BannerPosition position) override;
  void hideBanner(int id) override;

  // The live parts, for tests and screenshots (null when not shown).
  eng::GameObject* fullScreenPanel() const;
  eng::Button* closeButton() const { return close_.get(); }
  eng::Button* learnMoreButton() const { return learnMore_.get(); }
  eng::Text* countdownText() const { return countdown_.get(); }
  eng::Button* bannerButton(int id) const;

  static std::string countdownLine(const FullScreenView& view);

private:
  eng::GameObject& canvas(eng::Ref<eng::GameObject>& slot, const char* name, int sortOrder);
  void buildPanel();
  void apply(const FullScreenView& view);

  eng::Engine& engine_;
  LocalAds& ads_;
  eng::Ref<eng::GameObject> fullCanvas_, bannerCanvas_, panel_;
  eng::Ref<eng::Button> close_, learnMore_;
  eng::Ref<eng::Text> countdown_, closeLabel_, headline_, subline_;
  std::map<int, eng::Ref<eng::GameObject>> banners_;
};

}  // namespace sdk::ads
