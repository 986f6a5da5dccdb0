#pragma once
// "MainHome": for now a title and a Play button that loads a level behind the loading panel.
#include "engine/scene.hpp"

namespace scenes {

inline constexpr int kMainHomeBuildIndex = 2;
inline constexpr const char* kMainHomeSceneName = "MainHome";

void buildMainHome(eng::SceneBuilder& b);

}  // namespace scenes
