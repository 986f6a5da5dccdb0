#pragma once
// The "AchievementRanking" scene: the ranking ladder the player climbs with the stars of the level
// just won, with its progress bar, tier icons, rank badge and the new-battle button.
#include <memory>
#include <vector>

#include "core/catalogue.hpp"
#include "engine/json_load.hpp"
#include "engine/scene.hpp"
#include "home/audio/audio_manager.hpp"

namespace scenes {

inline constexpr int kAchievementRankingBuildIndex = 5;
inline constexpr const char* kAchievementRankingSceneName = "AchievementRanking";

// What the ladder is built from: the shop (the player's worn skin), the NPC names and the sounds.
struct LadderContent {
  std::shared_ptr<DataShopSkinScriptable> shop;
  std::shared_ptr<DataMapScriptable> names;
  std::vector<Sound> sounds;
};

// From the current engine's asset root; the shop and the names must load, sounds are optional.
eng::LoadReport loadLadderContent(LadderContent& out);

// Loads the content (once per engine) and builds the scene; with content that does not load, the
// scene holds only an error notice.
void buildAchievementRanking(eng::SceneBuilder& b);
void buildAchievementRankingFrom(eng::SceneBuilder& b, std::shared_ptr<const LadderContent> content);

// The ladder's authored values.
inline constexpr int kLadderTierCount = 5;
inline constexpr float kLadderBlockDepth = 2.0f;

}  // namespace scenes
