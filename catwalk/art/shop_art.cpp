// Drawing runs per pixel; keep it optimised in debug builds too.
#pragma GCC optimize("O2")
#include "catwalk/art/shop_art.hpp"

#include <array>
#include <utility>

#include "catwalk/art/anatomy.hpp"

namespace art {

namespace {

// Turns catalogue entries, each a shape string plus a palette, into skin and hat looks, and draws
// the head effects and emoji badges. Palette slots are read through one bounds-checked lookup, so
// a short palette falls back to default colours. A hat's shape string becomes its style, which
// drawHatEffect compares with its known effects. Layers are painted back to front, so the order of
// fill calls decides what stays visible.
eng::Color32 paletteAt(const ShopItemLook& look, std::size_t i, eng::Color32 fallback) {
  return i < look.palette.size() ? look.palette[i] : fallback;
}

// Moves each channel the fraction k of its way to 255 and truncates: 100 with k = 0.55 gives 185.
// Keep k within 0..1 so the result fits a byte; alpha is unchanged.
eng::Color32 lighter(eng::Color32 c, float k) { return eng::Color32{
      std::uint8_t(c.r + (255 - c.r) * k), std::uint8_t(c.g + (255 - c.g) * k), std::uint8_t(c.b + (255 - c.b) * k), c.a}; }

}  // namespace

SkinLook skinFromCatalogue(const ShopItemLook& look, int id) {
  // Catalogue hair names mapped to drawable styles. Only exact matches count, and a match
  // overrides the style chosen before the loop.
  static const std::vector<std::pair<std::string_view, std::string_view>> hairOf = {
      {"waves", "wavy"},          {"finger-waves", "wavy"},   {"curls", "curly"},   {"long-straight", "long"},
      {"side-braid", "braids"},   {"crown-braid", "updo"},    {"space-buns", "pigtails"},
      {"high-ponytail", "ponytail"}, {"afro-puff", "afro"}};
  static const std::array<eng::Color32, 5> eyes = {
      eng::Color32{86, 58, 40, 255}, {46, 107, 58, 255}, {58, 120, 184, 255}, {36, 22, 14, 255}, {110, 80, 160, 255}};
  SkinLook s;
  s.name = look.shape;
  s.skin = paletteAt(look, 0, s.skin);
  // The fallback is the field's own default, so a missing slot leaves it as constructed.
  s.hair = paletteAt(look, 1, s.hair);
  s.hairStyle = knownStyle(clothing::hair, look.shape) ? look.shape : "long";
  for (const auto& [from, to] : hairOf)
    if (look.shape == from) s.hairStyle = std::string(to);
  const eng::Color32 outfit = paletteAt(look, 2, s.outfit.primary), trim = paletteAt(look, 3, s.outfit.secondary);
  // The trim colour serves as both secondary and accent, so a two-colour outfit needs only palette
  // slots 2 and 3.
  s.outfit = ItemLook{"Leotard", "leotard", outfit, trim, "plain", trim};
  s.baseTop = lighter(outfit, 0.55f);
  s.baseBottom = trim;
  // The id picks the eyes, so an item looks the same each time: 7 and -7 both give entry 2.
  s.eyes = eyes[std::size_t(std::abs(id)) % eyes.size()];
  // Darker skins get deeper lips; the default pink reads too light on them.
  s.lips = (s.skin.r + s.skin.g + s.skin.b) < 400 ? eng::Color32{150, 50, 64, 255} : eng::Color32{214, 96, 110, 255};
  return s;
}

// Each name here needs a matching branch in drawHatEffect, which returns false for a style it
// doesn't know.
const std::vector<std::string_view>& hatEffectShapes() {
  static const std::vector<std::string_view> s = {"glow", "sparkle", "heart", "star", "bubble", "petal", "confetti", "snowflake"};
  return s;
}

// Fallbacks chain from slot to slot: a one-colour palette paints all three roles in that colour,
// and an empty one makes them all gold.
ItemLook hatFromCatalogue(const ShopItemLook& look) {
  const eng::Color32 a = paletteAt(look, 0, {255, 215, 64, 255});
  const eng::Color32 b = paletteAt(look, 1, a);
  return ItemLook{look.shape, look.shape, a, b, "plain", paletteAt(look, 2, b)};
}

// Effects around the head, drawn by drawHat for the effect shapes.
bool drawHatEffect(Canvas& c, const ItemLook& l) {
  const Rgba a = rgba(l.primary), b = rgba(l.secondary), acc = rgba(l.accent);
  // Points on an arc around the head where the motifs float.
  auto around = [](int n, float r) {
    std::vector<eng::Vec2> p;
    for (int i = 0; i < n; ++i) {
      // Spreads n points from 200 to 340 degrees, which is above the centre because y grows
      // downward. With n = 7 and r = 66 the middle point is at 270 degrees, about (128, 22.7). The
      // max avoids dividing by zero when n is 1.
      const float t = (200.f + 140.f * float(i) / float(std::max(n - 1, 1))) * eng::kDeg2Rad;
      p.push_back({128 + r * std::cos(t), 92 + r * 1.05f * std::sin(t)});
    }
    return p;
  };
  const std::string& s = l.style;
  if (s == "glow") {
    // A soft aura that peaks just outside the head and fades out, plus a halo ring.
    fill(c, Ellipse{128, 92, 78, 80}, [&](float x, float y, float) {
      const float r = len2d((x - 128) / 78, (y - 92) / 80);
      // r is 0 at the centre and 1 on the ellipse. Opacity is zero up to 0.62, peaks at 0.78 and
      // returns to zero at 1, so the face stays clear and the rim has no hard edge; r = 0.70 gives
      // k = 0.5.
      const float k = r < 0.62f ? 0.f : (r < 0.78f ? (r - 0.62f) / 0.16f : std::max(0.f, 1.f - (r - 0.78f) / 0.22f));
      return withAlpha(a, 0.55f * k);
    });
    fill(c, Stroke(arc(128, 40, 40, 10, 0, 360, 40), 3.5f), Solid{withAlpha(b, 0.95f)});
    // The wider translucent ring goes over the narrow one, so it tints the ring as well as
    // surrounding it.
    fill(c, Stroke(arc(128, 40, 40, 10, 0, 360, 40), 7.f), Solid{withAlpha(a, 0.45f)});
  } else if (s == "sparkle" || s == "star") {
    int i = 0;
    for (auto p : around(7, 66)) {
      const float r = (i % 2 ? 7.f : 11.f) * (s == "star" ? 1.2f : 1.f);
      // Colour cycles every three motifs while size alternates every two, so the combination
      // repeats only after six.
      const Rgba col = i % 3 == 0 ? a : (i % 3 == 1 ? b : acc);
      if (s == "star") fillOutlined(c, Polygon(starPoints(p.x, p.y, r, r * 0.45f, 5)), Solid{col}, shade(col, -0.4f), 1.2f);
      else fill(c, Polygon(starPoints(p.x, p.y, r, r * 0.22f, 4, 0)), Solid{col});
      ++i;
    }
  } else if (s == "heart" || s == "petal") {
    int i = 0;
    for (auto p : around(6, 64)) {
      const Rgba col = i % 2 ? b : a;
      if (s == "heart") fillOutlined(c, Polygon(heartPoints(p.x, p.y, i % 2 ? 14.f : 20.f)), Solid{col}, shade(col, -0.35f), 1.2f);
      else fillOutlined(c, Ellipse{p.x, p.y, 6, 10}, Solid{col}, shade(col, -0.25f), 1.f);
      ++i;
    }
  } else if (s == "bubble") {
    int i = 0;
    for (auto p : around(6, 64)) {
      const float r = i % 2 ? 7.f : 11.f;
      // The gradient centre sits up and to the left, so the highlight is off-centre; beyond
      // distance r the paint stays at the outer colour.
      fill(c, Circle{p.x, p.y, r}, RadialGradient{p.x - r * 0.3f, p.y - r * 0.3f, r, withAlpha(acc, 0.9f), withAlpha(a, 0.5f)});
      fill(c, Stroke(arc(p.x, p.y, r, r, 0, 360, 24), 1.f), Solid{withAlpha(b, 0.9f)});
      ++i;
    }
  } else if (s == "confetti") {
    const std::array<eng::Color32, 4> cols = {l.primary, l.secondary, l.accent, l.primary};
    int i = 0;
    for (auto p : around(12, 62 + 6)) {
      // A fixed 47-degree step per piece makes the tilt look scattered yet identical on every
      // draw.
      const float ang = float(i) * 47.f * eng::kDeg2Rad;
      const eng::Vec2 d{std::cos(ang) * 5.f, std::sin(ang) * 5.f};
      fill(c, Capsule{p.x - d.x, p.y - d.y, p.x + d.x, p.y + d.y, 2.2f}, Solid{rgba(cols[std::size_t(i) % 4])});
      ++i;
    }
  } else if (s == "snowflake") {
    int i = 0;
    for (auto p : around(6, 64)) {
      const float r = i % 2 ? 7.f : 10.f;
      // Three bars through the centre, 60 degrees apart, give six arms.
      for (int k = 0; k < 3; ++k) {
        const float t = float(k) * 60.f * eng::kDeg2Rad;
        fill(c, Capsule{p.x - r * std::cos(t), p.y - r * std::sin(t), p.x + r * std::cos(t), p.y + r * std::sin(t), 1.3f},
             Solid{i % 2 ? b : a});
      }
      ++i;
    }
  } else {
    // Nothing has been drawn at this point, so the canvas is unchanged when the style isn't an
    // effect.
    return false;
  }
  return true;
}

// The canvas uses the default scale, so coordinates here are pixels around (64, 64). An
// unrecognised shape gets the plain smiling face.
eng::PixelImage emojiItemIcon(const ShopItemLook& look) {
  const Rgba face = rgba(paletteAt(look, 0, {255, 213, 79, 255})), feature = rgba(paletteAt(look, 1, {90, 50, 18, 255}));
  const Rgba dark = rgb(0x5A3212);
  Canvas c(kBadgeSize, kBadgeSize);
  const float cx = 64, cy = 64;
  fill(c, Circle{cx, cy, 58}, Solid{shade(face, -0.25f)});
  // Smaller and one pixel higher than the disc beneath, leaving a dark rim 2 pixels wide at the
  // top and 4 at the bottom.
  fill(c, Circle{cx, cy - 1, 55}, RadialGradient{cx - 16, cy - 22, 80, shade(face, 0.45f), face});
  const std::string& s = look.shape;
  auto dotEyes = [&] {
    for (float side : {-1.f, 1.f}) fill(c, Ellipse{cx + side * 19, cy - 10, 6, 7.5f}, Solid{dark});
  };
  auto smile = [&](float w) { fill(c, Stroke(arc(cx, cy + 12, w, 16, 25, 155, 14), 3.5f), Solid{dark}); };
  if (s == "kiss") {
    for (float side : {-1.f, 1.f}) fill(c, Stroke(arc(cx + side * 19, cy - 8, 8, 6, 20, 160, 10), 3.f), Solid{dark});
    // Passing false keeps the zigzag open; a closed outline would join the last point to the
    // first.
    fill(c, Stroke(smooth({{cx - 4, cy + 14}, {cx + 6, cy + 20}, {cx - 2, cy + 24}, {cx + 6, cy + 30}, {cx - 4, cy + 34}}, 1, false), 3.f), Solid{dark});
    fill(c, Polygon(heartPoints(cx + 34, cy + 22, 26)), Solid{feature});
  } else if (s == "wink") {
    fill(c, Ellipse{cx - 19, cy - 10, 6, 7.5f}, Solid{dark});
    fill(c, Stroke(arc(cx + 19, cy - 6, 9, 6, 200, 340, 10), 3.2f), Solid{feature});
    smile(22);
    // Drawn after the smile so the tongue covers part of the mouth line.
    fill(c, Ellipse{cx + 10, cy + 32, 7, 6}, Solid{rgb(0xE0566A)});
  } else if (s == "laugh") {
    // Multiplying by side mirrors the chevron, so both eyes point toward the nose.
    for (float side : {-1.f, 1.f}) fill(c, Stroke({{cx + side * 26, cy - 16}, {cx + side * 14, cy - 10}, {cx + side * 26, cy - 4}}, 3.f), Solid{dark});
    Polygon mouth(smooth({{cx - 28, cy + 6}, {cx + 28, cy + 6}, {cx + 20, cy + 34}, {cx, cy + 42}, {cx - 20, cy + 34}}, 2));
    fill(c, mouth, Solid{dark});
    fill(c, Ellipse{cx, cy + 33, 13, 7}, Solid{rgb(0xE0566A)});
    for (float side : {-1.f, 1.f})
      fill(c, Polygon(smooth({{cx + side * 36, cy - 4}, {cx + side * 44, cy + 14}, {cx + side * 36, cy + 20}, {cx + side * 30, cy + 12}}, 2)), Solid{feature});
  } else if (s == "cool") {
    Polygon visor(smooth({{cx - 42, cy - 20}, {cx + 42, cy - 20}, {cx + 40, cy - 6}, {cx + 22, cy + 2}, {cx, cy - 6}, {cx - 22, cy + 2}, {cx - 40, cy - 6}}, 2));
    fill(c, visor, Solid{feature});
    // The glint must follow the visor, which would otherwise hide it.
    fill(c, Capsule{cx - 30, cy - 14, cx - 22, cy - 16, 2}, Solid{withAlpha(rgb(0xFFFFFF), 0.7f)});
    fill(c, Stroke(arc(cx + 4, cy + 14, 20, 14, 20, 140, 12), 3.5f), Solid{dark});
  } else if (s == "heart-eyes") {
    for (float side : {-1.f, 1.f}) fill(c, Polygon(heartPoints(cx + side * 20, cy - 10, 26)), Solid{feature});
    smile(24);
  } else if (s == "star-struck") {
    for (float side : {-1.f, 1.f}) fill(c, Polygon(starPoints(cx + side * 20, cy - 10, 15, 6.5f, 5)), Solid{feature});
    Polygon mouth(smooth({{cx - 22, cy + 10}, {cx + 22, cy + 10}, {cx + 14, cy + 30}, {cx - 14, cy + 30}}, 2));
    fill(c, mouth, Solid{dark});
  } else {
    dotEyes();
    smile(22);
  }
  return c.take();
}

}  // namespace art
