/*
 * Keeps a label turned away from its target each frame, once one is set.
 */
#include "catwalk/stage/camera_ui.hpp"

void CameraUI::start() { cachedTransform = &transform(); }

void CameraUI::update() {
  if (!mLookAt) return;
  eng::Transform& self = *cachedTransform;
  // From x 2 with the target at 5, it looks towards -1.
  self.lookAt(self.position() * 2.f - mLookAt->position());
}
