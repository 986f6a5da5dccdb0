// Drawing runs per pixel; keep it optimised in debug builds too, or loading a level takes seconds.
#pragma GCC optimize("O2")
// The model's body, face, base pieces, hats and the dressed composite.
#include <array>

#include "catwalk/art/anatomy.hpp"
#include "catwalk/art/model.hpp"

namespace art {

using namespace anatomy;

// Paints the model and what it wears as separate pictures that stack. Each picture is a full
// kModelWidth by kModelHeight canvas drawn against the same anatomy coordinates, so pieces line up
// with no offsets. Shapes are painted back to front, which makes the order of the fill calls part
// of the drawing. skinBody, basePiece, modelPiece and hatPiece each return one such picture;
// dressedModel collects those an outfit needs, sorts them by layer and paints them onto one
// canvas.
int layerOfKind(int kind) {
  // Indexed by kind, so the entries must stay in the order of the clothing kinds. A new kind needs
  // its entry here: a list that is too short still compiles and leaves 0 at the end.
  static constexpr std::array<int, clothing::kindCount> layers = {layer::tshirt,  layer::shoes,    layer::skirt,
                                                                  layer::hair,    layer::bottom,   layer::glasses,
                                                                  layer::necklace, layer::gloves};
  return clothing::validKind(kind) ? layers[std::size_t(kind)] : layer::body;
}

const std::vector<SkinLook>& defaultSkins() {
  static const std::vector<SkinLook> skins = [] {
    auto look = [](const char* name, const char* style, std::uint32_t a, std::uint32_t b, const char* pattern,
                   std::uint32_t c) {
      // Splits 0xRRGGBB into opaque bytes, the casts dropping the higher bits: 0xF2C4A2 shifted by
      // 8 is 0xF2C4, cut to 0xC4, so the colour is 242, 196, 162.
      auto c32 = [](std::uint32_t h) {
        return eng::Color32{std::uint8_t(h >> 16), std::uint8_t(h >> 8), std::uint8_t(h), 255};
      };
      return ItemLook{name, style, c32(a), c32(b), pattern, c32(c)};
    };
    auto c32 = [](std::uint32_t h) {
      return eng::Color32{std::uint8_t(h >> 16), std::uint8_t(h >> 8), std::uint8_t(h), 255};
    };
    std::vector<SkinLook> v;
    v.push_back({"Mia", c32(0xF2C4A2), c32(0x5A3A28), c32(0xD8606E), c32(0x4A2E1E), "long",
                 look("Blue leotard", "leotard", 0x6F8FEF, 0xFFFFFF, "plain", 0xFFD740), c32(0xFAFAFA), c32(0x5A6EC8)});
    v.push_back({"Zoe", c32(0xE0A878), c32(0x2E6B3A), c32(0xC8505E), c32(0xE8C060), "ponytail",
                 look("Mint leotard", "leotard", 0x5FD3B0, 0xFFFFFF, "stripes", 0xFFFFFF), c32(0xFFF4E0), c32(0x2E8C7A)});
    v.push_back({"Ava", c32(0xB97850), c32(0x3A2418), c32(0xB0404E), c32(0x1E1410), "curly",
                 look("Coral leotard", "leotard", 0xFF7A6A, 0xFFE0D0, "dots", 0xFFFFFF), c32(0xFFFFFF), c32(0x7A3A8C)});
    v.push_back({"Luna", c32(0x8A5434), c32(0x24160E), c32(0x9C3646), c32(0x140C08), "afro",
                 look("Gold leotard", "leotard", 0xF2B53A, 0xFFF0B0, "sparkles", 0xFFFFFF), c32(0xF8F0FF), c32(0x3A3A6A)});
    v.push_back({"Ivy", c32(0xF8D8C4), c32(0x3A78B8), c32(0xE87888), c32(0xC24A2A), "bob",
                 look("Lilac leotard", "leotard", 0xB58CF0, 0xFFFFFF, "hearts", 0xFFB0D0), c32(0xFFFFFF), c32(0x8C5AC8)});
    v.push_back({"Nia", c32(0x6A3C24), c32(0x1E120A), c32(0x8C2C3C), c32(0x0E0806), "braids",
                 look("Rose leotard", "leotard", 0xF06EA8, 0xFFD0E4, "flowers", 0xFFFFFF), c32(0xFFF0F6), c32(0x222233)});
    v.push_back({"Kim", c32(0xF0CCA0), c32(0x1E1410), c32(0xD06A78), c32(0x101018), "bun",
                 look("Star leotard", "leotard", 0x27304A, 0x4A5A8A, "sparkles", 0xFFE070), c32(0xE8ECFF), c32(0x27304A)});
    v.push_back({"Sky", c32(0xD49A6A), c32(0x4A8A3A), c32(0xC04858), c32(0xF4F0F8), "pixie",
                 look("Check leotard", "leotard", 0xF4F4F4, 0xE04848, "check", 0xE04848), c32(0xFFFFFF), c32(0xE04848)});
    return v;
  }();
  return skins;
}

namespace {

Rgba skinInk(Rgba skin) { return mix(shade(skin, -0.5f), rgb(0x4a2420), 0.3f); }

// Only the left half is listed, from the neck down to the crotch; mirrored adds the right one
// about axis. The first and last points lie on x = 128, so the halves meet without a gap.
Polygon torso() {
  return Polygon(smooth(mirrored({{128, 156}, {114, 157}, {98, 162}, {88, 168}, {84, 178}, {90, 191}, {97, 202},
                                  {103, 244}, {99, 262}, {92, 290}, {93, 312}, {128, 324}},
                                 axis),
                        1));
}

// One leg, the left, despite the name; drawBody mirrors its points for the other. legHalf holds
// one half width per point of legPath, so the two lists must keep the same length.
Polygon legs() {
  auto left = ribbon(legPath(), legHalf());
  return Polygon(smooth(left, 1));
}

void drawFace(Canvas& c, const SkinLook& s) {
  const Rgba skin = rgba(s.skin), eye = rgba(s.eyes), lips = rgba(s.lips);
  const Rgba dark = rgb(0x2a1a22);
  // side is -1 for the left and 1 for the right, which puts ex at 112 and 144. Offsets multiplied
  // by side are mirrored; the highlight's 2.3 is not, so both eyes catch the light on the same
  // side.
  for (float side : {-1.f, 1.f}) {
    const float ex = axis + side * eyeDx;
    fill(c, Ellipse{ex + side * 14.f, 117, 7.5f, 4.5f}, Solid{withAlpha(rgb(0xFF6E8A), 0.30f)});
    // A larger ellipse under the white: the 1.2 left showing around it is the eye's outline.
    fill(c, grow(Ellipse{ex, eyeY, 8.5f, 9.5f}, 1.2f), Solid{skinInk(skin)});
    fill(c, Ellipse{ex, eyeY, 8.5f, 9.5f}, Solid{rgb(0xFFFFFF)});
    fill(c, Circle{ex, eyeY + 1.5f, 6.2f}, RadialGradient{ex, eyeY + 3.f, 6.2f, shade(eye, 0.25f), shade(eye, -0.25f)});
    fill(c, Circle{ex, eyeY + 1.5f, 3.f}, Solid{dark});
    fill(c, Circle{ex + 2.3f, eyeY - 1.5f, 1.9f}, Solid{rgb(0xFFFFFF)});
    // Upper lashes with a flick at the outer corner.
    auto lash = arc(ex, eyeY + 1.f, 9.5f, 10.5f, 200.f, 340.f, 10);
    // The arc runs from left to right and the stroke joins points in order, so the flick goes in
    // front for the left eye and at the end for the right. At the wrong end it would draw a line
    // across the eye.
    if (side < 0) lash.insert(lash.begin(), {ex - 12.f, eyeY - 5.5f});
    else lash.push_back({ex + 12.f, eyeY - 5.5f});
    fill(c, Stroke(lash, 1.7f), Solid{dark});
    // Brows.
    std::vector<eng::Vec2> brow{{ex - side * 9.f, 86.5f}, {ex, 83.5f}, {ex + side * 9.f, 85.5f}};
    fill(c, Stroke(brow, 1.7f), Solid{mix(rgba(s.hair), dark, 0.4f)});
  }
  fill(c, Stroke({{128.5f, 109}, {126.5f, 116}, {129.5f, 117.5f}}, 1.1f), Solid{withAlpha(skinInk(skin), 0.55f)});
  // Lips: a soft smile.
  Polygon mouth(smooth({{119, 125}, {124, 123.5f}, {128, 124.5f}, {132, 123.5f}, {137, 125}, {132, 130}, {124, 130}}, 2));
  fill(c, mouth, Fabric{lips, lips, lips, Pattern::plain, 14.f, 1.5f, {}});
  fill(c, Stroke({{120, 125.5f}, {128, 127}, {136, 125.5f}}, 0.8f), Solid{shade(lips, -0.4f)});
  fill(c, Ellipse{126, 128.2f, 2.5f, 0.9f}, Solid{withAlpha(rgb(0xFFFFFF), 0.5f)});
}

// fx is 112 on the left and 144 on the right, and the offsets around it are symmetrical, so one
// list serves both feet. It starts at y 468, just above the ankle at 470, to overlap the leg.
std::vector<eng::Vec2> footOutline(float side) {
  const float fx = axis + side * (axis - footX);
  return smooth({{fx - 8, 468}, {fx + 8, 468}, {fx + 11, 486}, {fx + 10, 500}, {fx + 4, kSoleY}, {fx - 4, kSoleY},
                 {fx - 10, 500}, {fx - 11, 486}},
                2);
}

}  // namespace

void drawBody(Canvas& c, const SkinLook& s) {
  const Rgba skin = rgba(s.skin), line = skinInk(skin);
  const Fabric flesh{skin, skin, skin, Pattern::plain, 14.f, 6.f, {}};
  // The parts go into one Blob and are outlined in a single call; outlined one by one, they would
  // show a line at each joint. They also overlap: the neck reaches down to 168 while the torso
  // begins at 156.
  Blob body;
  body.add(torso()).add(legs()).add(Polygon(mirror(legs().points)));
  body.add(RoundRect{axis - neckHalf, neckTop, axis + neckHalf, neckBottom + 4, 6});
  for (float side : {-1.f, 1.f}) {
    auto arm = side < 0 ? armPath() : mirror(armPath());
    body.add(Polygon(ribbon(arm, {armHalf + 1.5f, armHalf, armHalf - 1.5f})));
    const float hx = side < 0 ? handX : 2 * axis - handX;
    body.add(Ellipse{hx, handY, 8.f, 12.5f});
    body.add(Polygon(footOutline(side)));
  }
  fillOutlined(c, body, flesh, line, 2.f);
  // Head over the neck; ears under the head edge.
  for (float side : {-1.f, 1.f}) fillOutlined(c, Ellipse{axis + side * 39.f, 104, 6.5f, 9.5f}, flesh, line, 2.f);
  // Comes after the ears and the neck to cover their edges. It reaches down to 96 + 46 = 142, over
  // the neck's top at 128, and out to x 88, so only the outer part of an ear centred on 89 shows.
  fillOutlined(c, Ellipse{headX, headY, headRx, headRy}, flesh, line, 2.f);
  // Collarbones and knees, faintly.
  for (float side : {-1.f, 1.f}) {
    fill(c, Stroke({{axis + side * 6, 170}, {axis + side * 24, 167}}, 0.9f), Solid{withAlpha(line, 0.35f)});
    fill(c, Stroke({{axis + side * 13, 392}, {axis + side * 19, 394}}, 0.9f), Solid{withAlpha(line, 0.3f)});
  }
  drawFace(c, s);
  // The skin's own outfit.
  drawItem(c, -2, s.outfit);
}

// The skin outfit: a leotard drawn by drawItem with kind -2.
void drawLeotard(Canvas& c, const ItemLook& look) {
  // Shares the torso's waist points, (103, 244) and (99, 262), to fit the body there, and its
  // lowest point at 326 covers the torso's at 324. A change to torso has to be followed here.
  Polygon suit(smooth(mirrored({{128, 186}, {115, 178}, {109, 161}, {99, 164}, {95, 198}, {103, 244}, {99, 262},
                                {93, 290}, {119, 322}, {128, 326}},
                               axis),
                      1));
  auto f = fabricOf(look, suit.bounds(), 12.f);
  fillOutlined(c, suit, f, ink(f.base), 1.8f);
}

// An effect style is finished by drawHatEffect. The rest are matched by name, and a name that
// matches no branch, "cap" among them, is drawn as the cap, so an unknown style still gives a hat.
void drawHat(Canvas& c, const ItemLook& look) {
  if (drawHatEffect(c, look)) return;
  const Fabric f = fabricOf(look, {60, 0, 196, 80}, 10.f);
  const Rgba line = ink(f.base);
  const std::string& s = look.style;
  if (s == "crown" || s == "tiara") {
    const float h = s == "crown" ? 30.f : 18.f, y = s == "crown" ? 52.f : 58.f;
    std::vector<eng::Vec2> pts{{96, y}, {94, y - h}};
    const int spikes = s == "crown" ? 5 : 3;
    // Each round adds a peak and the dip after it. The crown's first spike spans 94 to 107.6 with
    // its peak at (100.8, 12). The tiara's middle peak is raised: 58 - 18 × 1.6 - 10 = 19.2
    // against 30 for its neighbours.
    for (int i = 0; i < spikes; ++i) {
      const float x0 = 94.f + 68.f * float(i) / float(spikes), x1 = 94.f + 68.f * float(i + 1) / float(spikes);
      pts.push_back({(x0 + x1) / 2, y - h * (s == "tiara" && i == 1 ? 1.6f : 1.f) - 10});
      pts.push_back({x1, y - h});
    }
    pts.push_back({160, y});
    fillOutlined(c, Polygon(pts), f, line);
    for (int i = 0; i < 3; ++i)
      fillOutlined(c, Circle{108.f + 20.f * float(i), y - 8, 4.5f}, Solid{f.accent}, line, 1.2f);
  } else if (s == "bow") {
    for (float side : {-1.f, 1.f})
      fillOutlined(c, Polygon(smooth({{150, 50}, {150 + side * 4 + 24, 30}, {150 + side * 4 + 28, 64}}, 1)), f, line);
    fillOutlined(c, Circle{152, 48, 7}, Solid{f.second}, line, 1.5f);
  } else if (s == "flower") {
    // Five petals 72° apart, 11 from the centre with a radius of 8.5. Their inner edges come
    // within 2.5 of the centre, and the disc of radius 7 painted last hides them.
    for (int i = 0; i < 5; ++i) {
      const float t = float(i) * 72.f * eng::kDeg2Rad;
      fillOutlined(c, Circle{152 + 11 * std::cos(t), 52 + 11 * std::sin(t), 8.5f}, f, line, 1.5f);
    }
    fill(c, Circle{152, 52, 7}, Solid{f.accent});
  } else if (s == "beanie") {
    fillOutlined(c, Ellipse{128, 60, 46, 36}, f, line);
    fillOutlined(c, RoundRect{80, 58, 176, 74, 7}, Solid{f.second}, line, 1.8f);
    fillOutlined(c, Circle{128, 22, 10}, Solid{f.accent}, line, 1.8f);
  } else if (s == "tophat") {
    fillOutlined(c, Ellipse{128, 54, 56, 8}, f, line);
    fillOutlined(c, RoundRect{98, 4, 158, 54, 5}, f, line);
    fill(c, RoundRect{98, 40, 158, 50, 0}, Solid{f.accent});
  } else if (s == "sunhat" || s == "cowboy") {
    fillOutlined(c, Ellipse{128, 56, s == "sunhat" ? 78.f : 66.f, 14}, f, line);
    fillOutlined(c, Ellipse{128, 40, 40, 24}, f, line);
    fill(c, RoundRect{90, 44, 166, 54, 4}, Solid{f.accent});
  } else if (s == "headphones") {
    fill(c, Stroke(arc(128, 88, 48, 52, 190, 350, 24), 5), Solid{f.base});
    for (float side : {-1.f, 1.f}) fillOutlined(c, RoundRect{128 + side * 46 - 9, 84, 128 + side * 46 + 9, 120, 7}, f, line);
  } else if (s == "bunny") {
    for (float side : {-1.f, 1.f}) {
      fillOutlined(c, Ellipse{128 + side * 22, 24, 11, 30}, f, line);
      fill(c, Ellipse{128 + side * 22, 26, 5, 22}, Solid{f.second});
    }
    fill(c, Stroke(arc(128, 84, 44, 44, 200, 340, 20), 3.5f), Solid{f.base});
  } else if (s == "beret") {
    fillOutlined(c, Ellipse{120, 50, 52, 20}, f, line);
    fill(c, Capsule{128, 30, 130, 24, 2.5f}, Solid{line});
  } else {  // cap
    fillOutlined(c, Ellipse{128, 58, 46, 30}, f, line);
    fillOutlined(c, Polygon(smooth({{84, 62}, {172, 62}, {186, 72}, {128, 76}, {78, 70}}, 1)), Solid{f.second}, line);
    fillOutlined(c, Circle{128, 29, 5}, Solid{f.accent}, line, 1.2f);
  }
}

// Each name but "cap" has its own comparison in drawHat; one misspelled here would come out as a
// cap.
const std::vector<std::string_view>& hatStyles() {
  static const std::vector<std::string_view> s = {"cap",    "crown",      "tiara", "bow",   "flower", "beanie",
                                                  "tophat", "sunhat",     "cowboy", "headphones", "bunny", "beret"};
  return s;
}

// Draws just the part of the body that the kind is worn on, in one neutral colour. Tops, bottoms
// and skirts match no branch and leave the canvas as it was.
void drawMannequin(Canvas& c, int kind) {
  const Rgba dummy = rgb(0xE9DDF2), line = rgb(0xC4B2D2);
  const Fabric f{dummy, dummy, dummy, Pattern::plain, 14.f, 5.f, {}};
  if (kind == clothing::hair || kind == clothing::glasses) {
    fillOutlined(c, RoundRect{axis - neckHalf, neckTop, axis + neckHalf, neckBottom + 6, 6}, f, line, 2.f);
    fillOutlined(c, Ellipse{headX, headY, headRx, headRy}, f, line, 2.f);
    if (kind == clothing::glasses) {
      for (float side : {-1.f, 1.f}) fill(c, Circle{axis + side * eyeDx, eyeY + 1, 4}, Solid{line});
      fill(c, Stroke({{121, 125}, {128, 127}, {135, 125}}, 1.2f), Solid{line});
    }
  } else if (kind == clothing::shoes) {
    for (float side : {-1.f, 1.f}) {
      auto leg = ribbon(legPath(), legHalf());
      fillOutlined(c, Polygon(side < 0 ? leg : mirror(leg)), f, line, 2.f);
      fillOutlined(c, Polygon(footOutline(side)), f, line, 2.f);
    }
  } else if (kind == clothing::gloves) {
    for (float side : {-1.f, 1.f}) {
      auto arm = side < 0 ? armPath() : mirror(armPath());
      fillOutlined(c, Polygon(ribbon(arm, {armHalf + 1.5f, armHalf, armHalf - 1.5f})), f, line, 2.f);
      fillOutlined(c, Ellipse{side < 0 ? handX : 2 * axis - handX, handY, 8.f, 12.5f}, f, line, 2.f);
    }
  } else if (kind == clothing::necklaces) {
    fillOutlined(c, RoundRect{axis - neckHalf, neckTop - 10, axis + neckHalf, neckBottom + 6, 6}, f, line, 2.f);
    fillOutlined(c, torso(), f, line, 2.f);
  }
}

// Body, face and the skin's outfit, but no hair: that comes from basePiece, so a hair item can
// take its place.
eng::PixelImage skinBody(const SkinLook& skin) {
  Canvas c(kModelWidth, kModelHeight);
  drawBody(c, skin);
  return c.take();
}

// What the skin shows where no item is worn. Kinds with no branch, such as skirt, glasses and
// gloves, return a canvas with nothing drawn on it, still at full size.
eng::PixelImage basePiece(int kind, const SkinLook& skin) {
  Canvas c(kModelWidth, kModelHeight);
  if (kind == clothing::tshirt) {
    ItemLook top{"Crop top", "crop", skin.baseTop, skin.baseBottom, "plain", skin.baseBottom};
    drawItem(c, clothing::tshirt, top);
  } else if (kind == clothing::bottom) {
    ItemLook shorts{"Shorts", "shorts", skin.baseBottom, skin.baseTop, "plain", skin.baseTop};
    drawItem(c, clothing::bottom, shorts);
  } else if (kind == clothing::shoes) {
    // Bare feet: painted toenails on the body's feet.
    for (float side : {-1.f, 1.f}) {
      const float fx = axis + side * (axis - footX);
      // Multiplying by side starts the row at the inner edge of both feet: x runs 139, 142.4,
      // 145.8, 149.2 on the right and from 117 down to 106.8 on the left.
      for (int t = 0; t < 4; ++t)
        fill(c, Ellipse{fx + side * (-5.f + 3.4f * float(t)), 500.f - std::fabs(float(t) - 1.f), 1.6f, 1.4f},
             Solid{rgba(skin.lips)});
    }
  } else if (kind == clothing::hair) {
    ItemLook hair{"Own hair", skin.hairStyle, skin.hair, skin.hair, "plain", skin.hair};
    drawItem(c, clothing::hair, hair);
  }
  return c.take();
}

eng::PixelImage modelPiece(int kind, const ItemLook& look) {
  Canvas c(kModelWidth, kModelHeight);
  drawItem(c, kind, look);
  return c.take();
}

eng::PixelImage hatPiece(const ItemLook& look) {
  Canvas c(kModelWidth, kModelHeight);
  drawHat(c, look);
  return c.take();
}

eng::PixelImage dressedModel(const SkinLook& skin, const std::vector<Worn>& items) {
  bool hideTop = false, hideBottom = false, hideFeet = false, hideHair = false;
  for (const auto& w : items) {
    // A skirt hides both the base top and the base bottom. Hats, glasses, necklaces and gloves set
    // no flag, so the base pieces stay under them.
    hideTop |= w.kind == clothing::tshirt || w.kind == clothing::skirt;
    hideBottom |= w.kind == clothing::bottom || w.kind == clothing::skirt;
    hideFeet |= w.kind == clothing::shoes;
    hideHair |= w.kind == clothing::hair;
  }
  struct Layer {
    int order;
    eng::PixelImage image;
  };
  std::vector<Layer> layers;
  layers.push_back({layer::body, skinBody(skin)});
  if (!hideBottom) layers.push_back({layer::bottom, basePiece(clothing::bottom, skin)});
  if (!hideTop) layers.push_back({layer::tshirt, basePiece(clothing::tshirt, skin)});
  if (!hideFeet) layers.push_back({layer::shoes, basePiece(clothing::shoes, skin)});
  if (!hideHair) layers.push_back({layer::hair, basePiece(clothing::hair, skin)});
  for (const auto& w : items)
    layers.push_back({w.kind < 0 ? layer::hat : layerOfKind(w.kind), w.kind < 0 ? hatPiece(w.look) : modelPiece(w.kind, w.look)});
  // Must be stable: among equal orders the insertion order holds. The later of two items on one
  // layer is painted on top, and an item of unknown kind, given the body layer, still lands over
  // the skin, which was pushed first.
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
  Canvas out(kModelWidth, kModelHeight);
  for (const auto& l : layers) out.draw(l.image);
  return out.take();
}

}  // namespace art
