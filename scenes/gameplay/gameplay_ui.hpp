#pragma once
// The gameplay screen layer: the main menu with tap-to-play, the concept banner, the outfit
// picker panel, the suggestion pointer and the result screens, wired to the UiManager.
#include "engine/scene.hpp"

namespace scenes {

eng::GameObject& buildGamePlayUi(eng::SceneBuilder& b);

}  // namespace scenes
