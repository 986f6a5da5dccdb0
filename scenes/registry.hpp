#pragma once
// Every scene of the game, registered by build index and name.
#include "engine/scene.hpp"

namespace scenes {

void registerAll(eng::Scenes& scenes);

}  // namespace scenes
