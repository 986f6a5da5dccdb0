/*
 * Creates the two characters at the origin and then moves each to its spawn point. The player is
 * built first and, if it carries a CharacterManager, is handed its main start position before the
 * move.
 */
#include "catwalk/platforms/players_controller.hpp"

#include "catwalk/characters/character_manager.hpp"

void PlayersController::awake() {
  makeMainCharacter();
  makeAiCharacter();
}

void PlayersController::makeMainCharacter() {
  auto& player = eng::current().instantiate(mainCharacterObject, eng::Vec3::zero(), eng::Quat::identity());
  if (auto* run = player.getComponent<CharacterManager>()) run->setMainStartPos(*playerMainStartPos);
  player.transform().setPosition(mainCharacterPos->position());
}

void PlayersController::makeAiCharacter() {
  auto& npc = eng::current().instantiate(aiCharacterObject, eng::Vec3::zero(), eng::Quat::identity());
  npc.transform().setPosition(aiCharacterPos->position());
}
