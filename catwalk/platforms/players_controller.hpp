#pragma once
// Places the player character and the NPC rival at their spawn points when the scene is created.
#include "core/singleton_mono.hpp"
#include "engine/engine.hpp"

class PlayersController : public SingletonMono<PlayersController> {
public:
  eng::Prefab mainCharacterObject;
  eng::Prefab aiCharacterObject;
  eng::Ref<eng::Transform> mainCharacterPos;
  eng::Ref<eng::Transform> aiCharacterPos;
  eng::Ref<eng::Transform> playerMainStartPos;

  // Its own creation step in place of the base one: builds both characters.
  void awake() override;

  void makeMainCharacter();
  void makeAiCharacter();
};
