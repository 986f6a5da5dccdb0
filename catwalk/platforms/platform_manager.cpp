/*
 * Lays the level's platforms out in a row and gives each mid platform its clothing kind. The parts
 * must exist before the mid platforms can be collected from the children, and kinds are then
 * paired with them by position in that list. nextPlatformPos is the shared cursor: a part is
 * placed at it and moves it on, so the end platform lands after the last part.
 */
#include "catwalk/platforms/platform_manager.hpp"

#include "catwalk/level/level_manager.hpp"

void MidPlatformController::setAvatar(int kind) {
  avatarIndex = kind;
  eng::Transform& holder = *avatarHolder;
  const int child = kind + 1;
  // Kind 2 needs child 3. The kind is already stored above, even when it has no icon.
  if (kind < 0 || child >= holder.childCount()) {
    eng::log().error("MidPlatformController: avatarHolder has no icon child " + std::to_string(child));
    return;
  }
  holder.child(child).gameObject().setActive(true);
}

void PlatformManager::start() {
  nextPlatformPos = {0, 0, 0};
  makePlatforms();
  midPlatforms.clear();
  for (auto* mid : gameObject().getComponentsInChildren<MidPlatformController>()) midPlatforms.emplace_back(mid);
  setUpMidPlatdromData();
}

void PlatformManager::makePlatforms() {
  platformCount = int(LevelManager::instance->getCurrentLevelData().item().size());
  for (int i = 0; i < platformCount; ++i) makeNewPlatform();
  makeEndPlatform();
}

void PlatformManager::makeNewPlatform() {
  auto& part = eng::current().instantiate(platformPartObj, nextPlatformPos, eng::Quat::euler(0, 180, 0), &transform());
  part.transform().setLocalPosition(nextPlatformPos);
  nextPlatformPos += platformStep;
}

void PlatformManager::makeEndPlatform() {
  auto& end = eng::current().instantiate(endPlatformObj, nextPlatformPos, eng::Quat::euler(0, 180, 0));
  // With three items and the default step the cursor has reached z 45 here.
  end.transform().setPosition(nextPlatformPos + eng::Vec3::forward() * 3.2f + eng::Vec3::up() * 0.2f);
}

void PlatformManager::setUpMidPlatdromData() {
  const auto& items = LevelManager::instance->getCurrentLevelData().item();
  for (std::size_t i = 0; i < items.size(); ++i) {
    eng::log().info("Enabled pLACK child : " + std::to_string(items[i]));
    // Items beyond the last mid platform are logged and skipped.
    if (i >= midPlatforms.size()) {
      eng::log().error("PlatformManager: midPlatforms has no index " + std::to_string(i));
      continue;
    }
    midPlatforms[i]->setAvatar(items[i]);
  }
}
