/*
 * Shows the stored tier's badge at start; a negative tier skips ShowRanking and so logs no index
 * error.
 */
#include "catwalk/rank/rank_ingame.hpp"

#include "catwalk/rank/rank_badge.hpp"
#include "core/player_data.hpp"

void RankIngame::start() {
  if (PlayerData::LevelArchivementNumber() >= 0) ShowRanking();
}

void RankIngame::ShowRanking() { ShowRankBadge(rankingShows, "RankIngame"); }

void RankIngame::OffRanking() { HideRankBadges(rankingShows); }
