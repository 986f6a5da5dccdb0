#pragma once
// Where the model's body parts sit on the shared canvas; every piece is drawn against these.
#include <vector>

#include "catwalk/art/raster.hpp"
#include "catwalk/level/cards.hpp"

namespace art::anatomy {

inline constexpr float axis = 128.f;
inline constexpr float headX = 128.f, headY = 96.f, headRx = 40.f, headRy = 46.f;
inline constexpr float eyeY = 103.f, eyeDx = 16.f;
inline constexpr float neckTop = 128.f, neckBottom = 164.f, neckHalf = 12.f;
inline constexpr float shoulderY = 166.f;
inline constexpr float chestY = 182.f;
inline constexpr float waistY = 244.f;
inline constexpr float hipY = 290.f;
inline constexpr float crotchY = 322.f;
inline constexpr float kneeY = 390.f;
inline constexpr float ankleY = 470.f;

// The left arm from shoulder to wrist; the right one mirrors it.
inline const std::vector<eng::Vec2>& armPath() {
  static const std::vector<eng::Vec2> p{{90, 176}, {78, 236}, {70, 292}};
  return p;
}
inline constexpr float armHalf = 8.5f;
inline constexpr float handX = 68.f, handY = 306.f;
// The left leg's centre line from hip to ankle with the body's half widths.
inline const std::vector<eng::Vec2>& legPath() {
  static const std::vector<eng::Vec2> p{{110, 300}, {111, 390}, {114, 470}};
  return p;
}
inline const std::vector<float>& legHalf() {
  static const std::vector<float> w{19.f, 12.f, 7.5f};
  return w;
}
inline constexpr float footX = 112.f, footY = 489.f;

inline eng::Vec2 mirror(eng::Vec2 p) { return {2.f * axis - p.x, p.y}; }
inline std::vector<eng::Vec2> mirror(const std::vector<eng::Vec2>& pts) {
  std::vector<eng::Vec2> out;
  out.reserve(pts.size());
  for (auto p : pts) out.push_back(mirror(p));
  return out;
}

// The outline colour of a piece of the given colour: a deep tone of the same hue.
inline Rgba ink(Rgba c) { return mix(shade(c, -0.55f), rgb(0x2b1d33), 0.35f); }
inline Fabric fabricOf(const ItemLook& look, Box extent = {}, float period = 14.f) {
  Fabric f;
  f.base = rgba(look.primary);
  f.second = rgba(look.secondary);
  f.accent = rgba(look.accent);
  f.pattern = patternFromName(look.pattern);
  f.period = period;
  f.extent = extent;
  return f;
}

}  // namespace art::anatomy

namespace art {
// The skin's own outfit, drawn with the body.
void drawLeotard(Canvas& canvas, const ItemLook& look);
// Hat effects of the shop (glow, sparkle, ...); false when the style is not an effect.
bool drawHatEffect(Canvas& canvas, const ItemLook& look);
}  // namespace art
