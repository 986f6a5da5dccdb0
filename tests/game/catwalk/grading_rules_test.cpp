// The plain rules of the grading: the score rule, the judges' sign values and the emoji rows.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "catwalk/finish/emoji_controller.hpp"
#include "catwalk/finish/sign_values.hpp"
#include "catwalk/outfits/clothing_kinds.hpp"
#include "catwalk/outfits/outfit_controller.hpp"
#include "catwalk/outfits/score_rule.hpp"

namespace {

// The deduction depends on how many items were applied, not on what they are worth: four zeros
// give -10, and six nines give 54 - 10 = 44. Three nines stay at 27, one item short of the
// deduction.
TEST(GradingRules, ScoreIsTheSumMinusTenOnceFromFourApplied) {
  struct Case {
    std::vector<int> applied;
    int score;
  };
  const Case cases[] = {
      {{}, 0},
      {{9, 9, 9}, 27},
      {{9, 9, 9, 9}, 26},  // ten off once, not per item
      {{0, 0, 0, 0}, -10},
      {{5, 5, 5, 5}, 10},
      {{9, 9, 9, 9, 9, 9}, 44},
      {{1, 1, 1, 1}, -6},
  };
  for (const Case& c : cases) {
    const int total = std::accumulate(c.applied.begin(), c.applied.end(), 0);
    // The count is passed beside the total because the total alone cannot tell three items from
    // four.
    EXPECT_EQ(outfitScore(total, c.applied.size()), c.score) << "items " << c.applied.size() << " total " << total;
  }
}

TEST(GradingRules, SignValuesFollowTheRecordedGradesOrTheDerivation) {
  struct Case {
    std::vector<int> grades;
    int score, a;
    std::array<int, 3> signs;
  };
  // Apart from the rows with exactly three grades and those capped at nines, the three signs add
  // up to the score: 5 + 12 + 9 = 26, and -2 - 4 + 0 = -6. At 35 and 44 the three nines reach only
  // 27, so the sum no longer holds.
  const Case cases[] = {
      // Exactly three grades are shown as they are, whatever the score and the draw.
      {{6, 2, 9}, 17, 5, {6, 2, 9}},
      {{6, 2, 9}, -40, 7, {6, 2, 9}},
      // Four grades of 5: score 10.
      {{5, 5, 5, 5}, 10, 5, {5, 4, 1}},
      {{5, 5, 5, 5}, 10, 6, {6, 4, 0}},
      {{5, 5, 5, 5}, 10, 7, {7, 3, 0}},
      // Two grades adding to 18.
      {{9, 9}, 18, 5, {5, 8, 5}},
      {{9, 9}, 18, 6, {6, 8, 4}},
      {{9, 9}, 18, 7, {7, 8, 3}},
      // High scores top out at nines; 22..34 give a middle value past 9.
      {{9, 9, 9, 9, 9}, 35, 5, {9, 9, 9}},
      {{9, 9, 9, 9, 9, 9}, 44, 7, {9, 9, 9}},
      {{9, 9, 9, 9, 0}, 26, 5, {5, 12, 9}},
      // Low scores give negative values.
      {{}, 0, 6, {1, -1, 0}},
      {{1, 1, 1, 1}, -6, 5, {-2, -4, 0}},
      {{1}, 1, 5, {2, -1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(signValuesFor(c.grades, c.score, c.a), c.signs) << "score " << c.score << " a " << c.a;
  }
}

TEST(GradingRules, DerivedSignsAddUpToTheScoreWhereTheScaleAllows) {
  // These are the scores for which the derived signs stay between 0 and 9. Just below, a score of
  // 1 can give -1 in the middle, and from 22 the middle value can pass 9.
  for (int score = 2; score <= 21; ++score) {
    for (int a = 5; a <= 7; ++a) {
      // Two grades, because exactly three would be returned as they are and skip the derivation.
      // Their own sum of 3 plays no part; the score is passed separately.
      const auto s = signValuesFor({1, 2}, score, a);
      EXPECT_EQ(s[0] + s[1] + s[2], score) << "score " << score << " a " << a;
      for (int v : s) {
        EXPECT_GE(v, 0) << "score " << score << " a " << a;
        EXPECT_LE(v, 9) << "score " << score << " a " << a;
      }
    }
  }
}

TEST(GradingRules, EmojiRowOfARating) {
  // The rows change between 9 and 8, 8 and 7, and 5 and 4. The second row belongs to the rating 8
  // alone.
  const std::pair<int, EmojiRow> cases[] = {
      {10, EmojiRow::smile}, {9, EmojiRow::smile}, {8, EmojiRow::second}, {7, EmojiRow::normal},
      {5, EmojiRow::normal}, {4, EmojiRow::cry},   {1, EmojiRow::cry},
  };
  for (auto [rating, row] : cases) EXPECT_EQ(emojiRowOf(rating), row) << "rating " << rating;
}

TEST(GradingRules, EachKindHasItsNameListsSwitcherAndEmojiField) {
  struct Case {
    int kind;
    std::string_view name;
    // Pointers to members let the table name a picture list of Cards and a switcher of
    // OutfitController without having an object of either.
    std::vector<eng::SpriteRef> Cards::*pictures;
    void (OutfitController::*dress)(int);
    EmojiField emoji;
  };
  // The last two rows lie outside the known kinds, one past the end and one negative. Both must
  // return an empty row, with no name and null pointers, instead of reading beyond the table.
  const Case cases[] = {
      {0, "tshirt", &Cards::tshirtItemsAvatar, &OutfitController::selectTshirtOutfits, EmojiField::tshirtScore},
      {1, "shoes", &Cards::shoesItemsAvatar, &OutfitController::selectShoeOutfits, EmojiField::shoesScore},
      {2, "skirt", &Cards::skirtItemsAvatar, &OutfitController::selectDressOutfits, EmojiField::skirtScore},
      {3, "hair", &Cards::hairItemsAvatar, &OutfitController::selectHairOutfits, EmojiField::hairScore},
      {4, "bottom", &Cards::pontalonItemsAvatar, &OutfitController::selectBottomOutfits, EmojiField::pantScore},
      {5, "glasses", &Cards::GlassesItemsAvatar, &OutfitController::selectGlassesOutfits, EmojiField::none},
      {6, "necklaces", &Cards::necklasesItemsAvatar, nullptr, EmojiField::none},  // necklaces are scored, never worn
      {7, "gloves", &Cards::glovesItemsAvatar, &OutfitController::selectGlovesOutfits, EmojiField::none},
      {8, "", nullptr, nullptr, EmojiField::none},
      {-1, "", nullptr, nullptr, EmojiField::none},
  };
  for (const Case& c : cases) {
    const ClothingKind& row = clothingKind(c.kind);
    EXPECT_TRUE(row.dress == c.dress) << "kind " << c.kind;
    EXPECT_EQ(row.emoji, c.emoji) << "kind " << c.kind;
    EXPECT_EQ(row.name, c.name) << "kind " << c.kind;
    EXPECT_TRUE(row.pictures == c.pictures) << "kind " << c.kind;
    // Items and switcher are either both present or both null. Necklaces are the one named kind
    // with neither, though they still have pictures, so having pictures does not mean that a kind
    // can be worn.
    EXPECT_EQ(row.items == nullptr, row.dress == nullptr) << "kind " << c.kind << ": worn kinds have items and a switcher";
  }
}

}  // namespace
