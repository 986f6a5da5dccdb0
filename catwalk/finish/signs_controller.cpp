/*
 * Swaps the visible face of a sign while it is down, then raises it.
 */
#include "catwalk/finish/signs_controller.hpp"

#include <string>

#include "engine/tween.hpp"

void SignsController::start() {
  popUpHeight = 1.3f;
  shownChildIndex = 0;
}

void SignsController::updatePopUpState(bool /*flag*/, int value) {
  eng::Transform& t = transform();
  eng::tw::moveY(t, 0.f, 0.f);
  const int faces = t.childCount();
  if (shownChildIndex >= 0 && shownChildIndex < faces) t.child(shownChildIndex).gameObject().setActive(false);
  eng::log().error("id sign " + std::to_string(value));
  // A value of 6 picks child 5; 0 and 1 both pick child 0.
  int k = value - 1 < 0 ? 0 : value - 1;
  if (k >= faces) {
    // Scores of 22 to 34 derive middle values past the last face: show the last one.
    eng::log().error("SignsController: sign faces have no index " + std::to_string(k));
    k = faces - 1;
  }
  // A sign without children has k = -1 here, so no face is touched and shownChildIndex stays.
  if (k >= 0) {
    t.child(k).gameObject().setActive(true);
    shownChildIndex = k;
  }
  eng::tw::moveY(t, popUpHeight, 0.5f).ease(eng::kDefaultEase);
}
