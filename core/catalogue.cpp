/*
 * Turns JSON documents into shop, map and environment assets and collects the problems in a load
 * report. The Load methods parse a file and pass it to FromJson, which goes through build: a fill
 * function reads the members, and the asset is returned only if the report gained no issue
 * meanwhile. Readers therefore note a problem and carry on, so one load can list several. Shop
 * items keep their list order with ids equal to their positions, and the lookup of the equipped
 * item relies on that.
 */
#include "core/catalogue.hpp"

#include <cstdint>
#include <optional>

#include "core/checked_index.hpp"
#include "engine/assets.hpp"

namespace {

using eng::JsonIn;

// Reads a member; true when it was present, of the right type and in range (no new issue).
template <class T>
bool read(const JsonIn& in, std::string_view key, T& out) {
  // A value comes back whether or not the read succeeds, so success is judged by whether the
  // report grew. Issues noted earlier for other members don't count against this one.
  std::size_t before = in.report().issues().size();
  out = in.req<T>(key, out);
  return in.report().issues().size() == before;
}


bool readText(const JsonIn& in, std::string_view key, std::string& out, bool nonEmpty) {
  if (!read(in, key, out)) return false;
  return !nonEmpty || in.check(!out.empty(), key, "must not be empty");
}

bool isObject(const JsonIn& in) {
  if (in.node().is_object()) return true;
  in.failValue("", in.node(), "must be an object");
  return false;
}

// The text must match a name exactly, including case. The output changes only on a match, so a bad
// value leaves the caller's default.
template <class E>
bool readEnum(const JsonIn& in, std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names,
              std::string_view problem) {
  std::string text;
  if (!read(in, key, text)) return false;
  for (auto& [name, value] : names) {
    if (text == name) {
      out = value;
      return true;
    }
  }
  in.check(false, key, problem);
  return false;
}

// False means there was no look object to read. A bad colour or shape inside it still gives true,
// because the issue in the report is what makes build reject the asset.
bool readLook(const JsonIn& item, ShopItemLook& look) {
  if (!item.has("look")) {
    item.fail("look", "is missing");
    return false;
  }
  JsonIn in = item.child("look");
  if (!isObject(in)) return false;
  auto colours = in.items("palette");
  // Asked only of a real array, so a palette of another type isn't also reported as empty.
  if (in.has("palette") && in.node()["palette"].is_array()) {
    in.check(!colours.empty(), "palette", "must hold at least one colour");
  }
  for (const JsonIn& c : colours) {
    eng::Color32 colour;
    std::string text = c.node().is_string() ? c.node().get<std::string>() : std::string();
    if (!c.node().is_string() || !ParseHexColor(text, colour)) {
      c.failValue("", c.node(), "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      continue;
    }
    look.palette.push_back(colour);
  }
  readText(in, "shape", look.shape, true);
  return true;
}

// Reads one shop item; starter marks the first item of a list that must have one. A failed check
// doesn't stop the ones after it, so one item can give several messages. The type has to be read
// before the price, because the price rule looks at the type already stored.
template <class Item>
void readItem(const JsonIn& in, int position, bool starter, Item& item) {
  constexpr bool emoji = std::is_same_v<Item, EmojiItem>;
  if (!isObject(in)) return;
  item.id = position;
  if (read(in, "id", item.id)) {
    in.check(item.id == position, "id", "must equal the item's position " + std::to_string(position) + " in its list");
    if constexpr (emoji) in.check(item.id >= 0 && item.id < kEmojiFinisherCount, "id", "must be 0 to 5, one of the six finishers");
  }
  readText(in, "name", item.name, true);
  readEnum(in, "type", item.type, {{"CURRENCY", BuyType::CURRENCY}, {"VIDEO", BuyType::VIDEO}},
           "must be \"CURRENCY\" or \"VIDEO\"");
  if (read(in, "price", item.price)) {
    if (in.check(item.price >= 0 && item.price <= kMaxItemPrice, "price",
                 "must be 0 to " + std::to_string(kMaxItemPrice))) {
      // A price of 0 passes for the starter and for VIDEO items.
      if (item.type == BuyType::CURRENCY && !starter) {
        in.check(item.price > 0, "price", "must be above 0 for an item sold for coins");
      }
    }
  }
  if (read(in, "require", item.require)) {
    if (in.check(item.require >= 0 && item.require <= kMaxItemRequire, "require",
                 "must be 0 to " + std::to_string(kMaxItemRequire))) {
      if (starter) in.check(item.require <= 1, "require", "must be at most 1: the first item is the starter");
    }
  }
  if constexpr (std::is_same_v<Item, SkinItem>) {
    readEnum(in, "typeSkin", item.typeSkin,
             {{"BASIC", SkinType::BASIC}, {"STAR", SkinType::STAR}, {"PREMIUM", SkinType::PREMIUM}},
             "must be \"BASIC\", \"STAR\" or \"PREMIUM\"");
  }
  // The result can be ignored, as failures are already in the report.
  readLook(in, item.look);
  item.mesh = in.opt<std::string>("mesh", "");
  item.material = in.opt<std::string>("material", "");
}

template <class Item>
void readList(const JsonIn& root, std::string_view key, bool hasStarter, std::vector<Item>& out) {
  // Lists with a starter item are required and must not be empty; the pet list may be either.
  auto list = root.items(key, hasStarter);
  if (hasStarter && root.has(key) && root.node()[std::string(key)].is_array()) {
    root.check(!list.empty(), key, "must hold at least one item: the first is the starter");
  }
  // An item is appended even when it has problems, so its index in the output stays its position
  // in the JSON list.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Item item;
    readItem(list[i], int(i), hasStarter && i == 0, item);
    out.push_back(std::move(item));
  }
}

// Fills a new asset and gives null if the report grew while doing so. Counts are compared, so one
// report can serve several loads: with 2 issues left from an earlier file, this one succeeds if
// there are still 2 at the end.
template <class T, class Fill>
std::shared_ptr<T> build(const nlohmann::json& json, const std::string& file, eng::LoadReport& report, Fill fill) {
  std::size_t before = report.issues().size();
  JsonIn root(json, file, "", report);
  if (!json.is_object()) {
    report.add({file, "", json.dump().substr(0, 80), "must hold a JSON object"});
    return nullptr;
  }
  auto asset = std::make_shared<T>();
  fill(root, *asset);
  if (report.issues().size() != before) return nullptr;
  return asset;
}

// T needs a static FromJson that takes the JSON, the file name and the report.
template <class T>
std::shared_ptr<T> loadFile(const std::filesystem::path& file, eng::LoadReport& report) {
  auto json = JsonIn::parseFile(file, report);
  if (!json) return nullptr;
  return T::FromJson(*json, file.string(), report);
}

// Gives 0 to 15, or -1 for a character that is not a hex digit, which the caller must test before
// combining digits.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The output is written only after every digit has been read, so a false result leaves it as it
// was.
bool ParseHexColor(std::string_view text, eng::Color32& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  // The length is 7 or 9 here, so i + 1 stays in range and at most four bytes are filled.
  // "#FF8000" gives 255, 128 and 0, and alpha keeps its preset 255.
  for (std::size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
    int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[b] = std::uint8_t(hi * 16 + lo);
  }
  out = {bytes[0], bytes[1], bytes[2], bytes[3]};
  return true;
}

// An absent key is reported only when it is required, but a malformed value is reported either
// way; both give back the default.
eng::Color32 ReadHexColor(const eng::JsonIn& in, std::string_view key, bool required, eng::Color32 def) {
  if (!in.has(key)) {
    if (required) in.fail(key, "is missing");
    return def;
  }
  const auto& v = in.node()[std::string(key)];
  eng::Color32 out;
  if (!v.is_string() || !ParseHexColor(v.get<std::string>(), out)) {
    in.failValue(key, v, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return def;
  }
  return out;
}

std::optional<std::filesystem::path> AssetDataFile(std::string_view relative, eng::LoadReport& report) {
  auto path = eng::assets().resolve(relative);
  if (!path) report.add({std::string(relative), "", "", "is not inside the asset root " + eng::assets().root().string()});
  return path;
}

// The pointers lead into the asset's own vectors, so they hold only while the asset lives and its
// lists aren't resized.
std::vector<IItem*> DataShopSkinScriptable::Items(ItemCategory category) {
  std::vector<IItem*> out;
  auto add = [&](auto& list) {
    for (auto& item : list) out.push_back(&item);
  };
  switch (category) {
    case ItemCategory::SKIN: add(skinItems); break;
    case ItemCategory::HAT: add(hatItems); break;
    case ItemCategory::PET: add(petItems); break;
    case ItemCategory::EMOJI: add(emojiItems); break;
  }
  return out;
}

// Null for an empty list or for a pet id of -1. Otherwise an id that the range check refuses falls
// back to the first item.
IItem* DataShopSkinScriptable::EquippedItem(ItemCategory category) {
  auto items = Items(category);
  if (items.empty()) return nullptr;
  int id = UsedItemId(category);
  if (category == ItemCategory::PET && id == -1) return nullptr;
  // Looked up by the category's numeric value, so the order must match the enum's.
  static constexpr std::string_view kLists[] = {"skinItems", "hatItems", "petItems", "emojiItems"};
  return indexInRange(kLists[int(category)], id, items.size()) ? items[std::size_t(id)] : items.front();
}

std::shared_ptr<DataShopSkinScriptable> DataShopSkinScriptable::FromJson(const nlohmann::json& json,
                                                                         const std::string& file,
                                                                         eng::LoadReport& report) {
  return build<DataShopSkinScriptable>(json, file, report, [](const JsonIn& root, DataShopSkinScriptable& a) {
    readList(root, "skinItems", true, a.skinItems);
    readList(root, "hatItems", true, a.hatItems);
    // The one list read without a starter, which fits EquippedItem, where a pet may be absent.
    readList(root, "petItems", false, a.petItems);
    readList(root, "emojiItems", true, a.emojiItems);
  });
}

std::shared_ptr<DataShopSkinScriptable> DataShopSkinScriptable::Load(const std::filesystem::path& file,
                                                                     eng::LoadReport& report) {
  return loadFile<DataShopSkinScriptable>(file, report);
}

std::shared_ptr<DataShopSkinScriptable> DataShopSkinScriptable::LoadFromAssets(eng::LoadReport& report) {
  auto path = AssetDataFile(kFile, report);
  return path ? Load(*path, report) : nullptr;
}

std::shared_ptr<DataMapScriptable> DataMapScriptable::FromJson(const nlohmann::json& json, const std::string& file,
                                                               eng::LoadReport& report) {
  return build<DataMapScriptable>(json, file, report, [](const JsonIn& in, DataMapScriptable& a) {
    a.colorNamePartner = ReadHexColor(in, "colorNamePartner", false, {0, 0, 0, 0}).toColor();
    a.colorNameEnemy = ReadHexColor(in, "colorNameEnemy", false, {0, 0, 0, 0}).toColor();
    // The field's current value is the default, so an absent member keeps what the class declares.
    a.numberMaxRevival = in.opt<int>("numberMaxRevival", a.numberMaxRevival);
    a.timeImortal = in.opt<float>("timeImortal", a.timeImortal);
    a.timeFollowPlayer = in.opt<float>("timeFollowPlayer", a.timeFollowPlayer);
    a.speedReduce = in.opt<float>("speedReduce", a.speedReduce);
    // Unlike the optional members around it, this one must be present, though it may be empty.
    readText(in, "Name", a.Name, false);
    a.timeFreezee = in.opt<float>("timeFreezee", a.timeFreezee);
  });
}

std::shared_ptr<DataMapScriptable> DataMapScriptable::Load(const std::filesystem::path& file,
                                                           eng::LoadReport& report) {
  return loadFile<DataMapScriptable>(file, report);
}

std::shared_ptr<DataMapScriptable> DataMapScriptable::LoadFromAssets(eng::LoadReport& report) {
  auto path = AssetDataFile(kFile, report);
  return path ? Load(*path, report) : nullptr;
}

std::shared_ptr<Enviroment> Enviroment::FromJson(const nlohmann::json& json, const std::string& file,
                                                 eng::LoadReport& report) {
  return build<Enviroment>(json, file, report, [](const JsonIn& root, Enviroment& a) {
    auto list = root.items("enviromentElements");
    if (root.has("enviromentElements") && root.node()["enviromentElements"].is_array()) {
      root.check(!list.empty(), "enviromentElements", "must hold at least one environment");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const JsonIn& in = list[i];
      EnviromentElement e;
      // An entry that isn't an object keeps its position as id and is still appended, so later
      // entries stay at their own index.
      e.id = int(i);
      if (isObject(in)) {
        readText(in, "nameEnvi", e.nameEnvi, true);
        if (read(in, "id", e.id)) {
          in.check(e.id == int(i), "id", "must equal the environment's position " + std::to_string(i) + " in the list");
        }
        readText(in, "skyMaterial", e.skyMaterial, true);
        e.colorShadow = ReadHexColor(in, "colorShadow", true).toColor();
        e.colorFog = ReadHexColor(in, "colorFog", true).toColor();
      }
      a.enviromentElements.push_back(std::move(e));
    }
  });
}

std::shared_ptr<Enviroment> Enviroment::Load(const std::filesystem::path& file, eng::LoadReport& report) {
  return loadFile<Enviroment>(file, report);
}
