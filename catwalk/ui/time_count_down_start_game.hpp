#pragma once
// Tap-to-play starts by itself after three ticks of 0.5 s.
#include "engine/engine.hpp"

class TimeCountDownStartGame : public eng::Component {
public:
  eng::RoutineHandle countDownRoutine;
  int countDown = 3;

  void start() override;
  void update() override;
  eng::Routine CountDown();
};
