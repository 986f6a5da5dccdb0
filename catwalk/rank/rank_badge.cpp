/*
 * Switches rank badges by clearing them all before lighting the stored tier's, so a tier that
 * fails the range check leaves none lit.
 */
#include "catwalk/rank/rank_badge.hpp"

#include <string>

#include "core/checked_index.hpp"
#include "core/player_data.hpp"

void HideRankBadges(const std::vector<eng::Ref<eng::GameObject>>& badges) {
  for (const auto& badge : badges) {
    if (badge) badge->setActive(false);
  }
}

void ShowRankBadge(const std::vector<eng::Ref<eng::GameObject>>& badges, const char* owner) {
  HideRankBadges(badges);
  const int tier = PlayerData::LevelArchivementNumber();
  if (!indexInRange(std::string(owner) + ".rankingShows", tier, badges.size())) return;
  badges[std::size_t(tier)]->setActive(true);
}
