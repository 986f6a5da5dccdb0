#pragma once
// One judge's sign: its children are its faces, child k showing the value k.
#include "engine/engine.hpp"

class SignsController : public eng::Component {
public:
  float popUpHeight = 1.3f;  // world height the sign rises to
  int shownChildIndex = 0;

  void start() override;
  // Drops the sign, shows the face of `value` (value − 1; face 0 below, the last face past the
  // end) and raises it over 0.5 s. The flag is not read.
  void updatePopUpState(bool flag, int value);
};
