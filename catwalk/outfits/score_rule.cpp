#include "catwalk/outfits/score_rule.hpp"

#include "catwalk/outfits/outfit_controller.hpp"

int outfitScore(int totalScore, std::size_t appliedCount) { return appliedCount < 4 ? totalScore : totalScore - 10; }

OutfitKindRow outfitKindRow(int kind) {
  switch (kind) {
    case 0: return {&OutfitController::selectTshirtOutfits, EmojiField::tshirtScore};
    case 1: return {&OutfitController::selectShoeOutfits, EmojiField::shoesScore};
    case 2: return {&OutfitController::selectDressOutfits, EmojiField::skirtScore};
    case 3: return {&OutfitController::selectHairOutfits, EmojiField::hairScore};
    case 4: return {&OutfitController::selectBottomOutfits, EmojiField::pantScore};
    case 5: return {&OutfitController::selectGlassesOutfits, EmojiField::none};
    case 7: return {&OutfitController::selectGlovesOutfits, EmojiField::none};
    default: return {};  // necklaces and unknown codes: the model does not change
  }
}
