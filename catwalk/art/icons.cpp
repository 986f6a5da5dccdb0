// Drawing runs per pixel; keep it optimised in debug builds too, or loading a level takes seconds.
#pragma GCC optimize("O2")
#include "catwalk/art/icons.hpp"

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "catwalk/art/anatomy.hpp"

namespace art {

namespace {

using DrawFn = std::function<void(Canvas&)>;

// The card spans 4 to 252 on both axes, and its straight edges run from 48 to 208 between the
// rounded corners. cardCoverage derives its bands from the same two values, so its shortcut stays
// in step with the shape.
constexpr float kCardInset = 4.f, kCardCorner = 44.f;

const RoundRect& card() {
  static const RoundRect r{kCardInset, kCardInset, float(kIconSize) - kCardInset, float(kIconSize) - kCardInset, kCardCorner};
  return r;
}

// Coverage of the card at a pixel; the straight middle bands need no distance.
float cardCoverage(int x, int y) {
  const float lo = kCardInset + kCardCorner, hi = float(kIconSize) - kCardInset - kCardCorner;
  // Measures at the pixel's centre, so pixel 4 is tested at 4.5, half a unit inside the card's
  // edge.
  const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
  // The two bands form a cross between the corners. They stop one unit short of the card's edge,
  // at 5 and 251, which leaves the edge pixels and the corners to the distance below.
  if ((fx > lo && fx < hi && fy > kCardInset + 1 && fy < float(kIconSize) - kCardInset - 1) ||
      (fy > lo && fy < hi && fx > kCardInset + 1 && fx < float(kIconSize) - kCardInset - 1))
    return 1.f;
  // The distance is negative inside, so this is a ramp one pixel wide: -0.5 gives 1, 0 gives 0.5
  // and 0.5 gives 0. On a straight side pixel 3 gets 0 and pixel 4 gets 1, so partial values arise
  // at the corners.
  return std::clamp(0.5f - card().sdf(fx, fy), 0.f, 1.f);
}

// The card with its glow; the same for every icon of a backdrop colour, so it is kept.
const eng::PixelImage& backdropCard(eng::Color32 backdrop) {
  static std::mutex mutex;
  // Entries are never erased or changed, and a std::map keeps its elements in place when others
  // are added. The returned reference therefore stays valid after the lock is released.
  static std::map<std::uint32_t, eng::PixelImage> cache;
  const std::uint32_t key = pack(rgba(backdrop));
  // Held while a missing card is drawn as well, so two threads asking for the same new colour draw
  // it once and the second finds it in the map.
  std::lock_guard lock(mutex);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  constexpr float size = float(kIconSize);
  const Rgba back = rgba(backdrop);
  Canvas out(kIconSize, kIconSize);
  fill(out, card(), VGradient{0, size, shade(back, 0.55f), back});
  // The glow has a radius of about 92 pixels and its alpha falls from 0.75 to 0 at the rim, so the
  // circle leaves no visible edge on the gradient.
  fill(out, Circle{size / 2, size / 2, size * 0.36f},
       RadialGradient{size / 2, size / 2, size * 0.36f, withAlpha(rgb(0xFFFFFF), 0.75f), withAlpha(rgb(0xFFFFFF), 0.f)});
  return cache.emplace(key, out.take()).first->second;
}

// Draws model-space content framed to `region` on a rounded backdrop, with a soft shadow.
eng::PixelImage closeUp(const DrawFn& draw, Box region, eng::Color32 backdrop) {
  constexpr float size = float(kIconSize), pad = 26.f;
  Canvas out(kIconSize, kIconSize);
  out.draw(backdropCard(backdrop));
  // An empty region gives the bare card. The test must come before the scale, which divides by
  // both sides of the region.
  if (region.width() <= 0 || region.height() <= 0) return out.take();
  // Taking the smaller ratio fits both sides into the 204 pixels left between the pads. The hat
  // region of 156 by 150 gives 1.31 from its width and 1.36 from its height, so 1.31 is used.
  float scale = std::min((size - 2 * pad) / region.width(), (size - 2 * pad) / region.height());
  // Caps the enlargement of tiny pieces. It takes effect when the region's longer side is under
  // about 45 units (204 / 4.5).
  scale = std::min(scale, 4.5f);
  // Puts the region's centre at pixel 128, 128. For the hat region, centred on 128, 75 at a scale
  // of 1.31, the offset is about -39, 30.
  const eng::Vec2 offset{size / 2 - (region.x0 + region.x1) / 2 * scale, size / 2 - (region.y0 + region.y1) / 2 * scale};
  // The piece gets a transparent layer of its own because the loop below needs its alpha by
  // itself, both to cast the shadow and to clip it to the card.
  Canvas layerCanvas(kIconSize, kIconSize, scale, offset);
  draw(layerCanvas);
  const eng::PixelImage& piece = layerCanvas.image();
  const Rgba shadow = withAlpha(shade(rgba(backdrop), -0.5f), 0.22f);
  constexpr int kShadow = 4;
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      const std::uint32_t px = piece.at(x, y);
      // The low byte of a packed pixel is its alpha. Reading four pixels up and to the left throws
      // the shadow down and to the right; the first four rows and columns have no such source
      // pixel and get none.
      const float shadowA = x >= kShadow && y >= kShadow ? float(piece.at(x - kShadow, y - kShadow) & 0xFF) / 255.f : 0.f;
      if ((px & 0xFF) == 0 && shadowA <= 0.f) continue;
      // Content may run past the region, as the mannequin can, so shadow and piece are both scaled
      // by the card's coverage and end at its rounded corners.
      const float m = cardCoverage(x, y);
      if (m <= 0.f) continue;
      // The shadow goes down before the piece's own pixel, so an opaque piece hides the shadow
      // that falls under it.
      if (shadowA > 0.f) out.blend(x, y, shadow, shadowA * m);
      if (px & 0xFF) out.blend(x, y, unpack(px), m);
    }
  return out.take();
}

// Model-space areas that give small items some context, such as the head around glasses. Other
// kinds return an empty box, which itemIcon recognises by its width and ignores.
Box mannequinRegion(int kind) {
  switch (kind) {
    case clothing::hair: return {70, 30, 186, 178};
    case clothing::glasses: return {84, 72, 172, 134};
    case clothing::necklaces: return {98, 132, 158, 212};
    case clothing::shoes: return {96, 452, 160, 508};
    default: return {};
  }
}

eng::PixelImage badgeCanvasImage(const std::function<void(Canvas&)>& draw) {
  Canvas c(kBadgeSize, kBadgeSize);
  draw(c);
  return c.take();
}

}  // namespace

