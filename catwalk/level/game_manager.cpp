/*
 * Claims the scene slot on awake, then reads the bonus item from the global config on start.
 */
#include "catwalk/level/game_manager.hpp"

#include "catwalk/level/scene_instance.hpp"
#include "core/global_config.hpp"

void GameManager::awake() { claimSceneInstance(instance, *this); }

void GameManager::start() { itemBonus = GlobalConfig::Instance()->GetItemHeartBonus(); }
