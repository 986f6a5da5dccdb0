#pragma once
// One authored level: its concept, the kinds its mid platforms offer and, per kind, the three
// options with their pictures, grades and the look the art is drawn from.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets.hpp"
#include "engine/json_load.hpp"
#include "engine/math.hpp"

// Point grade of one item as stored; the scorers decide how it counts.
enum ItemPoint { ONE = 0, TWO = 1, THREE = 2, FOUR = 3, FIVE = 4, SIX = 5, SEVEN = 6, EIGHT = 7, NINE = 8, TEN = 9 };

// Clothing kind codes, plain ints shared by the catwalk, picker, scorers and switchers.
namespace clothing {
inline constexpr int tshirt = 0;
inline constexpr int shoes = 1;
inline constexpr int skirt = 2;  // skirt or dress
inline constexpr int hair = 3;
inline constexpr int bottom = 4;  // trousers, shorts
inline constexpr int glasses = 5;
inline constexpr int necklaces = 6;
inline constexpr int gloves = 7;
inline constexpr int kindCount = 8;
inline constexpr int optionCount = 3;  // the picker offers options 0, 1 and 2
constexpr bool validKind(int kind) { return kind >= 0 && kind < kindCount; }
// "tshirt", "shoes", "skirt", "hair", "bottom", "glasses", "necklaces", "gloves"; "" outside 0..7.
std::string_view kindName(int kind);
}  // namespace clothing

// How one item looks; the art module draws both its picker picture and its model piece from it.
struct ItemLook {
  std::string name;             // e.g. "Striped tee"; for data and logs
  std::string style;            // the shape for its kind, e.g. "tee", "sneaker", "bob" (see art/look_styles)
  eng::Color32 primary{255, 255, 255, 255};
  eng::Color32 secondary{40, 40, 40, 255};
  std::string pattern = "plain";  // plain, stripes, dots, sparkles, check, hearts, flowers
  eng::Color32 accent{255, 215, 64, 255};  // pattern and trim colour
};

struct Cards {
  std::string concepttemName;
  eng::Color32 color;
  int levelIndex = 0;
  std::vector<eng::SpriteRef> tshirtItemsAvatar;
  std::vector<ItemPoint> tshirtPoint;
  std::vector<eng::SpriteRef> shoesItemsAvatar;
  std::vector<ItemPoint> shoesPoint;
  std::vector<eng::SpriteRef> skirtItemsAvatar;
  std::vector<ItemPoint> skirtPoint;
  std::vector<eng::SpriteRef> hairItemsAvatar;
  std::vector<ItemPoint> hairPoint;
  std::vector<eng::SpriteRef> pontalonItemsAvatar;
  std::vector<ItemPoint> pontalonPoint;
  std::vector<eng::SpriteRef> GlassesItemsAvatar;
  std::vector<ItemPoint> glassesPoint;
  std::vector<eng::SpriteRef> necklasesItemsAvatar;
  std::vector<ItemPoint> necklasesPoint;
  std::vector<eng::SpriteRef> glovesItemsAvatar;
  std::vector<ItemPoint> glovesPoint;
  std::vector<int> items;

  // Authoring extras: the theme ("beach", "date", "eighties", "formal", "gala", "night club",
  // "sport") and, per kind code, the look of each option (empty for kinds the level does not offer).
  std::string theme;
  std::array<std::vector<ItemLook>, clothing::kindCount> looks;

  const std::vector<int>& item() const { return items; }
  const std::vector<eng::SpriteRef>& retriveTshirtItems() const { return tshirtItemsAvatar; }
  const std::vector<eng::SpriteRef>& retriveshoesItems() const { return shoesItemsAvatar; }
  const std::vector<eng::SpriteRef>& retriveSkirtItems() const { return skirtItemsAvatar; }
  const std::vector<eng::SpriteRef>& retriveHairItems() const { return hairItemsAvatar; }
  const std::vector<eng::SpriteRef>& retrivePontalonItems() const { return pontalonItemsAvatar; }
  const std::vector<eng::SpriteRef>& retriveGlassesItems() const { return GlassesItemsAvatar; }
  const std::vector<eng::SpriteRef>& retriveneckLessItems() const { return necklasesItemsAvatar; }
  const std::vector<eng::SpriteRef>& retriveGloves() const { return glovesItemsAvatar; }

  // The pictures and grades lists of a kind code; null outside 0..7.
  std::vector<eng::SpriteRef>* pictures(int kind);
  const std::vector<eng::SpriteRef>* pictures(int kind) const;
  std::vector<ItemPoint>* points(int kind);
  const std::vector<ItemPoint>* points(int kind) const;
};

// Reads every level of a levels file, in play order, and validates what the gameplay scene relies
// on (non-empty list, levelIndex equal to the position, known theme, kind codes 0..7, at least
// three options with a known style and a grade 0..9 for every offered kind, colours as bytes).
// Every problem names the file, the member path and the value. On success the option pictures of
// every level are drawn and registered with the current engine's assets as
// "item/<level>/<kind>/<option>"; on failure `out` is left empty.
eng::LoadReport loadCards(const std::filesystem::path& file, std::vector<Cards>& out);
// The same, drawing only the pictures of the level at `picturesOf` (after the usual index
// resolution: a position past the end means level 0); the other levels' pictures lists stay empty
// until buildCardPictures is called for them. Drawing every level costs about 300 ms and 75 MB.
eng::LoadReport loadCards(const std::filesystem::path& file, std::vector<Cards>& out, int picturesOf);
// The same from parsed JSON, without drawing pictures (tools and tests that need only the data).
eng::LoadReport parseCards(const nlohmann::json& root, const std::string& fileName, std::vector<Cards>& out);
// Draws and registers the option pictures of one level from its looks; pictures already
// registered under their names are reused.
void buildCardPictures(Cards& level, int levelPosition);
// The model piece of an option, drawn on the shared model canvas and registered on first use as
// "piece/<level>/<kind>/<option>" (pivot at the feet, art::kModelPivot). Null for a kind, option
// or level without a look.
eng::SpriteRef levelPieceSprite(const Cards& level, int levelPosition, int kind, int option);
// Draws every model piece of a level at once (in parallel), so the scene can ask for them freely.
void buildLevelPieces(const Cards& level, int levelPosition);
// Lets go of a level's option pictures and model pieces (its pictures lists are emptied and the
// names forgotten); drawing them again makes the same pictures.
void releaseLevelPictures(Cards& level, int levelPosition);

// The themes a level may name.
const std::vector<std::string_view>& cardThemes();
