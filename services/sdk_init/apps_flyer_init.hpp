#pragma once
// Starts the attribution SDK once per run and leaves it to run on its own.
#include <string>
#include <string_view>

#include "engine/engine.hpp"

namespace corvane::tev {

// Setting (settings.json) with the attribution developer key, used when the scene gives none.
inline constexpr std::string_view kAttributionDevKeySetting = "attribution.devKey";

class AppsFlyerInit : public eng::Component {
public:
  static inline eng::Ref<AppsFlyerInit> instance;

  // Set in the editor (else taken from settings). A secret: never logged.
  std::string devKey;

  void AppsFlyerOnRequestResponse(const std::string& sender, int statusCode);

  void awake() override;
  void start() override;
};

}  // namespace corvane::tev
