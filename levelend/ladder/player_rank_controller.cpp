/*
 * Registers itself through claimSceneInstance, which is how BlockManager reaches the badge and the
 * effect; while the stored tier is negative, start leaves the badge alone.
 */
#include "levelend/ladder/player_rank_controller.hpp"

#include "catwalk/level/scene_instance.hpp"
#include "catwalk/rank/rank_badge.hpp"
#include "core/player_data.hpp"

void PlayerRankController::awake() { claimSceneInstance(instance, *this); }

void PlayerRankController::start() {
  if (PlayerData::LevelArchivementNumber() >= 0) ShowRanking();
}

void PlayerRankController::ShowRanking() { ShowRankBadge(rankingShows, "PlayerRankController"); }

void PlayerRankController::PlayVfx() { vfx->play(); }
