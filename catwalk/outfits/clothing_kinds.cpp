/*
 * Maps a kind code to a row of member pointers, through which the outfit managers and LevelManager
 * reach a level's lists and the model's switcher without branching on the kind. Unknown codes get
 * an empty row, so callers test the member they need for null instead of checking the range.
 */
#include "catwalk/outfits/clothing_kinds.hpp"

namespace {

using C = Cards;
using L = LevelConceptsController;
using O = OutfitController;

// The kind code is the row's position, so inserting or moving a row changes the meaning of the
// codes after it. Code 2, for example, is the skirt row, whose model items are in nightDress.
const ClothingKind kinds[clothing::kindCount] = {
    {"tshirt", &C::tshirtItemsAvatar, &C::tshirtPoint, &L::topDress, &O::selectTshirtOutfits, EmojiField::tshirtScore},
    {"shoes", &C::shoesItemsAvatar, &C::shoesPoint, &L::nightClubShoe, &O::selectShoeOutfits, EmojiField::shoesScore},
    {"skirt", &C::skirtItemsAvatar, &C::skirtPoint, &L::nightDress, &O::selectDressOutfits, EmojiField::skirtScore},
    {"hair", &C::hairItemsAvatar, &C::hairPoint, &L::nightClubHair, &O::selectHairOutfits, EmojiField::hairScore},
    {"bottom", &C::pontalonItemsAvatar, &C::pontalonPoint, &L::bottomDress, &O::selectBottomOutfits, EmojiField::pantScore},
    {"glasses", &C::GlassesItemsAvatar, &C::glassesPoint, &L::nightClubGlasses, &O::selectGlassesOutfits, EmojiField::none},
    {"necklaces", &C::necklasesItemsAvatar, &C::necklasesPoint, nullptr, nullptr, EmojiField::none},
    {"gloves", &C::glovesItemsAvatar, &C::glovesPoint, &L::nightClubGloves, &O::selectGlovesOutfits, EmojiField::none},
};
const ClothingKind noKind{};

}  // namespace

// Both possible results are namespace-scope constants, so the returned reference stays valid after
// the call.
const ClothingKind& clothingKind(int kind) { return clothing::validKind(kind) ? kinds[kind] : noKind; }

std::string_view clothing::kindName(int kind) { return clothingKind(kind).name; }
