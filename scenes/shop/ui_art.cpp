// Drawing runs per pixel; keep it optimised in debug builds too.
#pragma GCC optimize("O2")
#include "scenes/shop/ui_art.hpp"

#include <cmath>
#include <functional>
#include <string>

#include "catwalk/art/icons.hpp"
#include "catwalk/art/model.hpp"
#include "catwalk/art/raster.hpp"
#include "catwalk/art/shop_art.hpp"

namespace scenes::shop_art {

namespace {

using namespace art;

// The name is the whole key: on a hit the stored sprite comes back and draw, pivot and scale are
// all ignored, so whatever changes the picture has to be part of the name. On a miss draw runs
// before this returns, which lets callers' lambdas capture locals by reference.
eng::SpriteRef cached(const std::string& name, const std::function<eng::PixelImage()>& draw,
                      eng::Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f) {
  eng::Assets& assets = eng::assets();
  if (assets.hasSprite(name)) return assets.sprite(name);
  return assets.addSprite(name, draw(), pivot, pixelsPerUnit);
}

constexpr int kIcon = 128;
const Rgba kWhite = rgb(0xFFFFFF);
const Rgba kPink = rgb(0xF5549A);
const Rgba kPlum = rgb(0x8A6FA8);
const Rgba kGrey = rgb(0xB9AFC6);

// A rectangle turned about its centre, as a polygon.
Polygon turnedRect(float cx, float cy, float halfW, float halfH, float degrees) {
  const float a = degrees * eng::kDeg2Rad, c = std::cos(a), s = std::sin(a);
  std::vector<eng::Vec2> pts;
  // The corners go round the edge in order, so the outline never crosses itself. Turned by 90
  // degrees with half sizes 11 and 10, corner (-11, -10) lands at (10, -11) from the centre.
  for (auto [x, y] : {std::pair{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}}) {
    pts.push_back({cx + x * c - y * s, cy + x * s + y * c});
  }
  return Polygon(std::move(pts));
}

void drawGear(Canvas& c, Rgba ink) {
  Blob gear;
  gear.add(Circle{64, 64, 36});
  // Eight teeth, 45 degrees apart, each turned to point outward. Centred 44 from the middle with
  // half length 11, a tooth runs from 33 to 55 and so overlaps the disc of radius 36 without a
  // gap.
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * 45.f;
    const float r = 44, ar = a * eng::kDeg2Rad;
    gear.add(turnedRect(64 + r * std::cos(ar), 64 + r * std::sin(ar), 11, 10, a));
  }
  gear.cut(Ellipse{64, 64, 15, 15});
  fill(c, gear, Solid{ink});
}

void drawBag(Canvas& c, Rgba ink) {
  // The y axis points down, so 180 to 360 degrees is the upper half of the ellipse. The handle
  // ends at y 46, just inside the body that starts at 44.
  fill(c, Stroke(arc(64, 46, 22, 24, 180, 360, 20), 6), Solid{ink});
  fill(c, RoundRect{22, 44, 106, 112, 14}, Solid{ink});
}

void drawPlay(Canvas& c, Rgba ink) { fill(c, Polygon({{36, 18}, {36, 110}, {112, 64}}), Solid{ink}); }

void drawBack(Canvas& c, Rgba ink) {
  fill(c, Stroke({{74, 26}, {36, 64}, {74, 102}}, 10), Solid{ink});
  fill(c, Capsule{40, 64, 102, 64, 10}, Solid{ink});
}

void drawPencil(Canvas& c, Rgba ink) {
  fill(c, Capsule{48, 80, 94, 34, 12}, Solid{ink});
  fill(c, Polygon({{24, 104}, {32, 74}, {54, 96}}), Solid{ink});
}

void drawVideo(Canvas& c, Rgba ink) {
  fill(c, RoundRect{12, 36, 86, 92, 12}, Solid{ink});
  fill(c, Polygon(smooth({{90, 56}, {116, 40}, {116, 88}, {90, 72}}, 1)), Solid{ink});
}

void drawLock(Canvas& c, Rgba ink) {
  // Straight legs carry the half circle's ends from y 46 down to 60, past the body's top edge at
  // 56, so the shackle meets the body.
  std::vector<eng::Vec2> shackle = {{42, 60}};
  for (eng::Vec2 p : arc(64, 46, 22, 22, 180, 360, 18)) shackle.push_back(p);
  shackle.push_back({86, 60});
  fill(c, Stroke(shackle, 8), Solid{ink});
  Blob body;
  body.add(RoundRect{28, 56, 100, 112, 12});
  // The round hole reaches down to y 86 and the slot starts at 80, so the two cuts join into one
  // keyhole.
  body.cut(Ellipse{64, 78, 8, 8});
  body.cut(Polygon({{60, 80}, {68, 80}, {70, 98}, {58, 98}}));
  fill(c, body, Solid{ink});
}

void drawCheck(Canvas& c, Rgba ink) { fill(c, Stroke({{26, 66}, {52, 92}, {104, 36}}, 11), Solid{ink}); }

void drawClose(Canvas& c, Rgba ink) {
  fill(c, Capsule{34, 34, 94, 94, 10}, Solid{ink});
  fill(c, Capsule{94, 34, 34, 94, 10}, Solid{ink});
}

void drawTrophy(Canvas& c, Rgba ink) {
  fill(c, Polygon(smooth({{30, 20}, {98, 20}, {94, 54}, {78, 74}, {50, 74}, {34, 54}}, 1)), Solid{ink});
  fill(c, Stroke(arc(30, 40, 14, 16, 90, 270, 12), 5), Solid{ink});
  fill(c, Stroke(arc(98, 40, 14, 16, -90, 90, 12), 5), Solid{ink});
  // The stem runs 2 pixels into both the cup above and the base below, so no seam shows between
  // them.
  fill(c, RoundRect{56, 72, 72, 94, 2}, Solid{ink});
  fill(c, RoundRect{38, 92, 90, 108, 6}, Solid{ink});
}

// x and y shift the whole drawing, which lets switchImage place it on its badge; the same goes for
// drawNote and drawPhone.
void drawSpeaker(Canvas& c, Rgba ink, float x, float y) {
  fill(c, Polygon({{x + 14, y + 46}, {x + 32, y + 46}, {x + 54, y + 26}, {x + 54, y + 94}, {x + 32, y + 74}, {x + 14, y + 74}}),
       Solid{ink});
  fill(c, Stroke(arc(x + 58, y + 60, 16, 16, -48, 48, 12), 5), Solid{ink});
  fill(c, Stroke(arc(x + 58, y + 60, 30, 30, -48, 48, 14), 5), Solid{ink});
}

void drawNote(Canvas& c, Rgba ink, float x, float y) {
  fill(c, Ellipse{x + 40, y + 84, 13, 10}, Solid{ink});
  fill(c, Ellipse{x + 80, y + 76, 13, 10}, Solid{ink});
  fill(c, Capsule{x + 51, y + 84, x + 51, y + 32, 4}, Solid{ink});
  fill(c, Capsule{x + 91, y + 76, x + 91, y + 24, 4}, Solid{ink});
  fill(c, Polygon({{x + 47, y + 28}, {x + 95, y + 18}, {x + 95, y + 32}, {x + 47, y + 42}}), Solid{ink});
}

void drawPhone(Canvas& c, Rgba ink, float x, float y) {
  Blob phone;
  phone.add(RoundRect{x + 42, y + 22, x + 78, y + 98, 8});
  // The screen is cut out instead of painted, so the badge's own colour shows through it.
  phone.cut(Polygon({{x + 48, y + 32}, {x + 72, y + 32}, {x + 72, y + 84}, {x + 48, y + 84}}));
  fill(c, phone, Solid{ink});
  fill(c, Stroke({{x + 32, y + 40}, {x + 24, y + 50}, {x + 32, y + 60}, {x + 24, y + 70}, {x + 32, y + 80}}, 3.5f), Solid{ink});
  fill(c, Stroke({{x + 88, y + 40}, {x + 96, y + 50}, {x + 88, y + 60}, {x + 96, y + 70}, {x + 88, y + 80}}, 3.5f), Solid{ink});
}

// A new icon needs a case here and a name in iconName. A value without a case gives back the
// canvas with nothing drawn on it.
eng::PixelImage iconImage(Icon which) {
  Canvas c(kIcon, kIcon);
  switch (which) {
    case Icon::Gear: drawGear(c, kWhite); break;
    case Icon::Bag: drawBag(c, kWhite); break;
    case Icon::Play: drawPlay(c, kWhite); break;
    case Icon::Back: drawBack(c, kWhite); break;
    case Icon::Pencil: drawPencil(c, kWhite); break;
    case Icon::Video: drawVideo(c, kWhite); break;
    case Icon::Lock: drawLock(c, kWhite); break;
    case Icon::Check: drawCheck(c, kWhite); break;
    case Icon::Close: drawClose(c, kWhite); break;
    case Icon::Trophy: drawTrophy(c, kWhite); break;
  }
  return c.take();
}

// These names end up in the cache key, so each has to be different: two icons sharing one would
// both show whichever was drawn first.
const char* iconName(Icon which) {
  switch (which) {
    case Icon::Gear: return "gear";
    case Icon::Bag: return "bag";
    case Icon::Play: return "play";
    case Icon::Back: return "back";
    case Icon::Pencil: return "pencil";
    case Icon::Video: return "video";
    case Icon::Lock: return "lock";
    case Icon::Check: return "check";
    case Icon::Close: return "close";
    case Icon::Trophy: return "trophy";
  }
  return "?";
}

// 360 × 120: the icon in a round badge, then the toggle.
eng::PixelImage switchImage(Switch which, bool on) {
  Canvas c(360, 120);
  const Rgba badge = on ? kPink : kGrey;
  fill(c, Circle{60, 60, 56}, Solid{badge});
  switch (which) {
    case Switch::Sound: drawSpeaker(c, kWhite, 0, 0); break;
    case Switch::Music: drawNote(c, kWhite, -4, 2); break;
    case Switch::Vibrate: drawPhone(c, kWhite, 0, 0); break;
  }
  // The slash goes on after the icon to lie over it, and its outline in the badge colour keeps
  // white from running into white.
  if (!on) fillOutlined(c, Capsule{28, 28, 92, 92, 5}, Solid{kWhite}, badge, 4);
  const Rgba track = on ? kPink : kGrey;
  fill(c, RoundRect{150, 18, 350, 102, 42}, Solid{track});
  // The track is 84 high with corner radius 42, so its ends are half circles. The knob sits on
  // their centres: 350 - 42 = 308 when on, 150 + 42 = 192 when off.
  const float knobX = on ? 308.f : 192.f;
  // The shadow is drawn first, 2 pixels lower and 1 wider than the knob, so just a thin rim of it
  // shows.
  fill(c, Circle{knobX, 62, 36}, Solid{withAlpha(rgb(0x4A2A60), 0.25f)});
  fill(c, Circle{knobX, 60, 35}, Solid{kWhite});
  return c.take();
}

eng::PixelImage roundedFace(Rgba colour) {
  Canvas c(96, 96);
  // The corner radius of 40 has to stay within kTabBorder (44), or slicing would stretch the
  // curve. Two borders leave 96 - 88 = 8 pixels in the middle to stretch.
  fill(c, RoundRect{0, 0, 96, 96, 40}, Solid{colour});
  return c.take();
}

}  // namespace

