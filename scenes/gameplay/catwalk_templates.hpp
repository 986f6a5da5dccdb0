#pragma once
// The catwalk pieces: the floor before the first platform, a platform part with its mid platform,
// kind icons and entry trigger, and the end platform with the judges' signs and the finish triggers.
#include "engine/scene.hpp"

namespace scenes {

// Platform parts are 15 units long; the part's mid platform entry trigger sits 5.5 units in.
inline constexpr float kMidPlatformEntry = 5.5f;
// The two walkers' lanes.
inline constexpr float kPlayerLaneX = 1.1f;
inline constexpr float kNpcLaneX = -1.1f;

eng::GameObject& platformPartTemplate(eng::SceneBuilder& b);
eng::GameObject& endPlatformTemplate(eng::SceneBuilder& b);
eng::GameObject& catwalkFloor(eng::SceneBuilder& b);

}  // namespace scenes
