#pragma once
// The one score rule of both sides, and what a pick of each clothing kind touches.
#include <cstddef>

#include "catwalk/finish/emoji_controller.hpp"

class OutfitController;

// An applied item scores its grade value 0..9; a side scores the sum of its applied items, minus
// 10 once when four or more were applied.
int outfitScore(int totalScore, std::size_t appliedCount);

// Per clothing kind: the switcher operation that dresses the model (null: the model does not
// change, as for necklaces) and the emoji field that rates it (none for glasses, necklaces,
// gloves and any code outside 0..7).
struct OutfitKindRow {
  void (OutfitController::*dress)(int option) = nullptr;
  EmojiField emoji = EmojiField::none;
};
OutfitKindRow outfitKindRow(int kind);
