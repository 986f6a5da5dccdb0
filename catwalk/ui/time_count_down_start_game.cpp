/*
 * A routine lowers the count after each 0.5 s wait while update polls it; at zero, update stops
 * the routine and starts play.
 */
#include "catwalk/ui/time_count_down_start_game.hpp"

#include "catwalk/ui/ui_manager.hpp"

void TimeCountDownStartGame::start() { countDownRoutine = startRoutine(CountDown()); }

eng::Routine TimeCountDownStartGame::CountDown() {
  while (countDown > 0) {
    co_await eng::wait::seconds(0.5);
    --countDown;
  }
}

void TimeCountDownStartGame::update() {
  if (countDown != 0) return;
  stopRoutine(countDownRoutine);
  UiManager::instance->startToPlay();
}
