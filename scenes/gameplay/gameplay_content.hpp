#pragma once
// Everything the gameplay scene is built from: the levels, the shop catalogue, the NPC names and
// the sounds. Loaded and validated before the scene is built, so a bad file stops the scene with
// a clear report instead of failing inside it.
#include <memory>
#include <vector>

#include "catwalk/level/cards.hpp"
#include "catwalk/stage/stage_environments.hpp"
#include "core/catalogue.hpp"
#include "engine/json_load.hpp"
#include "home/audio/audio_manager.hpp"

namespace scenes {

inline constexpr const char* kLevelsFile = "data/levels.json";

struct GamePlayContent {
  std::vector<Cards> levels;
  std::shared_ptr<DataShopSkinScriptable> shop;
  std::shared_ptr<DataMapScriptable> names;
  std::vector<Sound> sounds;
  // The stage around the catwalk; content made without it (tests) gets the plain stage.
  std::shared_ptr<const StageEnvironments> environments;
};

// From the current engine's asset root. Levels, catalogue, names and stage environments must load;
// missing sounds only leave the scene silent (with a warning). Only the stored level's option
// pictures are drawn; ensureLevelPictures draws another level's when it comes up.
eng::LoadReport loadGamePlayContent(GamePlayContent& out);
// Draws the option pictures of the level the stored index selects, unless they are drawn already,
// and lets go of every other level's pictures and model pieces.
void ensureLevelPictures(GamePlayContent& content);
// What the scene needs beyond each loader's own checks: at least one level, skins, hats and emojis.
eng::LoadReport checkGamePlayContent(const GamePlayContent& content);

}  // namespace scenes
