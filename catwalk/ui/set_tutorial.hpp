#pragma once
// The suggestion pointer: moves to the best-graded option of the picker and back.
#include <vector>

#include "engine/engine.hpp"

class SetTutorial : public eng::Component {
public:
  float SpeedTime = 0.5f;
  float TimeDelay = 1;
  // The places of options 0, 1 and 2.
  std::vector<eng::Ref<eng::GameObject>> item;
  // Where the pointer was before its last move to an option.
  eng::Vec3 homePos{};

  void MoveToOption(int option);
  void MoveBackToOption();

  // Where an object is: its world position, or for a UI object its pivot on the root canvas.
  static eng::Vec3 placeOf(eng::Transform& t);

private:
  void moveTo(eng::Vec3 place);
};
