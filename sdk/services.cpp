/*
 * Fills the service slots with local implementations and ticks them in the Deliveries phase. The
 * constructor and installLocal share one installer, which goes through the public setters, and
 * those go through replace, which refuses null. The slots are therefore filled once the
 * constructor has finished, and the accessors can dereference them unchecked.
 */
#include "sdk/services.hpp"

#include "sdk/ads/house_ad_overlay.hpp"
#include "sdk/ads/local_ads.hpp"
#include "sdk/analytics/local_analytics.hpp"
#include "sdk/attribution/local_attribution.hpp"
#include "sdk/haptics/local_haptics.hpp"
#include "sdk/os/local_os_bridge.hpp"
#include "sdk/review/local_review.hpp"
#include "sdk/social/local_social.hpp"

namespace sdk {

namespace {
void installLocalInto(eng::Engine& engine, Services& s) {
  auto ads = std::make_unique<ads::LocalAds>(engine);
  // The overlay is given *ads, so it is built while the local pointer still owns the object. The
  // move below passes on ownership without changing the object's address.
  ads->setPresenter(std::make_unique<ads::HouseAdOverlay>(engine, *ads));
  s.setAds(std::move(ads));
  s.setAnalytics(std::make_unique<analytics::LocalAnalytics>(engine));
  s.setAttribution(std::make_unique<attribution::LocalAttribution>(engine));
  s.setSocial(std::make_unique<social::LocalSocial>(engine));
  s.setOs(std::make_unique<os::LocalOsBridge>(engine));
  s.setReview(std::make_unique<review::LocalReview>(engine));
  s.setHaptics(std::make_unique<haptics::LocalHaptics>());
}
}  // namespace

Services::Services(eng::Engine& engine) { installLocalInto(engine, *this); }

Services::~Services() = default;

template <class T>
void Services::replace(std::unique_ptr<T>& slot, std::unique_ptr<T> s) {
  // Checked before the assignment, so a refused call keeps the current service.
  if (!s) throw std::invalid_argument("sdk::Services: a service cannot be replaced by nothing");
  slot = std::move(s);
}

void Services::setAds(std::unique_ptr<ads::Ads> s) { replace(ads_, std::move(s)); }
void Services::setAnalytics(std::unique_ptr<analytics::Analytics> s) { replace(analytics_, std::move(s)); }
void Services::setAttribution(std::unique_ptr<attribution::Attribution> s) { replace(attribution_, std::move(s)); }
void Services::setSocial(std::unique_ptr<social::Social> s) { replace(social_, std::move(s)); }
void Services::setOs(std::unique_ptr<os::OsBridge> s) { replace(os_, std::move(s)); }
void Services::setReview(std::unique_ptr<review::Review> s) { replace(review_, std::move(s)); }
void Services::setHaptics(std::unique_ptr<haptics::Haptics> s) { replace(haptics_, std::move(s)); }

void Services::run(eng::Phase phase) {
  if (phase != eng::Phase::Deliveries) return;
  auto tick = [](auto* service, const char* where) {
    // A service that does not implement FrameTicked gives a null cast and is skipped. Each tick
    // has its own guard, so an exception in one service does not keep the others from their turn.
    if (auto* t = dynamic_cast<FrameTicked*>(service)) eng::guarded(where, [&] { t->tick(); });
  };
  tick(ads_.get(), "ads frame");
  tick(analytics_.get(), "analytics frame");
  tick(attribution_.get(), "attribution frame");
  tick(social_.get(), "social frame");
  tick(os_.get(), "os frame");
  tick(review_.get(), "review frame");
  tick(haptics_.get(), "haptics frame");
}

Services& services() { return eng::current().subsystem<Services>(); }

// Replaces services already in use, so references taken earlier from the accessors are no longer
// valid after this.
void installLocal(eng::Engine& engine) { installLocalInto(engine, engine.subsystem<Services>()); }

}  // namespace sdk
