#include "catwalk/level/cards.hpp"

namespace clothing {

std::string_view kindName(int kind) {
  static constexpr std::string_view names[kindCount] = {"tshirt", "shoes", "skirt", "hair",
                                                        "bottom", "glasses", "necklaces", "gloves"};
  return validKind(kind) ? names[kind] : std::string_view{};
}

}  // namespace clothing

namespace {

template <class C>
auto* picturesOf(C& c, int kind) {
  switch (kind) {
    case 0: return &c.tshirtItemsAvatar;
    case 1: return &c.shoesItemsAvatar;
    case 2: return &c.skirtItemsAvatar;
    case 3: return &c.hairItemsAvatar;
    case 4: return &c.pontalonItemsAvatar;
    case 5: return &c.GlassesItemsAvatar;
    case 6: return &c.necklasesItemsAvatar;
    case 7: return &c.glovesItemsAvatar;
    default: return static_cast<decltype(&c.tshirtItemsAvatar)>(nullptr);
  }
}

template <class C>
auto* pointsOf(C& c, int kind) {
  switch (kind) {
    case 0: return &c.tshirtPoint;
    case 1: return &c.shoesPoint;
    case 2: return &c.skirtPoint;
    case 3: return &c.hairPoint;
    case 4: return &c.pontalonPoint;
    case 5: return &c.glassesPoint;
    case 6: return &c.necklasesPoint;
    case 7: return &c.glovesPoint;
    default: return static_cast<decltype(&c.tshirtPoint)>(nullptr);
  }
}

}  // namespace

std::vector<eng::SpriteRef>* Cards::pictures(int kind) { return picturesOf(*this, kind); }
const std::vector<eng::SpriteRef>* Cards::pictures(int kind) const { return picturesOf(*this, kind); }
std::vector<ItemPoint>* Cards::points(int kind) { return pointsOf(*this, kind); }
const std::vector<ItemPoint>* Cards::points(int kind) const { return pointsOf(*this, kind); }
