#pragma once
// The player character and the NPC rival: paper-doll skins with one outfit switcher per level,
// the labels, the star counter, the emoji row, effects and the animator with its parameters.
#include <memory>

#include "engine/animator.hpp"
#include "engine/scene.hpp"
#include "scenes/gameplay/gameplay_content.hpp"

namespace scenes {

eng::Prefab playerCharacterTemplate(std::shared_ptr<const GamePlayContent> content);
eng::Prefab npcCharacterTemplate(std::shared_ptr<const GamePlayContent> content);

// States, parameters and hit events of the two characters.
std::shared_ptr<const eng::AnimatorController> playerAnimatorController();
std::shared_ptr<const eng::AnimatorController> npcAnimatorController();

// Rank tiers the player's badge can show.
inline constexpr int kRankBadgeCount = 10;

}  // namespace scenes