// The match is exact and case-sensitive. An unknown theme gets the final colour, which equals the
// default backdrop argument in icons.hpp, so the two should change together.
eng::Color32 themeBackdrop(std::string_view theme) {
  struct Entry {
    std::string_view theme;
    eng::Color32 colour;
  };
  static constexpr Entry entries[] = {
      {"beach", {214, 240, 250, 255}},  {"date", {255, 226, 234, 255}},   {"eighties", {240, 222, 255, 255}},
      {"formal", {230, 232, 240, 255}}, {"gala", {248, 236, 212, 255}},   {"night club", {222, 214, 250, 255}},
      {"sport", {214, 246, 226, 255}},
  };
  for (const auto& e : entries)
    if (e.theme == theme) return e.colour;
  return {238, 226, 255, 255};
}

eng::PixelImage itemIcon(int kind, const ItemLook& look, eng::Color32 backdrop) {
  Box region = itemExtent(kind, look);
  const Box context = mannequinRegion(kind);
  // The union keeps the whole head or foot area in view even if the item is tiny. If the item drew
  // nothing, the context alone is framed; if both are empty, closeUp returns the bare card.
  if (context.width() > 0) region = region.width() > 0 ? region.joined(context) : context;
  if (kind == clothing::hair) region = region.joined({region.x0, region.y0, region.x1, 178});
  // Two gloves sit a body apart; one fills the picture better.
  if (kind == clothing::gloves) region = {std::max(region.x0, 40.f), std::max(region.y0, 200.f), 100.f, std::max(region.y1, 326.f)};
  // Capturing by reference is fine here because closeUp runs the lambda before it returns.
  return closeUp(
      [&](Canvas& c) {
        drawMannequin(c, kind);
        drawItem(c, kind, look);
      },
      region, backdrop);
}

