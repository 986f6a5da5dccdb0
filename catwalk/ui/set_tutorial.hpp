#pragma once
// The suggestion pointer: moves to the best-graded option of the picker and back.
#include <vector>

#include "engine/engine.hpp"

class SetTutorial : public eng::Component {
public:
  float SpeedTime = 0.5f;
  float TimeDelay = 1;
  std::vector<eng::Ref<eng::GameObject>> item;
  eng::Vec3 homePos{};

  void MoveToOption(int option);
  void MoveBackToOption();
};
