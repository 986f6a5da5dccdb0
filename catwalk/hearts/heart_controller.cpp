/*
 * Keeps the counter at a fixed offset from the player and adds hearts once a second between
 * StartAddHeart and StopAddHeart.
 */
#include "catwalk/hearts/heart_controller.hpp"

#include "catwalk/level/game_manager.hpp"
#include "core/game_constants.hpp"
#include "engine/tween.hpp"

void HeartController::start() {
  if (!playerTarget) playerTarget = eng::current().findWithTag(CommonConstants::TAG_PLAYER);
}

void HeartController::lateUpdate() {
  // Without a player there is nothing to follow; don't raise an error every frame.
  if (!playerTarget) return;
  transform().setPosition(playerTarget->transform().position() - offset);
}

void HeartController::StartAddHeart(int bonus) {
  if (isStartCoutHeart || !GameManager::instance->itemBonus) return;
  isStartCoutHeart = true;
  eng::tw::localMove(heartObj->transform(), eng::Vec3::zero(), 0.5f);
  xBonus = bonus;
  // Set before the routine starts, because CountHeart leaves its loop as soon as this is false.
  isCoutingHeart = true;
  startRoutine(CountHeart());
}

eng::Routine HeartController::CountHeart() {
  while (isCoutingHeart) {
    // A bonus of 2 adds 3 hearts per pass; AddHeart(0) then only refreshes the text.
    numberHeart += xBonus + 1;
    AddHeart(0);
    co_await eng::wait::seconds(1.0);
  }
}

void HeartController::StopAddHeart() {
  // isStartCoutHeart stays set, so a later StartAddHeart returns at once.
  isCoutingHeart = false;
  eng::tw::localMoveX(heartObj->transform(), 50.f, 0.5f);
}

void HeartController::AddHeart(int n) {
  numberHeart += n;
  textHeart->text = std::to_string(numberHeart);
}
