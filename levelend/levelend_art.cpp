// Drawing runs per pixel; keep it optimised in debug builds too.
#pragma GCC optimize("O2")
#include "levelend/levelend_art.hpp"

#include <functional>
#include <string>

#include "catwalk/art/icons.hpp"
#include "catwalk/art/model.hpp"
#include "catwalk/art/raster.hpp"
#include "catwalk/art/shop_art.hpp"
#include "engine/ui/ui_kit.hpp"

namespace levelend_art {

namespace {

// The name alone is the cache key: draw runs only while no sprite is registered under it, and a
// later call with the same name gets the first picture whatever draw or ppu it passes. Anything
// that changes the picture must therefore be part of the name, as the tier is in medal() and the
// rating in face().
eng::SpriteRef cached(const std::string& name, const std::function<eng::PixelImage()>& draw, float ppu = 100.f) {
  eng::Assets& assets = eng::assets();
  if (assets.hasSprite(name)) return assets.sprite(name);
  return assets.addSprite(name, draw(), {0.5f, 0.5f}, ppu);
}

// Indexed by tier modulo the array's length, so the order here is the order of the tiers. Adding a
// colour also moves the tier at which the hues repeat and the first dot appears.
const art::Rgba kMedalColours[] = {art::rgb(0xCD7F32), art::rgb(0xC9CED6), art::rgb(0xFFC93C), art::rgb(0x7FE3D6),
                                   art::rgb(0x9CC8FF)};

}  // namespace

eng::SpriteRef rounded() {
  return cached("levelend/rounded", [] {
    constexpr int n = 96;
    art::Canvas c(n, n);
    const art::RoundRect outer{1, 1, n - 1.f, n - 1.f, 36};
    art::fill(c, outer, art::Solid{art::rgb(0xBDB6C8)});
    // Inset by 3 pixels with a radius 3 smaller (36 to 33), so both corners share a centre and the
    // rim keeps an even width around the curve.
    const art::RoundRect inner{4, 4, n - 4.f, n - 4.f, 33};
    art::fill(c, inner, art::VGradient{4, n - 4.f, art::rgb(0xFFFFFF), art::rgb(0xE9E4F0)});
    return c.take();
  });
}

namespace {

eng::Image& roundedFace(eng::GameObject& o, eng::Color color) {
  auto& image = eng::uikit::image(o, color, rounded());
  image.type = eng::ImageType::Sliced;
  // The corner curve ends 37 pixels in (1 + 36), inside the 40-pixel border, so slicing never
  // stretches it. Of the 96 pixels, the middle 16 are left to stretch.
  image.border = {kRoundedBorder, kRoundedBorder, kRoundedBorder, kRoundedBorder};
  return image;
}

}  // namespace

eng::Image& panel(eng::GameObject& o, eng::Color color) {
  auto& image = roundedFace(o, color);
  // roundedFace leaves this flag alone and only the panel clears it, because button() shares the
  // same face and has to be hit.
  image.raycastTarget = false;
  return image;
}

eng::Button& button(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Vec2 offset,
                    eng::Vec2 size, eng::Color color, const std::string& text, int fontSize) {
  auto& o = eng::uikit::centred(b, name, parent, offset, size);
  roundedFace(o, color);
  auto& click = o.addComponent<eng::Button>();
  eng::uikit::buttonLabel(b, o, text, fontSize);
  return click;
}

eng::SpriteRef glow() {
  return cached("levelend/glow", [] {
    constexpr float n = 128;
    art::Canvas c{int(n), int(n)};
    // The gradient reaches zero alpha exactly at the circle's radius, so the glow has no visible
    // edge. Both stops are white, so only the opacity changes and the image colour can tint it
    // evenly.
    art::fill(c, art::Circle{n / 2, n / 2, n / 2},
              art::RadialGradient{n / 2, n / 2, n / 2, art::withAlpha(art::rgb(0xFFFFFF), 0.95f),
                                  art::withAlpha(art::rgb(0xFFFFFF), 0.f)});
    return c.take();
  });
}

eng::SpriteRef pointer() {
  return cached("levelend/pointer", [] {
    art::Canvas c(64, 64);
    // y grows downward on the canvas, so the vertex at y 56 is the tip. The 8-pixel margin leaves
    // room for the outline.
    art::Polygon tri({{8, 8}, {56, 8}, {32, 56}});
    art::fillOutlined(c, tri, art::Solid{art::rgb(0xFFFFFF)}, art::rgb(0x3A2350), 3.f);
    return c.take();
  });
}

eng::SpriteRef play() {
  return cached("levelend/play", [] {
    art::Canvas c(96, 96);
    art::fill(c, art::Circle{48, 48, 44}, art::Solid{art::rgb(0xFFFFFF)});
    // The corners average to about x 48.7, y 48, so the triangle looks centred on the disc
    // although its box lies further right.
    art::fill(c, art::Polygon({{38, 28}, {38, 68}, {70, 48}}), art::Solid{art::rgb(0x2E9E4F)});
    return c.take();
  });
}

eng::SpriteRef medal(int tier) {
  // Negative tiers share the picture and name of tier 0. This also keeps the colour index below
  // from wrapping to a huge unsigned value.
  const int t = tier < 0 ? 0 : tier;
  return cached("levelend/medal/" + std::to_string(t), [t] {
    constexpr float n = 128;
    art::Canvas c{int(n), int(n)};
    const art::Rgba col = kMedalColours[std::size_t(t) % std::size(kMedalColours)];
    // Ribbon tails, then the disc with a star.
    art::fill(c, art::Polygon({{34, 70}, {54, 70}, {46, 124}, {36, 112}, {24, 118}}), art::Solid{art::rgb(0xD94A7A)});
    art::fill(c, art::Polygon({{74, 70}, {94, 70}, {104, 118}, {92, 112}, {82, 124}}), art::Solid{art::rgb(0x7A4AD9)});
    art::fill(c, art::Circle{64, 56, 50}, art::Solid{art::shade(col, -0.4f)});
    // The lighter disc is 5 pixels smaller and sits 2 higher, so the dark one shows as a rim 3
    // pixels wide at the top and 7 at the bottom. The gradient's centre is up and left of the
    // disc's, which places the highlight there.
    art::fill(c, art::Circle{64, 54, 45}, art::RadialGradient{50, 38, 70, art::shade(col, 0.5f), col});
    art::fill(c, art::Polygon(art::starPoints(64, 57, 27, 12, 5)), art::Solid{art::shade(col, -0.3f)});
    art::fill(c, art::Polygon(art::starPoints(64, 55, 25, 11, 5)), art::Solid{art::shade(col, 0.6f)});
    // One dot for each full round of the colours, to tell repeated hues apart: tier 7 is colour 2
    // with one dot, tier 12 the same colour with two, at x 50 and 64.
    for (int i = 0; i < t / int(std::size(kMedalColours)); ++i) {
      art::fill(c, art::Circle{50.f + 14.f * float(i), 96, 5}, art::Solid{art::rgb(0xFFFFFF)});
    }
    return c.take();
  });
}

eng::SpriteRef coin() { return cached("levelend/coin", [] { return art::coinIcon(); }); }
eng::SpriteRef heart() { return cached("levelend/heart", [] { return art::heartIcon(); }); }
eng::SpriteRef star() { return cached("levelend/star", [] { return art::starIcon(); }); }

eng::SpriteRef face(int rating) {
  return cached("levelend/face/" + std::to_string(rating), [rating] { return art::emojiFace(rating); });
}

eng::SpriteRef itemPicture(const IItem& item) {
  if (item.preview) return item.preview;
  // Other categories without a preview give a null sprite, which callers have to expect.
  if (item.category != ItemCategory::SKIN) return nullptr;
  // The class name keeps equal ids of different item classes apart. The look is not in the key, so
  // the picture stays as first drawn for that id.
  const std::string name = "levelend/item/" + std::string(item.ClassName()) + std::to_string(item.id);
  eng::Assets& assets = eng::assets();
  if (assets.hasSprite(name)) return assets.sprite(name);
  return assets.addSprite(name, art::dressedModel(art::skinFromCatalogue(item.look, item.id), {}), art::kModelPivot,
                          art::kModelPixelsPerUnit);
}

}  // namespace levelend_art