eng::SpriteRef itemIcon(const IItem& item) {
  // The class name is in the key beside the id, so items of different classes can use the same id.
  const std::string name = "shop/icon/" + std::string(item.ClassName()) + std::to_string(item.id);
  switch (item.category) {
    case ItemCategory::SKIN:
      return cached(name, [&] { return art::skinIcon(art::skinFromCatalogue(item.look, item.id)); });
    case ItemCategory::HAT: return cached(name, [&] { return art::hatIcon(art::hatFromCatalogue(item.look)); });
    case ItemCategory::EMOJI: return cached(name, [&] { return art::emojiItemIcon(item.look); });
    // Pets have no drawing of their own and take the star below.
    case ItemCategory::PET: break;
  }
  return cached(name, [] { return art::starIcon(); });
}

eng::SpriteRef skinModel(const SkinItem& skin) {
  return cached("shop/model/" + std::to_string(skin.id),
                [&] {
                  // In the skin's own outfit, as its shop portrait shows it.
                  const art::SkinLook look = art::skinFromCatalogue(skin.look, skin.id);
                  Canvas c(art::kModelWidth, art::kModelHeight);
                  // Later layers cover earlier ones: body first, then shoes, then hair.
                  c.draw(art::skinBody(look));
                  c.draw(art::basePiece(clothing::shoes, look));
                  c.draw(art::basePiece(clothing::hair, look));
                  return c.take();
                },
                art::kModelPivot,
                art::kModelPixelsPerUnit);
}

