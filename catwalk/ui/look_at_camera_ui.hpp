#pragma once
// Turns a world-space label so it reads correctly from the main camera.
#include "engine/camera.hpp"
#include "engine/engine.hpp"

class LookAtCameraUI : public eng::Component {
public:
  eng::Ref<eng::Camera> mainCamera;

  void start() override;
  void update() override;
};
