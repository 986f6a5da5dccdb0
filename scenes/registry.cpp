#include "scenes/registry.hpp"

#include "engine/engine.hpp"
#include "scenes/gameplay/gameplay_scene.hpp"

namespace scenes {

void registerAll(eng::Scenes& s) {
  // The boot scene; the game's own scenes join this list as they are built.
  s.registerScene(0, "Boot", [](eng::SceneBuilder& b) { b.create("Boot"); });
  s.registerScene(kGamePlayBuildIndex, kGamePlaySceneName, buildGamePlay);
}

}  // namespace scenes
