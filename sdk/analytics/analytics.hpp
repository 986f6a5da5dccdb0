#pragma once
// Game analytics with remote config. Events are fire-and-forget; remote config values are strings
// that become usable once remoteConfigUpdated has been raised (it may be raised more than once).
#include <string>
#include <string_view>

#include "engine/event.hpp"

namespace sdk::analytics {

enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner, AppOpen };
enum class ProgressionStatus { Undefined, Start, Complete, Fail };

const char* toString(AdAction action);
const char* toString(AdType type);
const char* toString(ProgressionStatus status);

class Analytics {
public:
  virtual ~Analytics() = default;
  virtual void initialize() = 0;
  virtual bool remoteConfigReady() const = 0;
  // The value, or `def` while remote config is not ready or has no such key.
  virtual std::string remoteConfigValue(std::string_view key, std::string_view def) const = 0;

  virtual void sendAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) = 0;
  // An empty second name means "none".
  virtual void sendProgressionEvent(ProgressionStatus status, std::string_view name1, std::string_view name2 = {}) = 0;
  virtual void sendBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                 std::string_view itemId, std::string_view cartType) = 0;
  // Names such as "start_level_3".
  virtual void sendDesignEvent(std::string_view name) = 0;

  eng::Event<void()> remoteConfigUpdated;
};

}  // namespace sdk::analytics
