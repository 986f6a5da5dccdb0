/*
 * Fills empty ids and keys from the settings in awake, turns service notices into flags or log
 * lines, and clears flags after a wait. ReturnAOA ends by clearing InterResume::ResumeFromAds, the
 * flag that makes InterResume return early on a resume.
 */
#include "services/shells/iron_source_manager.hpp"

#include "core/remote_config.hpp"
#include "engine/config.hpp"
#include "engine/log.hpp"
#include "services/shells/inter_resume.hpp"

namespace corvane::tev {

namespace {

constexpr double kReturnWaitSeconds = 2.0;

std::map<std::string, std::string> afType(std::string_view type) { return {{"af_type", std::string(type)}}; }

// Only an empty field is looked up, so a value from the editor wins; gameId passes "-1" as the
// fallback for a missing setting.
void fromSettings(std::string& field, std::string_view setting, std::string_view fallback = "") {
  if (field.empty()) field = eng::config().getString(setting, fallback);
}

}  // namespace

void IronSourceManager::awake() {
  SingletonMono<IronSourceManager>::awake();
  fromSettings(gameId, kIronSourceGameIdSetting, "-1");
  fromSettings(ironSourceKeyAndroid, kIronSourceKeyAndroidSetting);
  fromSettings(ironSourceKeyIos, kIronSourceKeyIosSetting);
}

void IronSourceManager::OnInterstitialOpenEvent() {
  AdsAppsFlyerOpenEventTracking(adTypeFullscreen);
  isInterstitialShowing = true;
}

void IronSourceManager::AdsAppsFlyerOpenEventTracking(std::string_view type) { (void)afType(type); }

void IronSourceManager::AdsAppsFlyerCompleteEventTracking(std::string_view type) { (void)afType(type); }

void IronSourceManager::BannerAdLoadedEvent() { eng::log().info("IronSourceManager: BannerAdLoadedEvent"); }
void IronSourceManager::BannerAdClickedEvent() { eng::log().info("IronSourceManager: BannerAdClickedEvent"); }
void IronSourceManager::BannerAdScreenPresentedEvent() {
  eng::log().info("IronSourceManager: BannerAdScreenPresentedEvent");
}
void IronSourceManager::BannerAdScreenDismissedEvent() {
  eng::log().info("IronSourceManager: BannerAdScreenDismissedEvent");
}
void IronSourceManager::BannerAdLeftApplicationEvent() {
  eng::log().info("IronSourceManager: BannerAdLeftApplicationEvent");
}
void IronSourceManager::SdkInitializationCompletedEvent() {
  eng::log().info("IronSourceManager: SdkInitializationCompletedEvent");
}

void IronSourceManager::ReturnAOA() {
  // Stopping the pending wait restarts the clock: with calls at 0 s and 1.5 s the flag is cleared
  // once, at about 3.5 s.
  if (returnAdsRoutine) stopRoutine(returnAdsRoutine);
  returnAdsRoutine = startRoutine(IEWaitReturnShowAds());
}

eng::Routine IronSourceManager::IEWaitReturnShowAds() {
  co_await eng::wait::seconds(kReturnWaitSeconds);
  InterResume::ResumeFromAds = false;
}

eng::Routine IronSourceManager::WaitTimeInter() {
  // The interval is read once, as the wait begins; a later change of the record does not alter a
  // wait already running.
  co_await eng::wait::seconds(RemoteConfig::Instance()->ads_interval);
  isInterstitialCooldown = false;
}

}  // namespace corvane::tev
