// The house-ad stand-in's values ("ads.*") from a settings file, read and then used: an ad of every
// format loaded (the load delay goes to the delivery clock), the next frames run and a filled ad shown.
#include <memory>

#include "engine/config.hpp"
#include "fuzz/fuzz_support.hpp"
#include "sdk/ads/local_ads.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sdk::ads;
  auto& engine = fuzz::engine();
  auto& config = engine.subsystem<eng::Config>();
  eng::LoadReport report;
  if (!config.loadFile(fuzz::writeScratch(data, size, ".json"), report)) return 0;
  LocalAds ads(engine);
  (void)ads.settings();
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedAd> rewarded;
  ads.loadInterstitial("i", {}, [&](std::shared_ptr<InterstitialAd> ad, AdErrorPtr) { interstitial = std::move(ad); });
  ads.loadRewarded("r", {}, [&](std::shared_ptr<RewardedAd> ad, AdErrorPtr) { rewarded = std::move(ad); });
  ads.loadAppOpen("a", {}, eng::Orientation::Portrait, [](std::shared_ptr<AppOpenAd>, AdErrorPtr) {});
  auto banner = ads.createBanner("b", AdSize{}, BannerPosition::Bottom);
  banner->load({});
  engine.frames(2);
  if (interstitial) interstitial->show();
  if (rewarded) rewarded->show([](const Reward&) {});
  engine.frames(1);
  banner->destroy();
  return 0;
}
