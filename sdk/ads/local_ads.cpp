/*
 * Serves house ads without a network. A load settles its outcome at once and reports it later, a
 * show opens the single full-screen session, and tick() moves that session on until
 * closeFullScreen() or the ad's own destroy() ends it. Ads and banners are held by the caller and
 * reach the service through a shared Link. Events and callbacks go out through the deliveries
 * queue, not from inside the call that caused them, while the presenter is called directly.
 */
#include "sdk/ads/local_ads.hpp"

#include <algorithm>

#include "engine/config.hpp"

namespace sdk::ads {

// One Link is shared by the service and the ads and banners it makes. A caller may keep those
// longer than the service lives, so each use has to test host for null first.
struct LocalAds::Link {
  LocalAds* host;
};

// State every house full-screen ad shares; the format classes below add their show().
class LocalAds::AdCore : public std::enable_shared_from_this<AdCore> {
public:
  AdCore(std::shared_ptr<Link> link, std::string unitId) : link_(std::move(link)), unitId_(std::move(unitId)) {}
  virtual ~AdCore() = default;
  virtual FullScreenAd& ad() = 0;
  LocalAds* host() const { return link_->host; }
  // An ad is good for one accepted show: used_ is never cleared, so showing again takes a new
  // load.
  bool ready() const { return host() && !used_ && !destroyed_; }