// Uses a fixed region because drawItem has no case for hats, so itemExtent can't measure one. The
// hair kind is passed to get the dummy's head.
eng::PixelImage hatIcon(const ItemLook& look, eng::Color32 backdrop) {
  return closeUp(
      [&](Canvas& c) {
        drawMannequin(c, clothing::hair);
        drawHat(c, look);
      },
      {50, 0, 206, 150}, backdrop);
}

eng::PixelImage skinIcon(const SkinLook& skin, eng::Color32 backdrop) {
  return closeUp(
      [&](Canvas& c) {
        drawBody(c, skin);
        // The skin's hair goes through the ordinary hair drawing, over the body as in the layer
        // order. Main, second and accent colours are the same, so ties and pins take the hair's
        // colour.
        ItemLook hair{"Own hair", skin.hairStyle, skin.hair, skin.hair, "plain", skin.hair};
        drawItem(c, clothing::hair, hair);
      },
      {56, 30, 200, 250}, backdrop);
}

eng::PixelImage kindIcon(int kind) {
  // Both tables are indexed by the kind code, in the order styleNames uses. A new kind needs an
  // entry in each, since an omitted one would be zero, which for the style name is a null pointer.
  static const std::array<std::uint32_t, clothing::kindCount> badge = {0xFF6B8B, 0x4FA3F7, 0xB36BF2, 0xF29A3A,
                                                                       0x3FBF8F, 0x5B6CF0, 0xF2C230, 0xE0568C};
  static const std::array<const char*, clothing::kindCount> canonical = {"tee",   "sneaker", "midi",  "ponytail",
                                                                         "jeans", "round",   "pendant", "mitten"};
  return badgeCanvasImage([&](Canvas& c) {
    const Rgba col = clothing::validKind(kind) ? rgb(badge[std::size_t(kind)]) : rgb(0x9A9AB0);
    const float s = float(kBadgeSize);
    fill(c, Circle{s / 2, s / 2, s / 2 - 2}, Solid{shade(col, -0.35f)});
    // The face is smaller than the rim and 1.5 higher, so the rim shows 2.5 pixels at the top and
    // 5.5 at the bottom, like a raised button.
    fill(c, Circle{s / 2, s / 2 - 1.5f, s / 2 - 6}, RadialGradient{s / 2 - 14, s / 2 - 20, s * 0.55f, shade(col, 0.35f), col});
    // Leaves an unknown kind as a plain grey badge and must stay ahead of the lookup in canonical,
    // which would otherwise be read out of range.
    if (!clothing::validKind(kind)) return;
    // Drawn in white so that brightness alone separates fabric from outline when the piece is
    // flattened below.
    ItemLook look{"", canonical[std::size_t(kind)], {255, 255, 255, 255}, {255, 255, 255, 255}, "plain", {255, 255, 255, 255}};
    Box region = itemExtent(kind, look);
    const float inner = s * 0.56f;
    const float scale = std::min(inner / region.width(), inner / region.height());
    const eng::Vec2 off{s / 2 - (region.x0 + region.x1) / 2 * scale, s / 2 - (region.y0 + region.y1) / 2 * scale};
    Canvas piece(kBadgeSize, kBadgeSize, scale, off);
    drawItem(piece, kind, look);
    // Flatten the piece to a white glyph so the badge reads at a glance.
    eng::PixelImage img = piece.take();
    // Luminance of 0.3 or less becomes the dark badge tone and 0.925 or more becomes white, with a
    // blend between. Each pixel keeps its alpha, so the soft edges survive.
    for (auto& px : img.rgba) {
      const Rgba p = unpack(px);
      const float l = luminance(p);
      const Rgba glyph = mix(shade(col, -0.45f), rgb(0xFFFFFF), std::clamp((l - 0.3f) * 1.6f, 0.f, 1.f));
      px = pack(withAlpha(glyph, p.a));
    }
    c.draw(img);
  });
}

