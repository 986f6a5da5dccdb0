#pragma once
// Ads: one global set-up call, full-screen formats loaded through a static-like call and shown
// once, and banner views. Every callback and event arrives on the main thread in a later frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.hpp"
#include "engine/platform.hpp"

namespace sdk::ads {

class AdError {
public:
  AdError(int code, std::string message) : code_(code), message_(std::move(message)) {}
  int code() const { return code_; }
  const std::string& message() const { return message_; }

private:
  int code_;
  std::string message_;
};
using AdErrorPtr = std::shared_ptr<const AdError>;

// Error codes the stand-ins use.
enum ErrorCode : int { kInternalError = 0, kInvalidRequest = 1, kNoFill = 3, kNotReady = 4, kAlreadyUsed = 5 };

struct AdValue {
  std::string currencyCode;
  std::int64_t micros = 0;
};

struct Reward {
  std::string type;
  double amount = 0;
};

struct InitStatus {
  bool ready = true;
  std::string description;
};

// A plain request: targeting is left to the SDK.
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};

enum class Format { Interstitial, Rewarded, AppOpen, Banner };
const char* toString(Format format);

// Events every full-screen ad raises.
class FullScreenAd {
public:
  virtual ~FullScreenAd() = default;
  virtual Format format() const = 0;
  virtual const std::string& unitId() const = 0;
  // Loaded, not shown yet and not destroyed.
  virtual bool readyToShow() const = 0;
  virtual void destroy() = 0;

  eng::Event<void()> opened, closed, impression, clicked;
  eng::Event<void(const AdError&)> failedToShow;
  eng::Event<void(const AdValue&)> paid;
};

class InterstitialAd;
class RewardedAd;
class AppOpenAd;
template <class T>
using LoadCallback = std::function<void(std::shared_ptr<T> ad, AdErrorPtr error)>;

class InterstitialAd : public FullScreenAd {
public:
  Format format() const override { return Format::Interstitial; }
  virtual void show() = 0;
  // Goes through the installed ads service.
  static void load(const std::string& unitId, const AdRequest& request, LoadCallback<InterstitialAd> callback);
};

class RewardedAd : public FullScreenAd {
public:
  Format format() const override { return Format::Rewarded; }
  // onReward runs once the reward is earned; it may come before or after `closed`.
  virtual void show(std::function<void(const Reward&)> onReward) = 0;
  static void load(const std::string& unitId, const AdRequest& request, LoadCallback<RewardedAd> callback);
};

class AppOpenAd : public FullScreenAd {
public:
  Format format() const override { return Format::AppOpen; }
  virtual void show() = 0;
  static void load(const std::string& unitId, const AdRequest& request, eng::Orientation orientation,
                   LoadCallback<AppOpenAd> callback);
};

// Banner size in device-independent pixels.
struct AdSize {
  int width = 320, height = 50;
  bool adaptive = false;
  // As wide as the screen, with the height an anchored adaptive banner gets in that orientation.
  static AdSize anchoredAdaptiveFullWidth(int screenWidth, int screenHeight, eng::Orientation orientation);
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class BannerPosition { Top, Bottom, Center };

class BannerView {
public:
  virtual ~BannerView() = default;
  virtual const std::string& unitId() const = 0;
  virtual AdSize size() const = 0;
  virtual BannerPosition position() const = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual void destroy() = 0;

  eng::Event<void()> loaded, impression, clicked, opened, closed;
  eng::Event<void(const AdError&)> loadFailed;
  eng::Event<void(const AdValue&)> paid;

  // Goes through the installed ads service; no size means anchored adaptive, full width, for the
  // screen's current orientation.
  static std::shared_ptr<BannerView> create(const std::string& unitId, std::optional<AdSize> size = std::nullopt,
                                            BannerPosition position = BannerPosition::Bottom);
};

class Ads {
public:
  virtual ~Ads() = default;
  virtual void initialize(std::function<void(const InitStatus&)> onComplete) = 0;
  // Our callbacks always arrive on the main thread; the flag is kept so callers can state it.
  virtual void setRaiseEventsOnMainThread(bool on) = 0;
  // No effect outside iOS.
  virtual void setPauseAppOnIos(bool on) = 0;
  AdRequest makeRequest() const { return {}; }

  virtual void loadInterstitial(const std::string& unitId, const AdRequest& request,
                                LoadCallback<InterstitialAd> callback) = 0;
  virtual void loadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback<RewardedAd> callback) = 0;
  virtual void loadAppOpen(const std::string& unitId, const AdRequest& request, eng::Orientation orientation,
                           LoadCallback<AppOpenAd> callback) = 0;
  // Size resolved by the caller; BannerView::create fills the default in.
  virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, BannerPosition position) = 0;
};

// Global calls through the installed ads service.
void initialize(std::function<void(const InitStatus&)> onComplete);
inline AdRequest makeRequest() { return {}; }

}  // namespace sdk::ads
