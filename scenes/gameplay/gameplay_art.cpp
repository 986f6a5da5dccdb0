/*
 * Hands out the gameplay scene's sprites by name, drawing a picture when its name is not yet
 * registered with the engine's assets. The public functions pass a name, a draw callback, a pivot
 * and a scale to cached, so the name alone decides which picture comes back.
 */
#include "scenes/gameplay/gameplay_art.hpp"

#include <functional>
#include <string>

#include "catwalk/art/icons.hpp"

namespace scenes::gameplay_art {

namespace {

// Drawn on first use in this engine; later calls hand out the registered sprite.
eng::SpriteRef cached(const std::string& name, const std::function<eng::PixelImage()>& draw,
                      eng::Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f) {
  eng::Assets& assets = eng::assets();
  if (assets.hasSprite(name)) return assets.sprite(name);
  return assets.addSprite(name, draw(), pivot, pixelsPerUnit);
}

constexpr float kBadgePixelsPerUnit = float(art::kBadgeSize);  // badges one world unit across

}  // namespace

// The name holds the id but not the look: while the sprite stays registered, the same id with
// another look returns the first drawing.
eng::SpriteRef skinBody(int id, const art::SkinLook& look) {
  // Capturing look by reference works because cached runs the callback before it returns and does
  // not keep it.
  return cached(std::string(kModelArtPrefix) + "skin/" + std::to_string(id), [&] { return art::skinBody(look); }, art::kModelPivot,
                art::kModelPixelsPerUnit);
}

eng::SpriteRef basePiece(int id, int kind, const art::SkinLook& look) {
  return cached(std::string(kModelArtPrefix) + "base/" + std::to_string(id) + "/" + std::to_string(kind),
                [&] { return art::basePiece(kind, look); }, art::kModelPivot, art::kModelPixelsPerUnit);
}

eng::SpriteRef kindIcon(int kind) {
  return cached("gameplay/kind/" + std::to_string(kind), [kind] { return art::kindIcon(kind); }, {0.5f, 0.5f},
                kBadgePixelsPerUnit);
}

eng::SpriteRef emojiFace(int rating) {
  return cached("gameplay/emoji/" + std::to_string(rating), [rating] { return art::emojiFace(rating); }, {0.5f, 0.5f},
                kBadgePixelsPerUnit * 2.5f);
}

eng::SpriteRef signFace(int value) {
  // Scales by width: a picture kSignWidth pixels wide comes out 0.6 world units wide.
  return cached("gameplay/sign/" + std::to_string(value), [value] { return art::signFace(value); }, {0.5f, 1.f},
                float(art::kSignWidth) / 0.6f);
}

eng::SpriteRef heart() { return cached("gameplay/heart", [] { return art::heartIcon(); }, {0.5f, 0.5f}, kBadgePixelsPerUnit * 2); }
eng::SpriteRef star() { return cached("gameplay/star", [] { return art::starIcon(); }, {0.5f, 0.5f}, kBadgePixelsPerUnit * 2); }
eng::SpriteRef coin() { return cached("gameplay/coin", [] { return art::coinIcon(); }, {0.5f, 0.5f}, kBadgePixelsPerUnit * 2); }

eng::SpriteRef white() {
  return cached("gameplay/white", [] {
    eng::PixelImage image;
    image.width = image.height = 8;
    // 64 is 8 x 8 pixels; at 8 pixels per unit the square is one world unit across.
    image.rgba.assign(64, 0xFFFFFFFFu);
    return image;
  }, {0.5f, 0.5f}, 8.f);
}

}  // namespace scenes::gameplay_art
