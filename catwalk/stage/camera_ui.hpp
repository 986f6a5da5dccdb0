#pragma once
// Turns a world-space label so its front faces away from a chosen point, which reads the right
// way round from that point.
#include "engine/engine.hpp"

class CameraUI : public eng::Component {
public:
  eng::Ref<eng::Transform> mLookAt;
  eng::Ref<eng::Transform> cachedTransform;

  void start() override;
  void update() override;
};
