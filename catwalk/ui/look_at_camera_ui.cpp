#include "catwalk/ui/look_at_camera_ui.hpp"

void LookAtCameraUI::start() { mainCamera = eng::Camera::main(); }

void LookAtCameraUI::update() {
  // No camera: the label keeps its turn rather than failing every frame.
  if (!mainCamera) return;
  eng::Transform& self = transform();
  // Its front faces away from the camera, so the camera sees it the right way round.
  self.lookAt(self.position() * 2.f - mainCamera->transform().position());
}
