#pragma once
// Build scene 1, the one the boot loads: the persistent bootstrap object with the main-thread
// queue, the scene loader and its loading panel, the named-sound player, and the ad bridge with its
// message and the ad facade. The loader's own first request brings up "MainHome".
#include "engine/scene.hpp"

namespace scenes {

inline constexpr int kBootstrapBuildIndex = 1;
inline constexpr const char* kBootstrapSceneName = "Bootstrap";

void buildBootstrap(eng::SceneBuilder& b);

}  // namespace scenes