eng::SpriteRef hatOverlay(const HatItem& hat) {
  // Pivot and scale must match those of skinModel, so that both sprites line up when put at the
  // same position.
  return cached("shop/hat/" + std::to_string(hat.id), [&] { return art::hatPiece(art::hatFromCatalogue(hat.look)); },
                art::kModelPivot, art::kModelPixelsPerUnit);
}

eng::SpriteRef emojiFace(const EmojiItem& emoji) {
  // Dividing the badge size by 0.8 makes a picture of kBadgeSize pixels 0.8 world units wide,
  // whatever that constant is. itemIcon draws the same face at another scale, hence the separate
  // key.
  return cached("shop/emoji/" + std::to_string(emoji.id), [&] { return art::emojiItemIcon(emoji.look); }, {0.5f, 0.5f},
                float(art::kBadgeSize) / 0.8f);
}

eng::SpriteRef icon(Icon which) { return cached(std::string("screen/icon/") + iconName(which), [which] { return iconImage(which); }); }

eng::SpriteRef coin() { return cached("screen/coin", [] { return art::coinIcon(); }); }
eng::SpriteRef heart() { return cached("screen/heart", [] { return art::heartIcon(); }); }
eng::SpriteRef star() { return cached("screen/star", [] { return art::starIcon(); }); }

