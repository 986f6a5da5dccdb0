#pragma once
// The bootstrap object: it survives every scene change (objects under it persist with it), keeps
// the screen awake and sets the frame rate.
#include "engine/engine.hpp"

class PACKAGE : public eng::Component {
public:
  void awake() override;
  // Needs a DoOnMainThread in the loaded scenes; without one it stops (logged by the engine)
  // before the sleep and frame-rate settings.
  void start() override;
};