eng::PixelImage emojiFace(int value) {
  // Out-of-range ratings take the nearest face: 0 is drawn as 1 and 15 as 10.
  value = std::clamp(value, 1, 10);
  // Six looks: 1-2 crying, 3-4 sad, 5 unsure, 6-7 smiling, 8 grinning, 9-10 delighted.
  const int look = value <= 2 ? 0 : value <= 4 ? 1 : value == 5 ? 2 : value <= 7 ? 3 : value == 8 ? 4 : 5;
  return badgeCanvasImage([&](Canvas& c) {
    const float s = float(kBadgeSize), cx = s / 2, cy = s / 2;
    const Rgba face = look == 0 ? rgb(0xF7D774) : rgb(0xFFD54A), dark = rgb(0x5A3212), edge = rgb(0xE0962A);
    fill(c, Circle{cx, cy, 58}, Solid{edge});
    fill(c, Circle{cx, cy - 1, 55}, RadialGradient{cx - 16, cy - 22, 80, rgb(0xFFF1A0), face});
    auto eyes = [&](float dy, float r) {
      for (float side : {-1.f, 1.f}) fill(c, Ellipse{cx + side * 19, cy - 10 + dy, r * 0.8f, r}, Solid{dark});
    };
    switch (look) {
      case 0:  // crying
        for (float side : {-1.f, 1.f}) {
          // With y running down, the inner end at -24 is higher than the outer end at -18, which
          // gives the brows their worried slant.
          fill(c, Stroke({{cx + side * 10, cy - 24}, {cx + side * 26, cy - 18}}, 2.5f), Solid{dark});
          fill(c, Stroke(arc(cx + side * 19, cy - 6, 8, 6, 200, 340, 10), 2.6f), Solid{dark});
          fill(c, Polygon(smooth({{cx + side * 22, cy - 2}, {cx + side * 30, cy + 22}, {cx + side * 22, cy + 30},
                                  {cx + side * 15, cy + 22}}, 2)),
               Solid{rgb(0x5EC8FF)});
        }
        fill(c, Ellipse{cx, cy + 28, 16, 10}, Solid{dark});
        fill(c, Ellipse{cx, cy + 33, 9, 4}, Solid{rgb(0xE0566A)});
        break;
      case 1:  // sad
        for (float side : {-1.f, 1.f}) fill(c, Stroke({{cx + side * 10, cy - 26}, {cx + side * 28, cy - 20}}, 2.5f), Solid{dark});
        eyes(0, 7);
        // Angles from 205 to 335 trace the upper part of the ellipse because y runs down, so the
        // mouth bends into a frown. The smile uses 25 to 155, the lower part.
        fill(c, Stroke(arc(cx, cy + 38, 20, 14, 205, 335, 12), 3.5f), Solid{dark});
        break;
      case 2:  // unsure
        eyes(0, 7);
        fill(c, Stroke({{cx - 16, cy + 24}, {cx + 16, cy + 20}}, 3.5f), Solid{dark});
        break;
      case 3:  // smiling
        eyes(0, 7.5f);
        fill(c, Stroke(arc(cx, cy + 12, 22, 16, 25, 155, 14), 3.5f), Solid{dark});
        for (float side : {-1.f, 1.f}) fill(c, Ellipse{cx + side * 32, cy + 10, 8, 5}, Solid{withAlpha(rgb(0xFF7A8A), 0.45f)});
        break;
      case 4: {  // grinning
        for (float side : {-1.f, 1.f}) fill(c, Stroke(arc(cx + side * 19, cy - 6, 9, 8, 200, 340, 10), 3.2f), Solid{dark});
        Polygon mouth(smooth({{cx - 26, cy + 8}, {cx + 26, cy + 8}, {cx + 18, cy + 32}, {cx, cy + 38}, {cx - 18, cy + 32}}, 2));
        fill(c, mouth, Solid{dark});
        fill(c, Ellipse{cx, cy + 30, 12, 6}, Solid{rgb(0xE0566A)});
        fill(c, RoundRect{cx - 20, cy + 9, cx + 20, cy + 15, 2}, Solid{rgb(0xFFFFFF)});
        for (float side : {-1.f, 1.f}) fill(c, Ellipse{cx + side * 33, cy + 10, 8, 5}, Solid{withAlpha(rgb(0xFF7A8A), 0.5f)});
        break;
      }
      default: {  // delighted: heart eyes, open smile
        for (float side : {-1.f, 1.f}) fill(c, Polygon(heartPoints(cx + side * 20, cy - 10, 24)), Solid{rgb(0xF0284A)});
        Polygon mouth(smooth({{cx - 28, cy + 6}, {cx + 28, cy + 6}, {cx + 20, cy + 34}, {cx, cy + 42}, {cx - 20, cy + 34}}, 2));
        fill(c, mouth, Solid{dark});
        fill(c, Ellipse{cx, cy + 33, 13, 7}, Solid{rgb(0xE0566A)});
        fill(c, RoundRect{cx - 22, cy + 7, cx + 22, cy + 14, 2}, Solid{rgb(0xFFFFFF)});
        // The sparkles are what tells 10 from 9. They lie outside the face's disc, about 67 from
        // its centre against a radius of 58, but still inside the canvas.
        if (value == 10)
          for (float side : {-1.f, 1.f})
            fill(c, Polygon(starPoints(cx + side * 50, cy - 44, 9, 3.5f, 4, 0)), Solid{rgb(0xFFFFFF)});
        break;
      }
    }
  });
}

