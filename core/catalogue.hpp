#pragma once
// The authored catalogue assets: the shop catalogue, the NPC name pool with a few map values, and
// the stage environments. Each loads from JSON under the asset root and is validated as it loads:
// every problem goes to the report with file, member and value, and a scene whose report is not
// ok refuses to start.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/items/item.hpp"
#include "engine/json_load.hpp"
#include "engine/math.hpp"

// The finishers an emoji id selects.
inline constexpr int kEmojiFinisherCount = 6;
// Bounds that keep authored prices and level requirements sane.
inline constexpr int kMaxItemPrice = 1000000;
inline constexpr int kMaxItemRequire = 10000;

class DataShopSkinScriptable {
public:
  static constexpr std::string_view kFile = "data/catalogue.json";

  // The position in a list is the item's place in the shop and equals its id; the first skin,
  // hat and emoji are the starter items.
  std::vector<SkinItem> skinItems;
  std::vector<HatItem> hatItems;
  std::vector<PetItem> petItems;
  std::vector<EmojiItem> emojiItems;

  // The list of a category, as base pointers (empty for a value outside the four).
  std::vector<IItem*> Items(ItemCategory category);
  // The equipped item of a category. A stored id outside the list logs an error and gives the
  // first item (the stored id stays); no pet equipped (−1) and empty lists give null.
  IItem* EquippedItem(ItemCategory category);

  // Null when anything is wrong; every problem is added to the report.
  static std::shared_ptr<DataShopSkinScriptable> FromJson(const nlohmann::json& json, const std::string& file,
                                                          eng::LoadReport& report);
  static std::shared_ptr<DataShopSkinScriptable> Load(const std::filesystem::path& file, eng::LoadReport& report);
  // kFile under the current engine's asset root.
  static std::shared_ptr<DataShopSkinScriptable> LoadFromAssets(eng::LoadReport& report);
};

class DataMapScriptable {
public:
  static constexpr std::string_view kFile = "data/names.json";

  eng::Color colorNamePartner{0, 0, 0, 0};
  eng::Color colorNameEnemy{0, 0, 0, 0};
  int numberMaxRevival = 1;
  float timeImortal = 5.f;
  float timeFollowPlayer = 5.f;
  float speedReduce = 0.8f;
  // The NPC name pool: given names separated by commas, no blanks around the commas.
  std::string Name;
  float timeFreezee = 10.f;

  static std::shared_ptr<DataMapScriptable> FromJson(const nlohmann::json& json, const std::string& file,
                                                     eng::LoadReport& report);
  static std::shared_ptr<DataMapScriptable> Load(const std::filesystem::path& file, eng::LoadReport& report);
  static std::shared_ptr<DataMapScriptable> LoadFromAssets(eng::LoadReport& report);
};

struct EnviromentElement {
  std::string nameEnvi;
  int id = 0;
  std::string skyMaterial;
  eng::Color colorShadow;
  eng::Color colorFog;
};

// One element per stage environment, in the order of the environment manager's list.
class Enviroment {
public:
  std::vector<EnviromentElement> enviromentElements;

  static std::shared_ptr<Enviroment> FromJson(const nlohmann::json& json, const std::string& file,
                                              eng::LoadReport& report);
  static std::shared_ptr<Enviroment> Load(const std::filesystem::path& file, eng::LoadReport& report);
};

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view text, eng::Color32& out);
// A required or optional colour member; problems go to the reader's report.
eng::Color32 ReadHexColor(const eng::JsonIn& in, std::string_view key, bool required, eng::Color32 def = {});
// Resolves a data file under the asset root; reports and returns nothing when it leaves the root.
std::optional<std::filesystem::path> AssetDataFile(std::string_view relative, eng::LoadReport& report);
