#pragma once
// Every scene of the game, registered by build index and name.
#include "engine/scene.hpp"

namespace scenes {

void registerAll(eng::Scenes& scenes);

// The game is laid out for portrait windows up to 3:4; a wider window shows it whole, letterboxed.
inline constexpr float kWidestAspect = 3.f / 4.f;

}  // namespace scenes