void drawNumber(Canvas& c, std::string_view digits, float x, float y, float w, float h, float t, Rgba colour) {
  // signFace repeats this 0.28 to centre its text, so both must change together.
  const float gap = w * 0.28f;
  for (char ch : digits) {
    // Any character that isn't a digit leaves a blank cell of full width.
    if (ch < '0' || ch > '9') {
      x += w + gap;
      continue;
    }
    // P and A let each digit be written in a unit box, with 0, 0 at the top left and 1, 1 at the
    // bottom right.
    auto P = [&](float u, float v) { return eng::Vec2{x + u * w, y + v * h}; };
    auto A = [&](float u, float v, float ru, float rv, float a0, float a1) {
      auto pts = arc(x + u * w, y + v * h, ru * w, rv * h, a0, a1, 20);
      return pts;
    };
    std::vector<std::vector<eng::Vec2>> strokes;
    switch (ch - '0') {
      case 0: strokes.push_back(A(0.5f, 0.5f, 0.5f, 0.5f, 0, 360)); break;
      case 1: strokes.push_back({P(0.2f, 0.22f), P(0.6f, 0), P(0.6f, 1)}); break;
      case 2: {
        // Angles past 360 carry the arc on round: from the left over the top to 20 degrees beyond
        // the right side. The two points added next draw the slant and the foot in the same
        // stroke.
        auto s = A(0.5f, 0.27f, 0.46f, 0.27f, 195, 380);
        s.push_back(P(0.0f, 1));
        s.push_back(P(1, 1));
        strokes.push_back(s);
        break;
      }
      case 3:
        strokes.push_back(A(0.48f, 0.25f, 0.44f, 0.25f, 200, 450));
        strokes.push_back(A(0.48f, 0.73f, 0.5f, 0.27f, 270, 520));
        break;
      case 4: strokes.push_back({P(0.75f, 1), P(0.75f, 0), P(0, 0.68f), P(1, 0.68f)}); break;
      case 5: {
        std::vector<eng::Vec2> s{P(0.92f, 0), P(0.12f, 0), P(0.06f, 0.46f)};
        auto b = A(0.48f, 0.68f, 0.48f, 0.32f, 230, 500);
        s.insert(s.end(), b.begin(), b.end());
        strokes.push_back(s);
        break;
      }
      case 6: {
        strokes.push_back(A(0.5f, 0.7f, 0.48f, 0.3f, 0, 360));
        // The tail ends at 0.02, 0.7, the loop's leftmost point, so the strokes join. The 9 starts
        // its tail at 0.98, 0.3 for the same reason.
        strokes.push_back({P(0.9f, 0.08f), P(0.55f, 0), P(0.2f, 0.12f), P(0.03f, 0.45f), P(0.02f, 0.7f)});
        break;
      }
      case 7: strokes.push_back({P(0, 0), P(1, 0), P(0.35f, 1)}); break;
      case 8:
        strokes.push_back(A(0.5f, 0.25f, 0.4f, 0.25f, 0, 360));
        strokes.push_back(A(0.5f, 0.74f, 0.5f, 0.26f, 0, 360));
        break;
      case 9:
        strokes.push_back(A(0.5f, 0.3f, 0.48f, 0.3f, 0, 360));
        strokes.push_back({P(0.98f, 0.3f), P(0.97f, 0.55f), P(0.8f, 0.88f), P(0.45f, 1), P(0.1f, 0.92f)});
        break;
      default: break;
    }
    for (auto& s : strokes) fill(c, Stroke(s, t), Solid{colour});
    x += w + gap;
  }
}

