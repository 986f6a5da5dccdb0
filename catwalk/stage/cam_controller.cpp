/*
 * Binds the virtual cameras to the two characters and changes shots by bringing one camera live.
 * start must have found both tagged characters before a close-up is selected, since it sets the
 * close-ups' targets. selectCount carries the sequence of close-ups, while moveBack takes its
 * target from the caller.
 */
#include "catwalk/stage/cam_controller.hpp"

#include "catwalk/level/scene_instance.hpp"
#include "core/game_constants.hpp"

void CamController::awake() { claimSceneInstance(instance, *this); }

void CamController::start() {
  playerTarget = eng::current().findWithTag(CommonConstants::TAG_PLAYER);
  enemyTarget = eng::current().findWithTag("NPC");
  eng::Transform& player = playerTarget->transform();
  eng::Transform& npc = enemyTarget->transform();
  cameraFollowPlayer->follow = &player;
  cameraEndEnemy->follow = &npc;
  cameraEndEnemy->lookAt = &npc;
  cameraEndPlayer->follow = &player;
  cameraEndPlayer->lookAt = &player;
  // A blend between the run and the finish shots goes round the two models, not through them.
  if (eng::Camera* main = eng::Camera::main()) {
    if (auto* brain = main->gameObject().getComponent<eng::CameraBrain>()) {
      brain->clearances = {{&player, {0, kModelCentreHeight, 0}, kModelClearance},
                           {&npc, {0, kModelCentreHeight, 0}, kModelClearance}};
    }
  }
}

namespace {
void goLive(eng::VirtualCamera& camera) {
  camera.gameObject().setActive(true);
  camera.setEnabled(true);
  camera.activate();
}
}  // namespace

// Count 0 goes to the NPC and 1 to the player; later calls only raise the count.
void CamController::selecteModel(eng::Transform* /*model*/) {
  if (selectCount == 0) {
    goLive(*cameraEndEnemy);
  } else if (selectCount == 1) {
    goLive(*cameraEndPlayer);
  }
  ++selectCount;
}

void CamController::moveBack(bool win, eng::Transform& target) {
  // Both back cameras get the target, though only one goes live.
  cameraBack->follow = &target;
  cameraBackWin->follow = &target;
  goLive(win ? *cameraBackWin : *cameraBack);
}
