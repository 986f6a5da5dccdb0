#pragma once
// Neutral colours, for screens drawn without the game's look (the ads stand-in's house ads).
// The game's own colours are in core/palette.hpp, which takes these in as well, so game code reads
// every colour from there and each colour is named once, in one of the two headers.
#include "engine/math.hpp"

namespace eng::palette {

constexpr Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

inline constexpr Color kClearWhite{1, 1, 1, 0};     // what a fading white particle ends as
inline constexpr Color kSoftWhite{1, 1, 1, 0.92f};  // a plain button face, a sign
inline constexpr Color kPaper{0.98f, 0.93f, 0.97f, 1};
inline constexpr Color kCharcoal{0.1f, 0.08f, 0.16f, 1};     // text on white
inline constexpr Color kShadow{0.07f, 0.05f, 0.13f, 0.97f};  // a backdrop that hides what is under it
inline constexpr Color kRose{0.96f, 0.36f, 0.62f, 1};

}  // namespace eng::palette