eng::PixelImage signFace(int value) {
  value = std::clamp(value, 0, 10);
  Canvas c(kSignWidth, kSignHeight);
  // From red for a poor mark through orange to green and gold for the best.
  static const std::array<std::uint32_t, 11> tones = {0xE53950, 0xE84A45, 0xEE6A3A, 0xF28A32, 0xF5A623, 0xF2C12E,
                                                      0xC9CF32, 0x8CCB3C, 0x4CC159, 0x2DB6A0, 0xF2B01E};
  const Rgba tone = rgb(tones[std::size_t(value)]);
  // The handle is drawn before the board, which reaches down to 116 and hides the handle's top end
  // at 104.
  fillOutlined(c, RoundRect{58, 104, 70, 158, 4}, VGradient{104, 158, rgb(0xC98A4A), rgb(0x8A5A2E)}, rgb(0x5A3A1E), 1.5f);
  fill(c, RoundRect{4, 4, 124, 116, 20}, Solid{shade(tone, -0.35f)});
  fill(c, RoundRect{8, 7, 120, 111, 17}, VGradient{7, 111, shade(tone, 0.2f), tone});
  fill(c, RoundRect{16, 15, 112, 103, 12}, Solid{rgb(0xFFFFFF)});
  const std::string text = std::to_string(value);
  const float w = text.size() > 1 ? 30.f : 40.f, h = 64.f, t = 6.f;
  // Digits plus the gaps between them. "10" takes 2 * 30 + 8.4 = 68.4 and starts at 29.8; a single
  // digit takes 40 and starts at 44. Both are centred on 64.
  const float total = float(text.size()) * w + float(text.size() - 1) * w * 0.28f;
  drawNumber(c, text, 64 - total / 2, 27, w, h, t, shade(tone, -0.3f));
  if (value == 10)
    for (float side : {-1.f, 1.f}) fill(c, Polygon(starPoints(64 + side * 42, 22, 7, 3, 5)), Solid{rgb(0xFFD21E)});
  return c.take();
}

eng::PixelImage heartIcon() {
  return badgeCanvasImage([](Canvas& c) {
    Polygon h(heartPoints(64, 66, 116));
    fillOutlined(c, h, RadialGradient{46, 40, 90, rgb(0xFF8AA0), rgb(0xE8193C)}, rgb(0x9A0A24), 3.f);
    fill(c, Ellipse{40, 40, 12, 8}, Solid{withAlpha(rgb(0xFFFFFF), 0.7f)});
  });
}

eng::PixelImage coinIcon() {
  return badgeCanvasImage([](Canvas& c) {
    fill(c, Circle{64, 64, 60}, Solid{rgb(0xB8780A)});
    fill(c, Circle{64, 62, 57}, RadialGradient{48, 40, 90, rgb(0xFFF0A0), rgb(0xF5B820)});
    fill(c, Stroke(arc(64, 62, 44, 44, 0, 360, 48), 3.f), Solid{rgb(0xD08F10)});
    // A darker, slightly larger star two pixels below the bright one makes the emblem look raised.
    fill(c, Polygon(starPoints(64, 64, 28, 12, 5)), Solid{rgb(0xD08F10)});
    fill(c, Polygon(starPoints(64, 62, 26, 11, 5)), Solid{rgb(0xFFE066)});
  });
}

eng::PixelImage starIcon() {
  return badgeCanvasImage([](Canvas& c) {
    Polygon s(smooth(starPoints(64, 68, 60, 27, 5), 1));
    fillOutlined(c, s, RadialGradient{50, 44, 90, rgb(0xFFF6A0), rgb(0xFFB81E)}, rgb(0xB06A00), 3.f);
    fill(c, Ellipse{50, 46, 9, 6}, Solid{withAlpha(rgb(0xFFFFFF), 0.75f)});
  });
}

}  // namespace art
