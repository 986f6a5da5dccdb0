/*
 * Simulates an ads service for tests: calls are recorded, outcomes come from scripts kept per
 * format, and events and callbacks are queued through the host. A load takes the next scripted
 * outcome, and showing the resulting ad takes the next scripted show and raises its steps in
 * order, so scripts must be queued before the call they affect. Ads and banners share link_, a
 * pointer cell that the FakeAds destructor clears, which tells objects that outlive the service
 * that their host is gone.
 */
#include "sdk/testing/fake_ads.hpp"

namespace sdk::testing {

using namespace sdk::ads;

namespace {

const char* stepName(ShowStep step) {
  switch (step) {
    case ShowStep::Opened: return "opened";
    case ShowStep::Impression: return "impression";
    case ShowStep::Clicked: return "clicked";
    case ShowStep::Paid: return "paid";
    case ShowStep::Reward: return "reward";
    case ShowStep::Closed: return "closed";
    case ShowStep::FailedToShow: return "failedToShow";
  }
  return "?";
}

// One implementation for the three formats; each format adds only the show() its base declares.
template <class Base>
class FakeAd : public Base, public FakeFullScreen {
public:
  FakeAd(std::shared_ptr<FakeAds*> host, std::string unitId, bool ready)
      : FakeFullScreen(std::move(host), std::move(unitId), ready) {}
  // Gives the shared FakeFullScreen code access to the event members that come from Base.
  FullScreenAd& ad() override { return *this; }
  const std::string& unitId() const override { return unitId_; }
  bool readyToShow() const override { return ready(); }
  void destroy() override { destroyImpl(); }
};

class FakeInterstitial final : public FakeAd<InterstitialAd> {
public:
  using FakeAd::FakeAd;
  // This format has no reward callback, and call() skips an empty one, so a scripted Reward step
  // has no effect here.
  void show() override { showWith({}); }
};

class FakeRewarded final : public FakeAd<RewardedAd> {
public:
  using FakeAd::FakeAd;
  void show(std::function<void(const Reward&)> onReward) override { showWith(std::move(onReward)); }
};

class FakeAppOpen final : public FakeAd<AppOpenAd> {
public:
  using FakeAd::FakeAd;
  void show() override { showWith({}); }
};

}  // namespace

// ---- full-screen ad objects -----------------------------------------------------------------

void FakeFullScreen::raise(ShowStep step) {
  FakeAds* host = *host_;
  if (!host) return;
  // A strong reference, unlike the weak one in FakeBanner::raise: queued steps keep the ad alive,
  // so a game that drops it right after show() still gets its events.
  auto self = shared_from_this();
  std::string where = std::string("ads ") + stepName(step);
  // Steps without a payload differ only in which event they fire, so the switch picks a member
  // pointer for the shared call at the end. Steps with a payload queue their own call and return.
  eng::Event<void()> FullScreenAd::*plain = nullptr;
  switch (step) {
    case ShowStep::Opened: plain = &FullScreenAd::opened; break;
    case ShowStep::Impression: plain = &FullScreenAd::impression; break;
    case ShowStep::Clicked: plain = &FullScreenAd::clicked; break;
    case ShowStep::Closed: plain = &FullScreenAd::closed; break;
    case ShowStep::Paid:
      // The value is copied when the step is queued, so a later change on the host does not alter
      // this event.
      host->queueCall(where, [self, where, value = host->paidValue()] { sdk::raise(where, self->ad().paid, value); });
      return;
    case ShowStep::FailedToShow:
      host->queueCall(where, [self, where] {
        sdk::raise(where, self->ad().failedToShow, AdError(kInternalError, "Scripted show failure."));
      });
      return;
    case ShowStep::Reward:
      host->queueCall(where, [self, reward = host->reward()] { call("ads reward callback", self->onReward_, reward); });
      return;
  }
  host->queueCall(where, [self, where, plain] { sdk::raise(where, self->ad().*plain); });
}

void FakeFullScreen::showWith(std::function<void(const Reward&)> onReward) {
  FakeAds* host = *host_;
  if (!host) return;
  // Counted and recorded before the ready check, so refused shows are visible too.
  ++shows_;
  host->recordCall(std::string("show ") + toString(ad().format()) + " " + unitId_);
  // A refused show returns before nextShow(), so it uses up no scripted entry.
  if (!ready()) {
    auto self = shared_from_this();
    host->queueCall("ads failedToShow", [self] {
      sdk::raise("ads failedToShow", self->ad().failedToShow, AdError(kNotReady, "The ad is not ready to be shown."));
    });
    return;
  }
  shown_ = true;
  // Kept on the ad because the Reward step reads it at delivery, after this call has returned.
  onReward_ = std::move(onReward);
  for (ShowStep step : host->nextShow(ad().format())) raise(step);
}

void FakeFullScreen::destroyImpl() {
  // The record needs a live host, but the ad is marked destroyed either way.
  if (FakeAds* host = *host_) host->recordCall(std::string("destroy ") + toString(ad().format()) + " " + unitId_);
  destroyed_ = true;
}

// ---- banners --------------------------------------------------------------------------------

void FakeBanner::load(const AdRequest&) {
  FakeAds* host = *host_;
  if (!host) return;
  ++loads_;
  host->recordCall("banner load " + unitId_);
  // For a banner, NotReady counts as loaded just as Fill does, while Neither raises no event at
  // all.
  auto [outcome, message] = host->nextLoad(Format::Banner);
  if (outcome == LoadOutcome::Error) {
    raise(BannerStep::LoadFailed, message);
  } else if (outcome != LoadOutcome::Neither) {
    raise(BannerStep::Loaded);
  }
}

void FakeBanner::destroy() {
  ++destroys_;
  if (FakeAds* host = *host_) host->recordCall("banner destroy " + unitId_);
}

void FakeBanner::raise(BannerStep step, std::string errorMessage) {
  FakeAds* host = *host_;
  if (!host) return;
  // Nothing arrives for a banner the game has let go of.
  std::weak_ptr<FakeBanner> weak = weak_from_this();
  eng::Event<void()> FakeBanner::*plain = nullptr;
  switch (step) {
    case BannerStep::Loaded: plain = &FakeBanner::loaded; break;
    case BannerStep::Impression: plain = &FakeBanner::impression; break;
    case BannerStep::Clicked: plain = &FakeBanner::clicked; break;
    case BannerStep::Opened: plain = &FakeBanner::opened; break;
    case BannerStep::Closed: plain = &FakeBanner::closed; break;
    case BannerStep::LoadFailed:
      host->queueCall("ads banner loadFailed", [weak, error = AdError(kNoFill, std::move(errorMessage))] {
        if (auto b = weak.lock()) sdk::raise("ads banner loadFailed", b->loadFailed, error);
      });
      return;
    case BannerStep::Paid:
      host->queueCall("ads banner paid", [weak, value = host->paidValue()] {
        if (auto b = weak.lock()) sdk::raise("ads banner paid", b->paid, value);
      });
      return;
  }
  host->queueCall("ads banner event", [weak, plain] {
    // The locked pointer also keeps the banner alive while its listeners run, even if one of them
    // drops the last other reference.
    if (auto b = weak.lock()) sdk::raise("ads banner event", (*b).*plain);
  });
}

// ---- the service ----------------------------------------------------------------------------

FakeAds::FakeAds(eng::Engine& engine) : FakeBase(engine), link_(std::make_shared<FakeAds*>(this)) {}

// Clears the cell and not just this object's share of it: ads and banners co-own the cell, so
// their checks of *host_ still work after the service is gone.
FakeAds::~FakeAds() { *link_ = nullptr; }

void FakeAds::initialize(std::function<void(const InitStatus&)> onComplete) {
  record("initialize");
  // initStatus_ is read at delivery, so the callback sees the value it has then, not the one at
  // the time of this call.
  queue("ads initialize", [this, onComplete = std::move(onComplete)] {
    call("ads initialize callback", onComplete, initStatus_);
  });
}

void FakeAds::setRaiseEventsOnMainThread(bool on) {
  record(std::string("setRaiseEventsOnMainThread ") + (on ? "true" : "false"));
  raiseOnMainThread_ = on;
}

void FakeAds::setPauseAppOnIos(bool on) {
  record(std::string("setPauseAppOnIos ") + (on ? "true" : "false"));
  pauseAppOnIos_ = on;
}

void FakeAds::queueLoad(Format format, LoadOutcome outcome, std::string errorMessage) {
  loads_[format].emplace_back(outcome, std::move(errorMessage));
}

void FakeAds::queueShow(Format format, std::vector<ShowStep> steps) { shows_[format].push_back(std::move(steps)); }

std::pair<LoadOutcome, std::string> FakeAds::nextLoad(Format format) {
  return nextOr(loads_[format], {LoadOutcome::Fill, ""});
}

std::vector<ShowStep> FakeAds::nextShow(Format format) {
  return nextOr(shows_[format], format == Format::Rewarded ? show::kRewardThenClose : show::kCloseWithoutReward);
}

// Common body of the three full-screen loads: Ad is the interface the callback expects, Fake the
// class built for it. Fill and NotReady both give an ad and differ in its ready flag, Error gives
// a null ad with a kNoFill error, and Neither calls back with both null.
template <class Ad, class Fake>
void FakeAds::load(Format format, const std::string& unitId, const std::string& callText, LoadCallback<Ad> callback) {
  record(callText);
  // Taken at call time, so loads made in a row use up scripted outcomes in call order, before
  // their callbacks run.
  auto [outcome, message] = nextLoad(format);
  std::shared_ptr<Ad> ad;
  AdErrorPtr error;
  if (outcome == LoadOutcome::Fill || outcome == LoadOutcome::NotReady) {
    auto fake = std::make_shared<Fake>(link_, unitId, outcome == LoadOutcome::Fill);
    // Held weakly: the queued callback below keeps the ad alive until delivery, and after that it
    // lives only as long as someone holds it.
    last_[format] = fake;
    ad = fake;
  } else if (outcome == LoadOutcome::Error) {
    error = std::make_shared<AdError>(kNoFill, message);
  }
  std::string where = std::string("ads load ") + toString(format) + " callback";
  // The closure carries its own copy of where, because call() takes a view and the local string is
  // gone by then.
  queue(where, [where, ad, error, callback = std::move(callback)] { call(where, callback, ad, error); });
}

void FakeAds::loadInterstitial(const std::string& unitId, const AdRequest&, LoadCallback<InterstitialAd> callback) {
  load<InterstitialAd, FakeInterstitial>(Format::Interstitial, unitId, "loadInterstitial " + unitId, std::move(callback));
}

void FakeAds::loadRewarded(const std::string& unitId, const AdRequest&, LoadCallback<RewardedAd> callback) {
  load<RewardedAd, FakeRewarded>(Format::Rewarded, unitId, "loadRewarded " + unitId, std::move(callback));
}

void FakeAds::loadAppOpen(const std::string& unitId, const AdRequest&, eng::Orientation orientation,
                          LoadCallback<AppOpenAd> callback) {
  load<AppOpenAd, FakeAppOpen>(Format::AppOpen, unitId, "loadAppOpen " + unitId + " " + std::to_string(int(orientation)),
                               std::move(callback));
}

std::shared_ptr<BannerView> FakeAds::createBanner(const std::string& unitId, AdSize size, BannerPosition position) {
  record("createBanner " + unitId);
  auto banner = std::make_shared<FakeBanner>(link_, unitId, size, position);
  // Also weak, so the test's view of the banner does not keep it alive and its queued events stop
  // once the game releases it.
  lastBanner_ = banner;
  return banner;
}

std::shared_ptr<FakeFullScreen> FakeAds::lastAd(Format format) const {
  auto it = last_.find(format);
  // Null when no ad of this format was made or the latest has been released. An Error or Neither
  // load leaves the earlier entry in place.
  return it == last_.end() ? nullptr : it->second.lock();
}

std::shared_ptr<FakeBanner> FakeAds::lastBanner() const { return lastBanner_.lock(); }

}  // namespace sdk::testing
