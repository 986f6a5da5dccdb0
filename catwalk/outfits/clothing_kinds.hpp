#pragma once
// Everything that differs between the clothing kinds, one row a kind code, so a kind is added or
// changed in one place: its name in data files, the level's picture and grade lists, the model's
// item list, the switcher operation that dresses the model and the emoji field that rates it.
#include <string_view>
#include <vector>

#include "catwalk/finish/emoji_controller.hpp"
#include "catwalk/level/cards.hpp"
#include "catwalk/outfits/outfit_controller.hpp"

struct ClothingKind {
  std::string_view name;  // as data files spell it
  std::vector<eng::SpriteRef> Cards::*pictures = nullptr;
  std::vector<ItemPoint> Cards::*points = nullptr;
  // Null members: the model does not change for this kind (necklaces are scored, never worn).
  std::vector<eng::Ref<eng::GameObject>> LevelConceptsController::*items = nullptr;
  void (OutfitController::*dress)(int option) = nullptr;
  EmojiField emoji = EmojiField::none;  // none: no emoji rates it
};

// The row of a kind code; outside 0..7 an empty row (no name, no lists, nothing dressed or rated).
const ClothingKind& clothingKind(int kind);
