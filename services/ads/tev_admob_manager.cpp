/*
 * Runs the life cycle of four ad formats on top of the SDK's callbacks. Start-up ends in
 * onInitialized, which requests every format; from then on the full-screen formats follow a loop
 * of load, show, close and load again, with failures routed through handleFailure. Interstitial
 * and rewarded ads report to the facade through the manager's events, while app-open ads are
 * triggered by the application resuming. isShowingAd is shared by all full-screen formats and
 * keeps an app-open ad from following another ad. The banner runs on its own timer, guarded by a
 * ticket number.
 */
#include "services/ads/tev_admob_manager.hpp"

#include <array>
#include <charconv>
#include <utility>

#include "engine/config.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "sdk/services.hpp"
#include "services/ads/ad_switches.hpp"
#include "services/boot/game_analytics_init.hpp"
#include "services/caught_error.hpp"

namespace corvane::tev {

namespace {

using sdk::ads::AdError;
using sdk::ads::AdValue;
using sdk::analytics::AdAction;
using sdk::analytics::AdType;

// The fifth counted failure starts the pause, so at most four immediate retries come before it.
constexpr int kRetriesBeforeBackOff = 5;
constexpr double kBackOffSeconds = 20;
constexpr double kBannerRefreshSeconds = 20;
// Closing an ad can itself make the application resume; the hold keeps that resume from bringing
// up an app-open ad.
constexpr double kAdFlagHoldSeconds = 2;
constexpr double kSwitchAdLockSeconds = 5;

void info(const std::string& text) { eng::log().info(text); }

// An SDK callback that reaches the manager only while it is alive.
template <class F>
auto whileAlive(eng::Ref<TevAdmobManager> self, F f) {
  // Holds a reference instead of a raw pointer and looks it up at each call, so a callback that
  // arrives after the manager is destroyed does nothing. The generic arguments let one wrapper
  // serve callbacks of different signatures.
  return [self, f](auto&&... args) {
    if (TevAdmobManager* manager = self.get()) f(*manager, args...);
  };
}

// Writes the shortest text that reads back as the same number: 10.0 gives "10" and 0.5 gives
// "0.5", where std::to_string would give "10.000000".
std::string plainNumber(double value) {
  std::array<char, 64> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return ec == std::errc() ? std::string(buffer.data(), end) : std::to_string(value);
}

std::string paidLine(std::string_view format, const AdValue& value) {
  return "[ADMOB]: " + std::string(format) + " ad received a paid event. (currency: " + value.currencyCode +
         ", value: " + std::to_string(value.micros);
}

// The callbacks that only log, alike for the three full-screen formats.
void attachLogging(sdk::ads::FullScreenAd& ad, std::string_view format) {
  // The callbacks outlive this call, so they capture an owned string and not the view.
  const std::string name(format);
  ad.impression.add([name] { info("[ADMOB]: " + name + " ad recorded an impression."); });
  ad.clicked.add([name] { info("[ADMOB]: " + name + " ad recorded a click."); });
  ad.paid.add([name](const AdValue& value) { info(paidLine(name, value)); });
}

// A value of another type, such as the number 123, is treated like a missing key. Neither case
// throws, so one bad setting does not stop the manager from being built.
std::string unitIdSetting(std::string_view key) {
  const nlohmann::json* node = eng::config().find(key);
  if (node && node->is_string()) return node->get<std::string>();
  // The value itself is never written out.
  const std::string file = eng::config().source().empty() ? "settings.json" : eng::config().source().string();
  eng::log().warning("[ADMOB]: " + file + ": \"" + std::string(key) +
                     "\" is missing or not a text; that ad format gets no ads");
  return {};
}

}  // namespace

// The ids are read once, here; a later change in the settings does not reach an existing manager.
TevAdmobManager::TevAdmobManager()
    : bannerAdUnitId(unitIdSetting(kBannerAdUnitIdSetting)),
      interstitialAdUnitId(unitIdSetting(kInterstitialAdUnitIdSetting)),
      rewardedAdUnitId(unitIdSetting(kRewardedAdUnitIdSetting)),
      appOpenAdUnitId(unitIdSetting(kAppOpenAdUnitIdSetting)) {}

void TevAdmobManager::blockAppOpenAd(bool block) {
  if (block) {
    isShowingAd = true;
  } else {
    // An ad that closes at second 10 keeps the flag up until second 12, so a resume at second 11
    // shows nothing.
    invoke(kAdFlagHoldSeconds, &TevAdmobManager::ResetAdFlag);
  }
}

void TevAdmobManager::raise(const eng::Event<void()>& event, std::string_view what) {
  // The bridge rethrows what a reward action throws; the guard stops it here, before it can skip
  // the reload in the closed callbacks.
  eng::guarded(what, [&] { event.invoke(); });
}

// ---- start-up ---------------------------------------------------------------------------------

void TevAdmobManager::start() {
  sdk::ads::Ads& ads = sdk::services().ads();
  ads.setPauseAppOnIos(true);
  // The callbacks change components and manager fields without a lock, so they have to arrive on
  // the main thread. Set before initialize so that it already holds for the start-up callback.
  ads.setRaiseEventsOnMainThread(true);
  sdk::ads::initialize(whileAlive(this, [](TevAdmobManager& m, const sdk::ads::InitStatus&) { m.onInitialized(); }));
}

void TevAdmobManager::onEnable() {
  resized_ = eng::screen().resized.add([self = eng::Ref<TevAdmobManager>(this)] {
    if (TevAdmobManager* m = self.get()) m->FollowScreenSize();
  });
}

void TevAdmobManager::onDisable() { eng::screen().resized.remove(resized_); }

void TevAdmobManager::onInitialized() {
  info("[ADMOB]: admob initialized");
  // From here on the facade's LoadAdmobBanner passes requests through.
  isInitialized = true;
  RequestBannerAd();
  // Starts the 5 s lock: with the SDK ready at second 0, a resume at second 3 shows nothing, while
  // one at second 6 may show an app-open ad.
  startRoutine(AllowSwitchAd());
  RequestAndLoadInterstitialAd();
  RequestAndLoadRewardedAd();
  RequestAndLoadAppOpenAd();
}

void TevAdmobManager::onApplicationPause(bool paused) {
  if (AdSwitches::DISABLE_APPOPEN()) return;
  // The callback reports both directions; only the return to the foreground is of interest.
  if (paused) return;
  if (isShowingAd) return;
  if (switchAdLocked) return;
  ShowAppOpenAd();
}

// ---- interstitial -----------------------------------------------------------------------------

void TevAdmobManager::RequestAndLoadInterstitialAd() {
  // Checked on every load, so switching the format off also ends the reload chain at the next
  // close or failure.
  if (AdSwitches::DISABLE_INTERSTITIAL()) {
    info("[ADMOB]:[" + toString() + "]: instertitial ads disabled");
    return;
  }
  info("[ADMOB]: Requesting Interstitial ad.");
  // Cleared as well, so a retry after a failed load does not destroy the same ad again.
  if (auto spent = std::exchange(interstitialAd, nullptr)) spent->destroy();
  sdk::ads::InterstitialAd::load(
      interstitialAdUnitId, CreateAdRequest(),
      whileAlive(this, [](TevAdmobManager& m, std::shared_ptr<sdk::ads::InterstitialAd> ad,
                          sdk::ads::AdErrorPtr error) { m.onInterstitialLoaded(std::move(ad), std::move(error)); }));
}

void TevAdmobManager::onInterstitialLoaded(std::shared_ptr<sdk::ads::InterstitialAd> ad, sdk::ads::AdErrorPtr error) {
  // The error is tested before the pointer, because only a reported error enters the retry count.
  if (error) {
    info("[ADMOB]: Interstitial ad failed to load with error: " + error->message());
    HandleFailedInterstitialRequest();
    return;
  }
  if (!ad) {
    info("[ADMOB]: Interstitial ad failed to load.");
    return;
  }
  info("[ADMOB]: Interstitial ad loaded.");
  interstitialAd = ad;
  ad->opened.add(whileAlive(this, [](TevAdmobManager& m) {
    m.blockAppOpenAd(true);
    info("[ADMOB]: Interstitial ad opening.");
    m.raise(m.OnAdOpeningEvent, "ad manager OnAdOpeningEvent");
  }));
  // The event comes before the reload, so the bridge has restored the time scale by the time the
  // next ad is requested.
  ad->closed.add(whileAlive(this, [](TevAdmobManager& m) {
    m.blockAppOpenAd(false);
    info("[ADMOB]: Interstitial ad closed.");
    m.raise(m.OnAdClosedEvent, "ad manager OnAdClosedEvent");
    m.RequestAndLoadInterstitialAd();
    m.RegisterAdEvent(AdAction::Show, AdType::Interstitial);
  }));
  // No manager event is raised here, unlike for a rewarded ad: no caller is waiting for an answer,
  // and the time scale is only stopped once an ad opens.
  ad->failedToShow.add(whileAlive(this, [](TevAdmobManager& m, const AdError& e) {
    m.blockAppOpenAd(false);
    info("[ADMOB]: Interstitial ad failed to show with error: " + e.message());
    m.HandleFailedInterstitialRequest();
  }));
  attachLogging(*ad, "Interstitial");
}

void TevAdmobManager::ShowInterstitialAd() {
  if (!interstitialAd || !interstitialAd->readyToShow()) {
    info("[ADMOB]: Interstitial ad is not ready yet.");
    return;
  }
  // Set before show() and not left to the opened callback, so a resume that falls between the two
  // is already blocked.
  blockAppOpenAd(true);
  interstitialAd->show();
}

// ---- rewarded ---------------------------------------------------------------------------------

void TevAdmobManager::RequestAndLoadRewardedAd() {
  if (AdSwitches::DISABLE_REWARDED()) {
    info("[ADMOB]:[" + toString() + "]: rewarded ads disabled");
    return;
  }
  info("[ADMOB]: Requesting Rewarded ad.");
  // The spent ad goes before the next one is asked for.
  if (auto spent = std::exchange(rewardedAd, nullptr)) spent->destroy();
  sdk::ads::RewardedAd::load(
      rewardedAdUnitId, CreateAdRequest(),
      whileAlive(this, [](TevAdmobManager& m, std::shared_ptr<sdk::ads::RewardedAd> ad, sdk::ads::AdErrorPtr error) {
        m.onRewardedLoaded(std::move(ad), std::move(error));
      }));
}

void TevAdmobManager::onRewardedLoaded(std::shared_ptr<sdk::ads::RewardedAd> ad, sdk::ads::AdErrorPtr error) {
  if (error) {
    info("[ADMOB]: Rewarded ad failed to load with error: " + error->message());
    HandleFailedRewardedRequest();
    return;
  }
  if (!ad) {
    info("[ADMOB]: Rewarded ad failed to load.");
    return;
  }
  info("[ADMOB]: Rewarded ad loaded.");
  rewardedAd = ad;
  ad->opened.add(whileAlive(this, [](TevAdmobManager& m) {
    m.blockAppOpenAd(true);
    info("[ADMOB]: Rewarded ad opening.");
    m.raise(m.OnAdOpeningEvent, "ad manager OnAdOpeningEvent");
  }));
  ad->closed.add(whileAlive(this, [](TevAdmobManager& m) {
    m.blockAppOpenAd(false);
    info("[ADMOB]: Rewarded ad closed.");
    // Listeners read AdSwitches::rewardEarned during this event, so a reward counts only if its
    // callback ran earlier. An ad closed early leaves the flag false and the bridge takes the
    // refusal path.
    m.raise(m.OnAdClosedEvent, "ad manager OnAdClosedEvent");
    m.RequestAndLoadRewardedAd();
    m.RegisterAdEvent(AdAction::Show, AdType::RewardedVideo);
  }));
  ad->failedToShow.add(whileAlive(this, [](TevAdmobManager& m, const AdError& e) {
    m.blockAppOpenAd(false);
    info("[ADMOB]: Rewarded ad failed to show with error: " + e.message());
    // Tells the bridge to settle its pending request; without this its in-progress flag would stay
    // up and block later rewarded requests.
    m.raise(m.OnAdFailedToLoadEvent, "ad manager OnAdFailedToLoadEvent");
    m.HandleFailedRewardedRequest();
  }));
  attachLogging(*ad, "Rewarded");
}

bool TevAdmobManager::ShowRewardedAd() {
  // Cleared first, so a reward left over from an earlier ad cannot pay out for this one.
  AdSwitches::rewardEarned = false;
  if (!rewardedAd || !rewardedAd->readyToShow()) {
    info("[ADMOB]: Rewarded ad is not ready yet.");
    raise(OnAdFailedToLoadEvent, "ad manager OnAdFailedToLoadEvent");
    return false;
  }
  blockAppOpenAd(true);
  // The callback touches only static state, which is why it needs no whileAlive wrapper.
  rewardedAd->show([](const sdk::ads::Reward& reward) {
    AdSwitches::rewardEarned = true;
    info("[ADMOB]: Rewarded ad granted a reward: " + plainNumber(reward.amount));
  });
  return true;
}

// ---- analytics --------------------------------------------------------------------------------

void TevAdmobManager::RegisterAdEvent(AdAction action, AdType type) {
  // Catches everything, so a failure in analytics stays out of the SDK's closed callback that
  // called it.
  try {
    ServiceLocator::GameAnalyticsInit()->RegisterAdEvent(action, type, "GAM");
  } catch (...) {
    CaughtError caught = DescribeCaught(std::current_exception());
    eng::log().error("error in tevadmobmanager>registeradevent, temp handled exception: " + caught.message + "\n\n " +
                     caught.stack);
  }
}

// ---- failures and back-off --------------------------------------------------------------------

void TevAdmobManager::handleFailure(int& count, bool& paused, void (TevAdmobManager::*request)(),
                                    void (TevAdmobManager::*reset)()) {
  // Failures during the back-off are neither counted nor retried, since a request is already
  // scheduled. Otherwise failures 1 to 4 each request again at once; the fifth sets the count back
  // to 0, raises the pause and schedules both the next request and the end of the pause 20 s
  // later. A successful load does not reset the count.
  if (paused) return;
  ++count;
  if (count < kRetriesBeforeBackOff) {
    (this->*request)();
    return;
  }
  count = 0;
  paused = true;
  invoke(kBackOffSeconds, request);
  invoke(kBackOffSeconds, reset);
}

// Each format passes its own counter and pause flag, so a back-off for one leaves the other two
// loading.
void TevAdmobManager::HandleFailedInterstitialRequest() {
  handleFailure(interstitialRetryCount, interstitialRetryPaused, &TevAdmobManager::RequestAndLoadInterstitialAd,
                &TevAdmobManager::ResetInterstitialRequestFlag);
}

void TevAdmobManager::HandleFailedRewardedRequest() {
  handleFailure(rewardedRetryCount, rewardedRetryPaused, &TevAdmobManager::RequestAndLoadRewardedAd,
                &TevAdmobManager::ResetRewardedRequestFlag);
}

// The switch counters belong to the app-open format. Besides load and show failures, an expired ad
// found by IsAppOpenAdAvailable is counted here too.
void TevAdmobManager::HandleFailedSwitchRequest() {
  handleFailure(switchRetryCount, switchRetryPaused, &TevAdmobManager::RequestAndLoadAppOpenAd,
                &TevAdmobManager::ResetSwitchRequestFlag);
}

// ---- banner -----------------------------------------------------------------------------------

void TevAdmobManager::RequestBannerAd() {
  // Any request supersedes a scheduled one, so there is only ever one refresh chain.
  ++bannerSchedule_;
  // Tested after the ticket has moved on, so a disabled banner also cancels the refresh that was
  // pending.
  if (AdSwitches::DISABLE_BANNER()) {
    info("disable bannersTrue");
    info("[ADMOB]:[" + toString() + "]: banner ads disabled");
    return;
  }
  info("[ADMOB]: Requesting Banner ad.");
  if (auto old = std::exchange(bannerView, nullptr)) old->destroy();
  bannerAdPosition = sdk::ads::BannerPosition::Bottom;
  const eng::Screen& screen = eng::screen();
  bannerView = sdk::ads::BannerView::create(
      bannerAdUnitId, sdk::ads::AdSize::anchoredAdaptiveFullWidth(screen.width(), screen.height(), screen.orientation()),
      bannerAdPosition);
  // Attached before load() so that no result can arrive without a listener.
  attachBannerCallbacks(*bannerView);
  bannerView->load(CreateAdRequest());
}

void TevAdmobManager::scheduleBannerRequest() {
  // Each timer remembers its own number. If a load takes ticket 7 and a close then takes ticket 8,
  // the timer holding 7 finds 8 in bannerSchedule_ and does nothing, so one refresh follows and
  // not two.
  const std::uint64_t ticket = ++bannerSchedule_;
  invoke(kBannerRefreshSeconds, [this, ticket] {
    if (ticket == bannerSchedule_) RequestBannerAd();
  });
}

void TevAdmobManager::KeepBannerSpace(bool keep) {
  // Stays 0 when the band is not wanted, when there is no banner or when the banner is not at the
  // bottom; writing 0 releases the band.
  int height = 0;
  if (keep && bannerView && bannerView->position() == sdk::ads::BannerPosition::Bottom) {
    height = bannerView->size().height;
  }
  eng::screen().setReservedBottom(height);
}

void TevAdmobManager::FollowScreenSize() {
  if (!bannerView) return;
  const eng::Screen& screen = eng::screen();
  const sdk::ads::AdSize wanted =
      sdk::ads::AdSize::anchoredAdaptiveFullWidth(screen.width(), screen.height(), screen.orientation());
  // A resize that leaves the adaptive size unchanged keeps the current banner and its timer.
  if (bannerView->size() == wanted) return;
  // A band of 0 means no banner has loaded yet or the last load failed; then the space stays free
  // until the new banner loads.
  const bool kept = screen.reservedBottom() > 0;
  RequestBannerAd();
  // The band follows now rather than at the new banner's load, so the screens move once.
  if (kept) KeepBannerSpace(true);
}

void TevAdmobManager::attachBannerCallbacks(sdk::ads::BannerView& banner) {
  banner.loaded.add(whileAlive(this, [](TevAdmobManager& m) {
    info("[ADMOB]: Banner ad loaded.");
    m.KeepBannerSpace(true);
    m.scheduleBannerRequest();
  }));
  banner.loadFailed.add(whileAlive(this, [](TevAdmobManager& m, const AdError& e) {
    info("[ADMOB]: Banner ad failed to load with error: " + e.message());
    // An empty band would only waste screen space. The next attempt comes from the ordinary 20 s
    // refresh, without the failure counters of the full-screen formats.
    m.KeepBannerSpace(false);
    m.scheduleBannerRequest();
  }));
  banner.impression.add([] { info("[ADMOB]: Banner ad recorded an impression."); });
  banner.clicked.add([] { info("[ADMOB]: Banner ad recorded a click."); });
  banner.opened.add([] { info("[ADMOB]: Banner ad opening."); });
  banner.closed.add(whileAlive(this, [](TevAdmobManager& m) {
    info("[ADMOB]: Banner ad closed.");
    m.scheduleBannerRequest();
  }));
  banner.paid.add([](const AdValue& value) { info(paidLine("Banner", value)); });
}

// ---- app-open ---------------------------------------------------------------------------------

void TevAdmobManager::RequestAndLoadAppOpenAd() {
  if (AdSwitches::DISABLE_APPOPEN()) {
    info("[ADMOB]:[" + toString() + "]: app open ads disabled");
    return;
  }
  info("[ADMOB]: Requesting AppOpen ad.");
  DestroyAppOpenAd();
  // The orientation is the one at the time of the request; a later rotation does not trigger a new
  // load.
  sdk::ads::AppOpenAd::load(
      appOpenAdUnitId, CreateAdRequest(), eng::screen().orientation(),
      whileAlive(this, [](TevAdmobManager& m, std::shared_ptr<sdk::ads::AppOpenAd> ad, sdk::ads::AdErrorPtr error) {
        m.onAppOpenLoaded(std::move(ad), std::move(error));
      }));
}

void TevAdmobManager::onAppOpenLoaded(std::shared_ptr<sdk::ads::AppOpenAd> ad, sdk::ads::AdErrorPtr error) {
  if (error) {
    info("[ADMOB]: AppOpen ad failed to load with error: " + error->message());
    HandleFailedSwitchRequest();
    return;
  }
  if (!ad) {
    info("[ADMOB]: AppOpen ad failed to load.");
    return;
  }
  info("[ADMOB]: AppOpen ad loaded. Please background the app and return.");
  appOpenAd = ad;
  // With the default lifetime, an ad loaded at 09:00 is usable until just before 13:00.
  appOpenExpireTime = eng::current().time().localNow() + appOpenLifetime;
  // App-open ads raise none of the manager's events: the time scale and analytics are left alone.
  ad->opened.add(whileAlive(this, [](TevAdmobManager& m) {
    m.blockAppOpenAd(true);
    info("[ADMOB]: AppOpen ad opening.");
  }));
  ad->closed.add(whileAlive(this, [](TevAdmobManager& m) {
    m.blockAppOpenAd(false);
    info("[ADMOB]: AppOpen ad closed.");
    m.RequestAndLoadAppOpenAd();
  }));
  ad->failedToShow.add(whileAlive(this, [](TevAdmobManager& m, const AdError& e) {
    m.blockAppOpenAd(false);
    info("[ADMOB]: AppOpen ad failed to show with error: " + e.message());
    m.HandleFailedSwitchRequest();
  }));
  attachLogging(*ad, "AppOpen");
}

void TevAdmobManager::DestroyAppOpenAd() {
  // The expiry time may stay behind, because IsAppOpenAdAvailable looks at the ad first and the
  // next load sets both together.
  if (auto old = std::exchange(appOpenAd, nullptr)) old->destroy();
}

// More than a query: finding an expired ad goes through the failure path, which normally requests
// a replacement. An ad that is absent, not ready or blocked by isShowingAd just gives false and
// starts no request.
bool TevAdmobManager::IsAppOpenAdAvailable() {
  if (!appOpenAd || !appOpenAd->readyToShow() || isShowingAd) return false;
  // The comparison is strict, so an ad is already expired at the exact expiry time.
  if (appOpenExpireTime && eng::current().time().localNow() < *appOpenExpireTime) return true;
  HandleFailedSwitchRequest();
  return false;
}

void TevAdmobManager::ShowAppOpenAd() {
  info("checking if can show app open ad");
  if (!IsAppOpenAdAvailable()) {
    info("[ADMOB]: appopen ad is not ready yet.");
    return;
  }
  info("showing app open ad");
  // Raised only after the availability check, which would otherwise see the flag and answer false.
  isShowingAd = true;
  appOpenAd->show();
}

eng::Routine TevAdmobManager::AllowSwitchAd() {
  // Sets the lock again although it starts out true, so each run of the routine gives a full 5 s.
  switchAdLocked = true;
  co_await eng::wait::seconds(kSwitchAdLockSeconds);
  switchAdLocked = false;
}

}  // namespace corvane::tev
