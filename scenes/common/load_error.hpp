#pragma once
// The screen of a scene that cannot start: the reason on screen and in the log.
#include <string>

#include "engine/scene.hpp"

namespace scenes {

void buildLoadError(eng::SceneBuilder& b, const std::string& scene, const std::string& report);

}  // namespace scenes
