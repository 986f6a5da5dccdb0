/*
 * Turns scores, pointer positions, hearts and point totals into rewards, fill ratios and block
 * indexes, keeping no state between calls. For the ad bar, rewardZones gives the widths,
 * rewardZoneAt finds the zone under the pointer and rewardMultiplier turns that zone into a
 * factor.
 */
#include "levelend/reward_rules.hpp"

#include <algorithm>
#include <cmath>

int coinRewardBracket(float score) {
  if (score <= 10) return 4;
  if (score <= 15) return 9;
  if (score <= 20) return 14;
  if (score <= 25) return 19;
  return 24;
}

int baseCoinReward(float score, int currencyBonus) { return coinRewardBracket(score) + currencyBonus; }

int rewardMultiplier(RewardType type, int current) {
  switch (type) {
    case RewardType::RUBY: return 5;
    case RewardType::WEAPON: return 4;
    case RewardType::SKIN: return 3;
    case RewardType::CURRENCY: return 2;
    default: return current;
  }
}

// The widths are cumulative: a bar of 1000 with 10, 20 and 30 percent gives 100, 300 and 600.
RewardZoneWidths rewardZones(float widthBar, float percentRuby, float percentWP, float percentSkin) {
  RewardZoneWidths z;
  z.widthRuby = percentRuby / 100.f * widthBar;
  z.widthWP = z.widthRuby + widthBar * percentWP / 100.f;
  z.widthSkin = z.widthWP + widthBar * percentSkin / 100.f;
  return z;
}

RewardType rewardZoneAt(float anchoredX, const RewardZoneWidths& zones) {
  // The zones are centred, so distance is compared with half widths, innermost first. With widths
  // 100, 300 and 600, x = -120 misses 50 but is under 150: WEAPON.
  const float d = std::fabs(anchoredX);
  if (d < zones.widthRuby / 2) return RewardType::RUBY;
  if (d < zones.widthWP / 2) return RewardType::WEAPON;
  if (d < zones.widthSkin / 2) return RewardType::SKIN;
  return RewardType::CURRENCY;
}

float countUpValue(float start, float end, float progress) {
  return std::trunc(start + (end - start) * std::clamp(progress, 0.f, 1.f));
}

float heartFillRatio(int hearts, int threshold) {
  if (threshold <= 0) return 0.f;
  const float ratio = float(hearts) / float(threshold);
  if (ratio >= 1.f) return 1.f;
  if (ratio >= 0.8f) return 0.8f;
  return ratio;
}

int blockReachedBy(long long total, const std::vector<int>& pointNpc, int countBlock) {
  const int count = std::min<long long>(std::max(countBlock, 0), (long long)pointNpc.size());
  if (count <= 0) return 0;
  for (int i = 0; i < count; ++i) {
    // Relies on ascending points, as the scan stops at the first block above the total: {0, 100,
    // 250} with 120 stops at index 2 and returns 1.
    if (pointNpc[std::size_t(i)] > total) return std::max(i - 1, 0);
  }
  return count - 1;
}
