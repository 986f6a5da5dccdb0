#pragma once
// The paper-doll model: every piece is drawn on one shared canvas (feet at the bottom centre), so
// stacking the body, the base pieces and any item pieces in layer order dresses the model exactly.
#include <string>
#include <string_view>
#include <vector>

#include "catwalk/art/raster.hpp"
#include "catwalk/level/cards.hpp"
#include "engine/assets.hpp"

namespace art {

inline constexpr int kModelWidth = 256;
inline constexpr int kModelHeight = 512;
inline constexpr float kSoleY = 504.f;  // drawing row of the soles
// Sprite pivot of every model piece (fraction from the lower left): the feet.
inline constexpr eng::Vec2 kModelPivot{0.5f, (512.f - 504.f) / 512.f};
// Model pieces are 2.56 world units tall.
inline constexpr float kModelPixelsPerUnit = 200.f;

// Draw order, low first; a renderer sorts model layers by these.
namespace layer {
inline constexpr int body = 0;
inline constexpr int bottom = 10;   // base bottom and trousers
inline constexpr int tshirt = 20;   // base top and tops
inline constexpr int skirt = 30;    // skirts and dresses
inline constexpr int necklace = 40;
inline constexpr int gloves = 50;
inline constexpr int shoes = 60;    // bare feet and shoes
inline constexpr int hair = 70;     // base hair and hair items
inline constexpr int glasses = 80;
inline constexpr int hat = 90;      // shop hats, shown as a small effect over the head
}  // namespace layer
// The layer of a clothing kind code (0..7); body for anything else.
int layerOfKind(int kind);

// One shop skin: the character's tone, face and its own outfit, plus the colours of its base pieces.
struct SkinLook {
  std::string name = "Default";
  eng::Color32 skin{241, 194, 160, 255};
  eng::Color32 eyes{86, 58, 40, 255};
  eng::Color32 lips{214, 96, 110, 255};
  eng::Color32 hair{74, 46, 30, 255};
  std::string hairStyle = "long";  // any hair style of the items
  ItemLook outfit{"Leotard", "leotard", {120, 150, 240, 255}, {250, 250, 255, 255}, "plain", {255, 215, 64, 255}};
  eng::Color32 baseTop{250, 250, 250, 255};
  eng::Color32 baseBottom{90, 110, 200, 255};
};
// A spread of skins for the shop's skin ids when the catalogue gives none.
const std::vector<SkinLook>& defaultSkins();

// Styles each kind knows, e.g. tshirt: "tee", "tank", ...; empty outside 0..7.
const std::vector<std::string_view>& styleNames(int kind);
bool knownStyle(int kind, std::string_view style);
const std::vector<std::string_view>& hatStyles();

// Whole canvases (kModelWidth x kModelHeight, transparent outside the piece).
eng::PixelImage skinBody(const SkinLook& skin);
// Base pieces: tshirt (crop top), bottom (shorts), shoes (bare-feet details), hair (default hair).
// Other kinds have no base piece and give an empty (transparent) canvas.
eng::PixelImage basePiece(int kind, const SkinLook& skin = {});
eng::PixelImage modelPiece(int kind, const ItemLook& look);
eng::PixelImage hatPiece(const ItemLook& look);

// Draws into any canvas whose transform maps model space; the icons use these for close-ups.
void drawBody(Canvas& canvas, const SkinLook& skin);
void drawItem(Canvas& canvas, int kind, const ItemLook& look);
void drawHat(Canvas& canvas, const ItemLook& look);
// A pale dummy of the body parts an item sits on (head for hair and glasses, neck for necklaces).
void drawMannequin(Canvas& canvas, int kind);

// The area of model space an item covers (from a coarse render), for framing close-ups.
Box itemExtent(int kind, const ItemLook& look);

// Builds a dressed model: body, base pieces not replaced and the given items, in layer order.
// `items` pairs a kind with its look; a kind of -1 draws a hat.
struct Worn {
  int kind;
  ItemLook look;
};
eng::PixelImage dressedModel(const SkinLook& skin, const std::vector<Worn>& items);

}  // namespace art
