#pragma once
// The ad facade: one persistent component between the ad bridge and the ad manager. It owns the
// static ad events the bridge listens to and forwards the bridge's requests to the manager.
#include "engine/engine.hpp"
#include "engine/event.hpp"
#include "services/ads/tev_admob_manager.hpp"

namespace corvane::tev {

class Tev_AdPlay : public eng::Component {
public:
  static inline eng::Ref<Tev_AdPlay> instance;

  // Never raised.
  static inline eng::Event<void()> OnAdLoading;
  // The manager's failed event: a rewarded ad was not ready or failed to show.
  static inline eng::Event<void()> OnAdFailedToLoad;
  // The manager's opening event: an interstitial or rewarded ad opened.
  static inline eng::Event<void()> OnAdStart;
  // The manager's closed event: an interstitial or rewarded ad closed.
  static inline eng::Event<void()> OnAdComplete;
  // Never raised.
  static inline eng::Event<void()> OnAdSkip;

  eng::Ref<TevAdmobManager> AdmobManager() const { return admobManager; }
  void AdmobManager(eng::Ref<TevAdmobManager> manager) { admobManager = manager; }

  void awake() override;

  // Adds the manager once, to this object, and turns its events into the static ones.
  void LoadAdmobManager();
  // These three need a manager: without one they throw MissingReference.
  void LoadAdmobInterstitial();
  void LoadAdmobRewarded();
  void LoadAdmobAppOpen();
  // Nothing to do without a manager, or before the SDK start-up has completed.
  void LoadAdmobBanner();
  void DestroyAdmobBanner();
  // Asks for a banner once; throws MissingReference without a manager.
  void CheckLoadBanner();
  bool CanShowAdmobInterstitial() const;
  bool CanShowAdmobRewarded() const;

private:
  eng::Ref<TevAdmobManager> admobManager;
};

}  // namespace corvane::tev
