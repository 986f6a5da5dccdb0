#pragma once
// The rank badges' one rule, shared by the gameplay badge and the ladder's: one object per tier,
// at most one shown, the stored tier's.
#include <vector>

#include "engine/engine.hpp"

// Hides every badge, then shows the one of the stored tier (an unknown tier shows none, with an error).
void ShowRankBadge(const std::vector<eng::Ref<eng::GameObject>>& badges, const char* owner);
void HideRankBadges(const std::vector<eng::Ref<eng::GameObject>>& badges);
