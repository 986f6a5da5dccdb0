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
}

namespace {
void goLive(eng::VirtualCamera& camera) {
  camera.gameObject().setActive(true);
  camera.setEnabled(true);
  camera.activate();
}
}  // namespace

void CamController::selecteModel(eng::Transform* /*model*/) {
  if (selectCount == 0) {
    goLive(*cameraEndEnemy);
  } else if (selectCount == 1) {
    goLive(*cameraEndPlayer);
  }
  ++selectCount;
}

void CamController::moveBack(bool win, eng::Transform& target) {
  cameraBack->follow = &target;
  cameraBackWin->follow = &target;
  goLive(win ? *cameraBackWin : *cameraBack);
}
