#pragma once
// The level end's rules as plain functions: the coin reward brackets, the multiplier zones of the
// ad bar, the count-ups, the heart fill and the ladder's block scan.
#include <cstdint>
#include <vector>

// The zone of the ad multiplier bar, and with it the reward multiplier.
enum class RewardType : std::int32_t { NONE = 0, RUBY = 1, WEAPON = 2, SKIN = 3, CURRENCY = 4 };

// The bracket value of an outfit score: 4, 9, 14, 19 or 24.
int coinRewardBracket(float score);
// Bracket value + the coin-reward upgrade level.
int baseCoinReward(float score, int currencyBonus);
// 5, 4, 3 or 2 for the bar's zones; `current` for NONE and anything else.
int rewardMultiplier(RewardType type, int current);

// Widths of the bar's nested zones, each centred on the bar: x5, x5 + x4, x5 + x4 + x3.
struct RewardZoneWidths {
  float widthRuby = 0, widthWP = 0, widthSkin = 0;
};
RewardZoneWidths rewardZones(float widthBar, float percentRuby, float percentWP, float percentSkin);
// The zone under a pointer at anchored x (the bar's centre at 0); a boundary belongs outside.
RewardType rewardZoneAt(float anchoredX, const RewardZoneWidths& zones);

// One step of a count-up: start + (end − start) × progress clamped to 0..1, truncated toward zero.
float countUpValue(float start, float end, float progress);

// The heart panel's fill for a level: 1 from the threshold on, 0.8 from 80 % of it, else the
// ratio itself. A threshold of 0 or less fills nothing.
float heartFillRatio(int hearts, int threshold);

// The ladder block a point total reaches: the last block whose NPC has at most that many points.
// A total below the first block's points reaches block 0; the result is always a block index
// (0 for an empty ladder). Only the first `countBlock` entries of pointNpc take part.
int blockReachedBy(long long total, const std::vector<int>& pointNpc, int countBlock);
