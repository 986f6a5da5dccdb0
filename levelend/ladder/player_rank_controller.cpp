#include "levelend/ladder/player_rank_controller.hpp"

#include <string>

#include "catwalk/level/scene_instance.hpp"
#include "core/checked_index.hpp"
#include "core/player_data.hpp"

void ShowRankBadge(const std::vector<eng::Ref<eng::GameObject>>& badges, const char* owner) {
  for (const auto& badge : badges) {
    if (badge) badge->setActive(false);
  }
  const int tier = PlayerData::LevelArchivementNumber();
  if (!IndexInRange(std::string(owner) + ".rankingShows", tier, badges.size())) return;
  badges[std::size_t(tier)]->setActive(true);
}

void PlayerRankController::awake() { claimSceneInstance(instance, *this); }

void PlayerRankController::start() {
  if (PlayerData::LevelArchivementNumber() >= 0) ShowRanking();
}

void PlayerRankController::ShowRanking() { ShowRankBadge(rankingShows, "PlayerRankController"); }

void PlayerRankController::PlayVfx() { vfx->play(); }
