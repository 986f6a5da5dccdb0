#include "catwalk/rank/rank_ingame.hpp"

#include "core/player_data.hpp"

void RankIngame::start() {
  if (PlayerData::LevelArchivementNumber() >= 0) ShowRanking();
}

void RankIngame::ShowRanking() {
  OffRanking();
  const int tier = PlayerData::LevelArchivementNumber();
  if (tier < 0 || tier >= int(rankingShows.size())) {
    eng::log().error("RankIngame: rankingShows has no index " + std::to_string(tier));
    return;
  }
  rankingShows[std::size_t(tier)]->setActive(true);
}

void RankIngame::OffRanking() {
  for (auto& badge : rankingShows) {
    if (badge) badge->setActive(false);
  }
}