  std::shared_ptr<Link> link_;
  std::string unitId_;
  bool used_ = false, destroyed_ = false;
};

namespace {

template <class Base>
class HouseAd : public Base, public LocalAds::AdCore {
public:
  using AdCore::AdCore;
  FullScreenAd& ad() override { return *this; }
  const std::string& unitId() const override { return unitId_; }
  bool readyToShow() const override { return ready(); }
  void destroy() override {
    // A repeated destroy() does nothing. The flag is set before endSession(), so code reached from
    // there already sees the ad as not ready.
    if (destroyed_) return;
    destroyed_ = true;
    if (LocalAds* h = host()) h->endSession(this);
  }

protected:
  // shared_from_this() requires the ad to be owned by a shared_ptr, as the loaders' make functions
  // arrange. Once the service is gone, a show does nothing and raises no event.
  void showSelf(std::function<void(const Reward&)> onReward) {
    if (LocalAds* h = host()) h->show(shared_from_this(), std::move(onReward));
  }
};

class HouseInterstitial final : public HouseAd<InterstitialAd> {
public:
  using HouseAd::HouseAd;
  void show() override { showSelf({}); }
};

class HouseRewarded final : public HouseAd<RewardedAd> {
public:
  using HouseAd::HouseAd;
  void show(std::function<void(const Reward&)> onReward) override { showSelf(std::move(onReward)); }
};

class HouseAppOpen final : public HouseAd<AppOpenAd> {
public:
  HouseAppOpen(std::shared_ptr<LocalAds::Link> link, std::string unitId, eng::Orientation orientation)
      : HouseAd(std::move(link), std::move(unitId)), orientation_(orientation) {}
  void show() override { showSelf({}); }
  eng::Orientation orientation() const { return orientation_; }

private:
  eng::Orientation orientation_;
};

// The same reward is granted for every rewarded ad, whatever its unit id.
const Reward kHouseReward{"Reward", 1};

}  // namespace

class LocalAds::Banner final : public BannerView, public std::enable_shared_from_this<Banner> {
public:
  Banner(std::shared_ptr<Link> link, int id, std::string unitId, AdSize size, BannerPosition position)
      : link_(std::move(link)), id_(id), unitId_(std::move(unitId)), size_(size), position_(position) {}
  // Weak pointers to the banner have expired by now, so the service is given the id rather than
  // the object. After an explicit destroy() this step is skipped.
  ~Banner() override {
    // A banner nobody holds any more leaves the screen.
    if (!destroyed_ && link_->host) link_->host->bannerDestroyed(id_);
  }
  const std::string& unitId() const override { return unitId_; }
  AdSize size() const override { return size_; }
  BannerPosition position() const override { return position_; }
  void load(const AdRequest&) override {
    if (destroyed_) {
      eng::log().warning("Ads: load on a destroyed banner; ignored");
      return;
    }
    if (LocalAds* h = link_->host) h->bannerLoad(shared_from_this());
  }
  void destroy() override {
    if (destroyed_) return;
    destroyed_ = true;
    if (LocalAds* h = link_->host) h->bannerDestroyed(id_);
  }
  int id() const { return id_; }
  bool destroyed() const { return destroyed_; }

private:
  std::shared_ptr<Link> link_;
  int id_;
  std::string unitId_;
  AdSize size_;
  BannerPosition position_;
  bool destroyed_ = false;
};

// Exists only while a full-screen ad is open. It shares ownership of the ad, which therefore
// survives the caller dropping its handle in the middle of a show.
struct LocalAds::Session {
  std::shared_ptr<AdCore> ad;
  Format format;
  std::int64_t startUs;
  std::function<void(const Reward&)> onReward;
  // The pause setting as it was when the ad opened. Ending the session goes by this copy, so a
  // pause(true) is still matched by pause(false) if the setting changes meanwhile.
  bool pausedApp;
  bool rewardEarned = false;
};

LocalAds::LocalAds(eng::Engine& engine)
    : engine_(engine),
      deliveries_(engine),
      link_(std::make_shared<Link>(Link{this})),
      presenter_(std::make_unique<NullHouseAdPresenter>()) {}

// The body runs before the members are destroyed, so an ad or banner released during or after
// teardown finds a null host and does not call back.
LocalAds::~LocalAds() { link_->host = nullptr; }

// A null argument installs the do-nothing presenter, which keeps presenter_ non-null; the other
// methods call it without a check.
void LocalAds::setPresenter(std::unique_ptr<HouseAdPresenter> presenter) {
  presenter_ = presenter ? std::move(presenter) : std::make_unique<NullHouseAdPresenter>();
}

// Read afresh for each load and show, so a changed value applies from the next request. The warned
// flags limit each complaint to one per service, not one per request.
HouseAdSettings LocalAds::settings() {
  auto& config = engine_.subsystem<eng::Config>();
  std::string file = config.source().empty() ? "settings.json" : config.source().filename().string();
  HouseAdSettings s;
  // Values from settings.json stay out of the log, bad ones included; a refused delay names its number.
  if (auto* n = config.find("ads.fillRate")) {
    // The type is tested before the value is converted. A text value or 1.5 fails the test and
    // leaves the default of 1 in place.
    if (n->is_number() && n->get<double>() >= 0 && n->get<double>() <= 1) {
      s.fillRate = n->get<double>();
    } else if (!warnedFill_) {
      eng::log().error(file + ": ads.fillRate must be a number from 0 to 1; using 1");
      warnedFill_ = true;
    }
  }
  std::string refused;
  s.loadDelay = config.getSeconds("ads.loadDelay", refused).value_or(0);
  if (!refused.empty() && !warnedDelay_) {
    eng::log().error(file + ": " + refused + "; using 0");
    warnedDelay_ = true;
  }
  s.failShow = config.getBool("ads.failShow", false);
  s.pauseAroundFullscreen = config.getBool("ads.pauseAroundFullscreen", true);
  return s;
}

// The two ends are settled without a random draw, so they are certain and leave the engine's
// random sequence untouched. In between, a rate of 0.25 fills on a draw of 0.1 and not on 0.6.
bool LocalAds::fills(double fillRate) {
  if (fillRate >= 1) return true;
  if (fillRate <= 0) return false;
  return engine_.random().value() < fillRate;
}

// initialized_ turns true in the delivery, just before the callback, and is still false when this
// call returns.
void LocalAds::initialize(std::function<void(const InitStatus&)> onComplete) {
  deliveries_.post("ads initialize", [this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    call("ads initialize callback", onComplete, InitStatus{true, "local house ads"});
  });
}

// Shared by the three formats. The empty id is tested first, so such a request uses no random
// draw. Exactly one of ad and error ends up non-null, and the callback receives both.
template <class Ad>
void LocalAds::loadFullScreen(Format format, const std::string& unitId, LoadCallback<Ad> callback,
                              std::function<std::shared_ptr<Ad>()> make) {
  HouseAdSettings s = settings();
  std::string where = std::string("ads load ") + toString(format);
  std::shared_ptr<Ad> ad;
  AdErrorPtr error;
  if (unitId.empty()) {
    error = std::make_shared<AdError>(kInvalidRequest, "The ad unit id is empty.");
  } else if (fills(s.fillRate)) {
    ad = make();
  } else {
    error = std::make_shared<AdError>(kNoFill, "No fill.");
  }
  // Only the answer is delayed: ad or error is already fixed here, and later setting changes do
  // not affect it. The delivery owns the ad until the callback has run.
  deliveries_.postAfterReal(s.loadDelay, where, [where, ad, error, callback = std::move(callback)] {
    call(where + " callback", callback, ad, error);
  });
}

void LocalAds::loadInterstitial(const std::string& unitId, const AdRequest&, LoadCallback<InterstitialAd> callback) {
  // The lambda may capture by reference because loadFullScreen calls it before returning and does
  // not store it; the same goes for the other two loaders.
  loadFullScreen<InterstitialAd>(Format::Interstitial, unitId, std::move(callback),
                                 [&] { return std::make_shared<HouseInterstitial>(link_, unitId); });
}

void LocalAds::loadRewarded(const std::string& unitId, const AdRequest&, LoadCallback<RewardedAd> callback) {
  loadFullScreen<RewardedAd>(Format::Rewarded, unitId, std::move(callback),
                             [&] { return std::make_shared<HouseRewarded>(link_, unitId); });
}

void LocalAds::loadAppOpen(const std::string& unitId, const AdRequest&, eng::Orientation orientation,
                           LoadCallback<AppOpenAd> callback) {
  loadFullScreen<AppOpenAd>(Format::AppOpen, unitId, std::move(callback),
                            [&] { return std::make_shared<HouseAppOpen>(link_, unitId, orientation); });
}

void LocalAds::show(const std::shared_ptr<AdCore>& ad, std::function<void(const Reward&)> onReward) {
  // Failures are posted, so a handler never runs inside show(). The posted closure shares the ad
  // and keeps it alive until then.
  auto fail = [&](int code, const char* message) {
    deliveries_.post("ads failedToShow", [ad, error = AdError(code, message)] {
      raise("ads failedToShow", ad->ad().failedToShow, error);
    });
  };
  if (ad->destroyed_) return fail(kNotReady, "The ad has been destroyed.");
  if (ad->used_) return fail(kAlreadyUsed, "The ad has already been shown.");
  // This refusal comes before used_ is set, so an ad turned away because another one is open can
  // still be shown later.
  if (session_) return fail(kInternalError, "Another full-screen ad is showing.");
  HouseAdSettings s = settings();
  // Set ahead of the failShow test: a simulated failure uses up the ad too, and the next attempt
  // gets kAlreadyUsed.
  ad->used_ = true;
  if (s.failShow) return fail(kInternalError, "The house ad failed to show.");
  session_ = std::make_unique<Session>(
      Session{ad, ad->ad().format(), engine_.time().realNowUs(), std::move(onReward), s.pauseAroundFullscreen});
  // The notice reaches components in the next frame's platform step, before `opened`.
  if (s.pauseAroundFullscreen) engine_.notifyPause(true);
  // Needs the session created above, since fullScreen() is empty without one. The first view
  // starts with nearly the whole countdown left.
  presenter_->showFullScreen(*fullScreen());
  deliveries_.post("ads opened", [ad] { raise("ads opened", ad->ad().opened); });
  deliveries_.post("ads impression", [ad] { raise("ads impression", ad->ad().impression); });
}

// Works the view out from the start time on each call, with no stored countdown. At 1.5 seconds
// elapsed a rewarded ad has 3.5 left and can be closed; an interstitial has 0.5 left and cannot.
// The clamp keeps remaining at 0 once time is up.
std::optional<FullScreenView> LocalAds::fullScreen() const {
  if (!session_) return std::nullopt;
  FullScreenView v;
  v.format = session_->format;
  v.unitId = session_->ad->unitId_;
  double elapsed = double(engine_.time().realNowUs() - session_->startUs) * 1e-6;
  if (session_->format == Format::Rewarded) {
    v.remaining = std::max(0.0, kRewardedSeconds - elapsed);
    v.canClose = true;  // closing early gives the reward up
    v.rewardEarned = session_->rewardEarned || v.remaining <= 0;
  } else {
    v.remaining = std::max(0.0, kSkipAfterSeconds - elapsed);
    v.canClose = v.remaining <= 0;
  }
  return v;
}

void LocalAds::tick() {
  if (!session_) return;
  FullScreenView v = *fullScreen();
  // The view reports the reward as earned as soon as time runs out, but the session flag changes
  // only here. Comparing the two makes the reward go out once, on the first tick past the end.
  if (v.rewardEarned && !session_->rewardEarned) {
    session_->rewardEarned = true;
    deliveries_.post("ads reward", [onReward = session_->onReward] { call("ads reward callback", onReward, kHouseReward); });
  }
  presenter_->updateFullScreen(v);
}

bool LocalAds::closeFullScreen() {
  if (!session_) return false;
  if (!fullScreen()->canClose) return false;
  tick();  // a reward earned this frame is granted before the close
  // session_ is emptied before the presenter and the engine are called, so a second close finds
  // nothing open. The local copy keeps the ad for the closed event.
  auto s = std::move(session_);
  presenter_->hideFullScreen();
  if (s->pausedApp) engine_.notifyPause(false);
  deliveries_.post("ads closed", [ad = s->ad] { raise("ads closed", ad->ad().closed); });
  return true;
}

// The session stays open and its countdown keeps running after a click.
void LocalAds::clickFullScreen() {
  if (!session_) return;
  deliveries_.post("ads clicked", [ad = session_->ad] { raise("ads clicked", ad->ad().clicked); });
}

// Called when an ad is destroyed. The pointer test lets an ad that is not on screen be destroyed
// without closing the one that is. Unlike a close, this raises no closed event and grants no
// reward.
void LocalAds::endSession(const AdCore* ad) {
  if (!session_ || session_->ad.get() != ad) return;
  auto s = std::move(session_);
  presenter_->hideFullScreen();
  if (s->pausedApp) engine_.notifyPause(false);
}

std::shared_ptr<BannerView> LocalAds::createBanner(const std::string& unitId, AdSize size, BannerPosition position) {
  auto banner = std::make_shared<Banner>(link_, nextBannerId_++, unitId, size, position);
  // The list holds weak pointers, so the caller alone decides how long a banner lives; expired
  // entries are dropped whenever a new one is made. Ids count up from 1 and are not reused.
  std::erase_if(banners_, [](const std::weak_ptr<Banner>& b) { return b.expired(); });
  banners_.push_back(banner);
  return banner;
}

// The outcome is settled now and reported after the delay. A failed reload leaves a banner that is
// already showing on screen.
void LocalAds::bannerLoad(const std::shared_ptr<Banner>& banner) {
  HouseAdSettings s = settings();
  bool ok = !banner->unitId().empty() && fills(s.fillRate);
  AdError error = banner->unitId().empty() ? AdError(kInvalidRequest, "The ad unit id is empty.") : AdError(kNoFill, "No fill.");
  std::weak_ptr<Banner> weak = banner;
  deliveries_.postAfterReal(s.loadDelay, "ads banner load", [this, weak, ok, error] {
    // The queue does not keep the banner alive: if it was released or destroyed during the delay,
    // the result is dropped without an event.
    auto b = weak.lock();
    if (!b || b->destroyed()) return;
    if (!ok) {
      raise("ads banner loadFailed", b->loadFailed, error);
      return;
    }
    // A reload of a shown banner raises loaded again but does not ask the presenter for a second
    // strip.
    if (std::find(shown_.begin(), shown_.end(), b->id()) == shown_.end()) {
      shown_.push_back(b->id());
      presenter_->showBanner(b->id(), b->size(), b->position());
    }
    raise("ads banner loaded", b->loaded);
    deliveries_.post("ads banner impression", [weak] {
      // Checked again because a loaded handler may have destroyed or released the banner.
      if (auto again = weak.lock(); again && !again->destroyed()) raise("ads banner impression", again->impression);
    });
  });
}

// An id that is not on screen is ignored, which covers a banner destroyed before its load was
// delivered.
void LocalAds::bannerDestroyed(int id) {
  auto it = std::find(shown_.begin(), shown_.end(), id);
  if (it == shown_.end()) return;
  shown_.erase(it);
  presenter_->hideBanner(id);
}

void LocalAds::clickBanner(int id) {
  // Clicks count only for banners on screen. Each event posted below shares the banner, so it
  // outlives a release by the caller until they are raised.
  if (std::find(shown_.begin(), shown_.end(), id) == shown_.end()) return;
  for (auto& weak : banners_) {
    auto b = weak.lock();
    if (!b || b->id() != id) continue;
    // A click opens the advertiser's page and comes back; the stand-in has no page to open.
    deliveries_.post("ads banner clicked", [b] { raise("ads banner clicked", b->clicked); });
    deliveries_.post("ads banner opened", [b] { raise("ads banner opened", b->opened); });
    deliveries_.post("ads banner closed", [b] { raise("ads banner closed", b->closed); });
    return;
  }
}

// Returns a copy, in the order the banners first appeared.
std::vector<int> LocalAds::shownBanners() const { return shown_; }

}  // namespace sdk::ads
