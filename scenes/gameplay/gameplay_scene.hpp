#pragma once
// The "GamePlay" scene: one level's catwalk run from tap-to-play to the winner decision.
#include <memory>

#include "engine/scene.hpp"
#include "scenes/gameplay/gameplay_content.hpp"

namespace scenes {

inline constexpr int kGamePlayBuildIndex = 3;
inline constexpr const char* kGamePlaySceneName = "GamePlay";

// Loads the content from the asset root (once per engine) and builds the scene; with content
// that does not load, the scene holds only an error notice.
void buildGamePlay(eng::SceneBuilder& b);
// The same from given content (tests bring their own levels).
void buildGamePlayFrom(eng::SceneBuilder& b, std::shared_ptr<const GamePlayContent> content);

}  // namespace scenes
