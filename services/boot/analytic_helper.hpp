#pragma once
// The game-side analytics hook that the level flow calls. It sends nothing: the game's analytics
// traffic is the service's start-up and the ad events.
#include <any>
#include <map>
#include <string>
#include <string_view>

#include "core/singleton_mono.hpp"

namespace corvane::tev {

class AnalyticHelper : public SingletonMono<AnalyticHelper> {
public:
  // Nothing reads it.
  bool isInitialized = false;

  void Init() {}
  void LogUserProperty(std::string_view /*propertyName*/, std::string_view /*value*/) {}
  // Called with "start_level_<n>" and "win_level_<n>" while n is at most 100; no effect.
  static void LogEvent(std::string_view /*eventName*/, const std::map<std::string, std::any>& /*parameters*/) {}
};

}  // namespace corvane::tev
