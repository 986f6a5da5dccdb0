#pragma once
// Starts the social SDK and tells it of an app activation at start and on every resume.
#include "engine/engine.hpp"

namespace corvane::tev {

class MetaInit : public eng::Component {
public:
  static inline eng::Ref<MetaInit> instance;

  // Initialises the SDK first when it is not yet (again while an earlier start is pending).
  void LogActivateApp(bool resumed);

  void awake() override;
  void onApplicationPause(bool paused) override;
};

}  // namespace corvane::tev
