#pragma once
// Pictures for the interface: option pictures of items, platform kind icons, grade emojis, judge
// sign faces and the heart, coin and star icons.
#include "catwalk/art/model.hpp"

namespace art {

inline constexpr int kIconSize = 256;   // option pictures
inline constexpr int kBadgeSize = 128;  // kind icons, emojis, heart, coin, star
inline constexpr int kSignWidth = 128, kSignHeight = 160;

// The picker's picture of an item: a close-up of the piece on a soft rounded backdrop.
eng::PixelImage itemIcon(int kind, const ItemLook& look, eng::Color32 backdrop = {238, 226, 255, 255});
eng::PixelImage hatIcon(const ItemLook& look, eng::Color32 backdrop = {238, 226, 255, 255});
// A head-and-shoulders picture of a skin for the shop.
eng::PixelImage skinIcon(const SkinLook& skin, eng::Color32 backdrop = {238, 226, 255, 255});
// The platform's kind badge for kinds 0..7 (a neutral badge otherwise).
eng::PixelImage kindIcon(int kind);
// Grade faces for the shown rating 1..10 (grade + 1), from crying (1) to delighted (10), in six looks.
eng::PixelImage emojiFace(int value);
// A judge's paddle showing the value 0..10 (values outside are clamped).
eng::PixelImage signFace(int value);
eng::PixelImage heartIcon();
eng::PixelImage coinIcon();
eng::PixelImage starIcon();

// The soft backdrop colour of a theme's option pictures.
eng::Color32 themeBackdrop(std::string_view theme);

// Draws digits (e.g. "10") with their box's top-left at (x, y), each digit w by h, stroke half width t.
void drawNumber(Canvas& canvas, std::string_view digits, float x, float y, float w, float h, float t, Rgba colour);

}  // namespace art
