#pragma once
// A hook that would show an interstitial on resume; it only looks at the tuning record.
#include "engine/engine.hpp"

namespace corvane::tev {

class InterResume : public eng::Component {
public:
  // Nothing sets it true; the ad-mediation wrapper clears it.
  static inline bool ResumeFromAds = false;

  void onApplicationPause(bool paused) override;
};

}  // namespace corvane::tev