eng::SpriteRef rateStar(bool lit) {
  return cached(lit ? "screen/rate/lit" : "screen/rate/dim", [lit] {
    Canvas c(kIcon, kIcon);
    const Rgba face = lit ? rgb(0xFFC83D) : rgb(0xDCD3E6);
    // The centre is at y 68, not 64, because a star with one point up reaches 58 above its centre
    // but about 47 below: it spans 10 to 115, close to the middle of the 128 canvas. Both states
    // share the shape, so lighting a star does not move it.
    fillOutlined(c, Polygon(starPoints(64, 68, 58, 26, 5)), Solid{face}, lit ? rgb(0xE59A12) : rgb(0xC2B6D0), 3);
    return c.take();
  });
}

eng::SpriteRef switchFace(Switch which, bool on) {
  // Indexed by the enum's value, so the order must follow Switch and a new switch needs a name
  // here.
  static const char* kNames[] = {"sound", "music", "vibrate"};
  return cached(std::string("screen/switch/") + kNames[int(which)] + (on ? "/on" : "/off"),
                [which, on] { return switchImage(which, on); });
}

eng::SpriteRef tabFace(bool on) {
  return cached(on ? "screen/tab/on" : "screen/tab/off", [on] { return roundedFace(on ? kPink : kPlum); });
}

eng::SpriteRef softGlow() {
  return cached("scene/glow", [] {
    Canvas c(256, 256);
    // Both ends are white and differ in alpha alone, so the light fades out at the rim without
    // darkening.
    fill(c, Circle{128, 128, 127}, RadialGradient{128, 128, 127, withAlpha(kWhite, 0.9f), withAlpha(kWhite, 0.f)});
    return c.take();
  });
}

eng::SpriteRef spotlight() {
  return cached("scene/spotlight", [] {
    Canvas c(256, 512);
    // The beam widens from 56 pixels at the top to 244 at the bottom and grows stronger on the
    // way, from alpha 0.08 to 0.38. At 100 pixels per unit it is 5.12 units tall.
    fill(c, Polygon({{100, 0}, {156, 0}, {250, 512}, {6, 512}}),
         VGradient{0, 512, withAlpha(kWhite, 0.08f), withAlpha(kWhite, 0.38f)});
    return c.take();
  }, {0.5f, 0.f}, 100.f);
}

eng::SpriteRef podium() {
  return cached("scene/podium", [] {
    Canvas c(256, 112);
    // The darker ellipse is the podium's side. The top face, drawn over it, ends at y 94 while
    // this one reaches 108, which leaves a 14 pixel edge at the front.
    fill(c, Ellipse{128, 62, 124, 46}, Solid{rgb(0x6B3E86)});
    fill(c, Ellipse{128, 50, 124, 44}, RadialGradient{128, 40, 130, rgb(0xF7C6E4), rgb(0xB05C9C)});
    return c.take();
  }, {0.5f, 0.5f}, 100.f);
}

}  // namespace scenes::shop_art
