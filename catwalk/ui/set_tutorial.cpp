#include "catwalk/ui/set_tutorial.hpp"

#include "engine/tween.hpp"

void SetTutorial::MoveToOption(int option) {
  homePos = transform().position();
  if (option < 0 || option >= int(item.size())) {
    eng::log().error("SetTutorial: item has no index " + std::to_string(option));
    return;
  }
  eng::tw::move(transform(), item[std::size_t(option)]->transform().position(), SpeedTime).delay(TimeDelay);
}

void SetTutorial::MoveBackToOption() { eng::tw::move(transform(), homePos, SpeedTime).delay(TimeDelay); }
