#pragma once
// Build scene 0: the analytics start-up, which loads build scene 1 in its first frame; nothing on
// that road waits for the network.
#include "engine/scene.hpp"

namespace scenes {

inline constexpr int kBootBuildIndex = 0;
inline constexpr const char* kBootSceneName = "Boot";

void buildBoot(eng::SceneBuilder& b);

}  // namespace scenes
