#pragma once
// The seven outside SDKs the game talks to, behind their interfaces. A fresh engine gets the
// local stand-ins; tests swap in fakes (sdk/testing/fakes.hpp).
#include <memory>

#include "engine/engine.hpp"
#include "sdk/ads/ads.hpp"
#include "sdk/analytics/analytics.hpp"
#include "sdk/attribution/attribution.hpp"
#include "sdk/haptics/haptics.hpp"
#include "sdk/os/os_bridge.hpp"
#include "sdk/review/review.hpp"
#include "sdk/social/social.hpp"

namespace sdk {

// Implemented by services that need a look at every frame (timers, file watches, countdowns).
class FrameTicked {
public:
  virtual ~FrameTicked() = default;
  virtual void tick() = 0;
};

class Services final : public eng::Subsystem {
public:
  explicit Services(eng::Engine& engine);
  ~Services() override;

  ads::Ads& ads() const { return *ads_; }
  analytics::Analytics& analytics() const { return *analytics_; }
  attribution::Attribution& attribution() const { return *attribution_; }
  social::Social& social() const { return *social_; }
  os::OsBridge& os() const { return *os_; }
  review::Review& review() const { return *review_; }
  haptics::Haptics& haptics() const { return *haptics_; }

  // Replace one service; the one it replaces is destroyed and its pending callbacks dropped.
  void setAds(std::unique_ptr<ads::Ads> s);
  void setAnalytics(std::unique_ptr<analytics::Analytics> s);
  void setAttribution(std::unique_ptr<attribution::Attribution> s);
  void setSocial(std::unique_ptr<social::Social> s);
  void setOs(std::unique_ptr<os::OsBridge> s);
  void setReview(std::unique_ptr<review::Review> s);
  void setHaptics(std::unique_ptr<haptics::Haptics> s);

  // Ticks services after the frame's main-thread deliveries.
  void run(eng::Phase phase) override;

private:
  template <class T>
  void replace(std::unique_ptr<T>& slot, std::unique_ptr<T> s);
  std::unique_ptr<ads::Ads> ads_;
  std::unique_ptr<analytics::Analytics> analytics_;
  std::unique_ptr<attribution::Attribution> attribution_;
  std::unique_ptr<social::Social> social_;
  std::unique_ptr<os::OsBridge> os_;
  std::unique_ptr<review::Review> review_;
  std::unique_ptr<haptics::Haptics> haptics_;
};

// The current engine's services.
Services& services();
// Installs fresh local stand-ins for all seven.
void installLocal(eng::Engine& engine);

}  // namespace sdk
