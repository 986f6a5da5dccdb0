// The authored catalogue and name pool, and every problem the loaders report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "core/catalogue.hpp"
#include "core/global_config.hpp"
#include "engine/assets.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"

using nlohmann::json;
using eng::testing::TestEngine;

namespace {

// Small JSON builders make a catalogue that loads cleanly, and the tests break copies of it one
// value at a time to see what the loader reports. A loader returns null when it finds a problem
// and adds entries to a LoadReport, each with the file, the member path, the offending value and a
// message. Other tests load the authored assets and check their contents, or cover name splitting,
// the map and environment loaders and the choice of the equipped item. That last choice depends on
// ids kept in the engine's settings store, which starts fresh with each test's engine.
json item(int id, const char* type = "VIDEO", int price = 0, int require = 1) {
  // The two colours cover both accepted forms, six digits and eight digits with alpha. Names are
  // built from the id, so they differ within a list.
  return {{"id", id},       {"name", "Item " + std::to_string(id)},
          {"type", type},   {"price", price},
          {"require", require}, {"look", {{"shape", "bob"}, {"palette", {"#112233", "#445566AA"}}}}};
}

json skin(int id, const char* tier) {
  // Only the first skin may be free: a CURRENCY item after it needs a price above 0, so the others
  // cost 100.
  json s = item(id, "CURRENCY", id == 0 ? 0 : 100);
  s["typeSkin"] = tier;
  return s;
}

// A small catalogue that loads without a problem.
json validCatalogue() {
  // Ids must equal list positions here, or the loader rejects the data. The pet costs 250 because
  // even the first pet may not be free, and it may ask for level 2, whereas a first emoji with a
  // raised level is refused as a starter. Six emojis fill the permitted ids 0 to 5, so adding one
  // more is enough to break the limit.
  json c;
  c["skinItems"] = {skin(0, "BASIC"), skin(1, "STAR"), skin(2, "PREMIUM")};
  c["hatItems"] = {item(0), item(1)};
  c["petItems"] = json::array({item(0, "CURRENCY", 250, 2)});  // one element: {x} alone may read as x itself
  c["emojiItems"] = json::array();
  for (int i = 0; i < 6; ++i) c["emojiItems"].push_back(item(i));
  return c;
}

class CatalogueTest : public ::testing::Test {
protected:
  // Gives each test its own settings store and log, so ids equipped in one test cannot reach
  // another.
  TestEngine engine;
};

TEST_F(CatalogueTest, TheAuthoredCatalogueLoadsWithThreeSkinTiersAndSixFinishers) {
  eng::LoadReport report;
  auto shop = DataShopSkinScriptable::LoadFromAssets(report);
  ASSERT_TRUE(report.ok()) << report.text();
  ASSERT_TRUE(shop);
  std::map<SkinType, int> tiers;
  // Indexing the map creates a count of 0 for a tier that never occurs, so an absent tier fails
  // the checks below rather than being skipped.
  for (const auto& s : shop->skinItems) ++tiers[s.typeSkin];
  EXPECT_GE(tiers[SkinType::BASIC], 4);
  EXPECT_GE(tiers[SkinType::STAR], 4);
  EXPECT_GE(tiers[SkinType::PREMIUM], 4);
  EXPECT_GE(shop->hatItems.size(), 6u);
  EXPECT_EQ(shop->emojiItems.size(), 6u);
  EXPECT_FALSE(shop->petItems.empty());
  for (ItemCategory c : {ItemCategory::SKIN, ItemCategory::HAT, ItemCategory::PET, ItemCategory::EMOJI}) {
    // Made anew for each category: a name may appear in two categories but not twice in one.
    std::set<std::string> names;
    // Items gives the four differently typed lists through the common IItem pointer, so one loop
    // can check them all.
    for (IItem* i : shop->Items(c)) {
      EXPECT_EQ(i->category, c);
      EXPECT_FALSE(i->look.palette.empty()) << i->name;
      EXPECT_TRUE(names.insert(i->name).second) << "two items named " << i->name;
    }
  }
  EXPECT_EQ(shop->skinItems[0].look.palette.size(), 4u);
}

TEST_F(CatalogueTest, EveryProblemNamesTheFileTheMemberAndTheValue) {
  struct Case {
    const char* name;
    std::function<void(json&)> spoil;
    std::string member, value, problem;
  };
  // Each row spoils one thing and expects one report. The value is written as JSON, so the text 1
  // appears with its quotes while the number 5 does not, and it is empty when the member is
  // absent. The seventh emoji has id 6 at position 6, so only the upper limit is broken. The id
  // 10000000000 is above 2147483647 and must be reported as it stands, not wrapped into 32 bits.
  const Case cases[] = {
      {"empty skins", [](json& c) { c["skinItems"] = json::array(); }, "skinItems", "[]", "at least one item"},
      {"no hats", [](json& c) { c.erase("hatItems"); }, "hatItems", "", "is missing"},
      {"emojis not a list", [](json& c) { c["emojiItems"] = json::object(); }, "emojiItems", "{}", "must be an array"},
      {"id off its position", [](json& c) { c["skinItems"][1]["id"] = 5; }, "skinItems[1].id", "5", "position 1"},
      {"a seventh emoji", [](json& c) { c["emojiItems"].push_back(item(6)); }, "emojiItems[6].id", "6", "0 to 5"},
      {"id past 32 bits", [](json& c) { c["hatItems"][1]["id"] = 10000000000LL; }, "hatItems[1].id", "10000000000",
       "32-bit"},
      {"id not a number", [](json& c) { c["hatItems"][1]["id"] = "1"; }, "hatItems[1].id", "\"1\"", "wrong type"},
      {"negative price", [](json& c) { c["hatItems"][1]["price"] = -5; }, "hatItems[1].price", "-5", "0 to 1000000"},
      {"free coin item", [](json& c) { c["skinItems"][1]["price"] = 0; }, "skinItems[1].price", "0", "above 0"},
      {"free first pet", [](json& c) { c["petItems"][0]["price"] = 0; }, "petItems[0].price", "0", "above 0"},
      {"negative level", [](json& c) { c["hatItems"][1]["require"] = -1; }, "hatItems[1].require", "-1", "0 to 10000"},
      {"late starter", [](json& c) { c["emojiItems"][0]["require"] = 3; }, "emojiItems[0].require", "3", "starter"},
      {"unknown buy type", [](json& c) { c["skinItems"][2]["type"] = "COINS"; }, "skinItems[2].type", "\"COINS\"",
       "\"CURRENCY\" or \"VIDEO\""},
      {"no tier", [](json& c) { c["skinItems"][1].erase("typeSkin"); }, "skinItems[1].typeSkin", "", "is missing"},
      {"unknown tier", [](json& c) { c["skinItems"][1]["typeSkin"] = "GOLD"; }, "skinItems[1].typeSkin", "\"GOLD\"",
       "\"PREMIUM\""},
      {"empty name", [](json& c) { c["hatItems"][0]["name"] = ""; }, "hatItems[0].name", "\"\"", "must not be empty"},
      {"no look", [](json& c) { c["petItems"][0].erase("look"); }, "petItems[0].look", "", "is missing"},
      {"bad colour", [](json& c) { c["skinItems"][0]["look"]["palette"][1] = "red"; }, "skinItems[0].look.palette[1]",
       "\"red\"", "#RRGGBB"},
      {"no colours", [](json& c) { c["hatItems"][1]["look"]["palette"] = json::array(); }, "hatItems[1].look.palette",
       "[]", "at least one colour"},
      {"no shape", [](json& c) { c["hatItems"][1]["look"].erase("shape"); }, "hatItems[1].look.shape", "", "missing"},
      {"item not an object", [](json& c) { c["petItems"][0] = 42; }, "petItems[0]", "42", "must be an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each row keeps one spoiled value from leaking into the next.
    json data = validCatalogue();
    c.spoil(data);
    eng::LoadReport report;
    EXPECT_EQ(DataShopSkinScriptable::FromJson(data, "shop.json", report), nullptr);
    // Exactly one issue also proves that a fault brings no follow-on reports: a pet replaced by 42
    // is not also reported for lacking an id, a name and the rest.
    ASSERT_EQ(report.issues().size(), 1u) << report.text();
    const eng::LoadIssue& issue = report.issues()[0];
    EXPECT_EQ(issue.file, "shop.json");
    EXPECT_EQ(issue.member, c.member);
    EXPECT_EQ(issue.value, c.value);
    // Only a fragment of the message is compared, so its wording can change around that part.
    EXPECT_NE(issue.problem.find(c.problem), std::string::npos) << issue.problem;
  }
}

TEST_F(CatalogueTest, AllProblemsAreCollectedAndFileProblemsNameTheFile) {
  json data = validCatalogue();
  // Id 0 at position 2 and a numeric buy type sit in different lists, so finding both shows that
  // loading goes on past the first problem.
  data["skinItems"][2]["id"] = 0;
  data["hatItems"][0]["type"] = 1;
  eng::LoadReport report;
  EXPECT_EQ(DataShopSkinScriptable::FromJson(data, "shop.json", report), nullptr);
  EXPECT_EQ(report.issues().size(), 2u) << report.text();

  // Problems already in a shared report belong to other files.
  EXPECT_NE(DataShopSkinScriptable::FromJson(validCatalogue(), "shop.json", report), nullptr);
  eng::LoadReport clean;
  EXPECT_NE(DataShopSkinScriptable::FromJson(validCatalogue(), "shop.json", clean), nullptr) << clean.text();

  eng::testing::TempDir dir("catalogue_test");
  // The temporary stream closes at the end of this statement, so the unfinished JSON is on disk
  // before Load reads it.
  std::ofstream(dir / "broken.json") << "{\"skinItems\": [";
  struct Case {
    std::filesystem::path file;
    std::string problem;
  };
  // The first file is never created, so the two rows separate a failed read from a failed parse.
  for (const auto& c : {Case{dir / "missing.json", "cannot be read"}, Case{dir / "broken.json", "not valid JSON"}}) {
    eng::LoadReport r;
    EXPECT_EQ(DataShopSkinScriptable::Load(c.file, r), nullptr);
    ASSERT_EQ(r.issues().size(), 1u);
    EXPECT_EQ(r.issues()[0].file, c.file.string());
    EXPECT_NE(r.issues()[0].problem.find(c.problem), std::string::npos) << r.text();
  }
  eng::LoadReport top;
  EXPECT_EQ(DataShopSkinScriptable::FromJson(json::array(), "shop.json", top), nullptr);
  EXPECT_NE(top.text().find("must hold a JSON object"), std::string::npos);
}

TEST_F(CatalogueTest, TheNamePoolHoldsNinetyOneNamesWithFiveTwiceAndOneWithABlank) {
  eng::LoadReport report;
  auto map = DataMapScriptable::LoadFromAssets(report);
  ASSERT_TRUE(map) << report.text();
  auto names = SplitNames(map->Name);
  // Repeats are counted: 91 pieces with five names occurring twice make 86 different names.
  EXPECT_EQ(names.size(), 91u);
  std::map<std::string, int> seen;
  for (const auto& n : names) {
    ++seen[n];
    EXPECT_FALSE(n.empty());
    EXPECT_NE(n.front(), ' ') << n;
    EXPECT_NE(n.back(), ' ') << n;
  }
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](auto& p) { return p.second == 2; }), 5);
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](auto& p) { return p.second > 2; }), 0);
  // The first and last characters were checked above, so the blank counted here lies inside the
  // name.
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](auto& n) { return n.find(' ') != std::string::npos; }), 1);
  // The map values nobody reads keep the defaults of a new asset.
  EXPECT_EQ(map->numberMaxRevival, 1);
  EXPECT_FLOAT_EQ(map->speedReduce, 0.8f);
  // All four channels are zero, alpha included.
  EXPECT_EQ(map->colorNameEnemy, (eng::Color{0, 0, 0, 0}));
}

TEST_F(CatalogueTest, NameSplittingKeepsEmptyPiecesAndBlanks) {
  using V = std::vector<std::string>;
  // Empty text gives one empty piece, not an empty list.
  EXPECT_EQ(SplitNames(""), V{""});
  // Only commas divide the text. Two in a row leave an empty piece between them, and the blank
  // after Bo is not trimmed.
  EXPECT_EQ(SplitNames("Ann,,Bo "), (V{"Ann", "", "Bo "}));
  // A comma at the end still opens one more piece, which is empty.
  EXPECT_EQ(SplitNames("Mary Jo,"), (V{"Mary Jo", ""}));
}

TEST_F(CatalogueTest, MapAndEnvironmentProblemsAreReported) {
  struct Case {
    const char* name;
    json data;
    std::string member, value;
  };
  const Case maps[] = {
      {"no name pool", json::object(), "Name", ""},
      {"name pool not text", {{"Name", 3}}, "Name", "3"},
      {"bad colour", {{"Name", "A"}, {"colorNamePartner", "#12"}}, "colorNamePartner", "\"#12\""},
  };
  for (const auto& c : maps) {
    eng::LoadReport r;
    EXPECT_EQ(DataMapScriptable::FromJson(c.data, "names.json", r), nullptr) << c.name;
    ASSERT_EQ(r.issues().size(), 1u) << c.name << ": " << r.text();
    EXPECT_EQ(r.issues()[0].member, c.member) << c.name;
    EXPECT_EQ(r.issues()[0].value, c.value) << c.name;
  }

  // The extra pair of braces makes the member a list holding one environment object. Its two
  // colours have eight and six digits, to test alpha both given and left out.
  json envi = {{"enviromentElements",
                {{{"nameEnvi", "Beach"}, {"id", 0}, {"skyMaterial", "sky_beach"}, {"colorShadow", "#20304080"},
                  {"colorFog", "#FFEEDD"}}}}};
  eng::LoadReport ok;
  auto loaded = Enviroment::FromJson(envi, "environments.json", ok);
  ASSERT_TRUE(loaded) << ok.text();
  // The eight digits are read in pairs as red, green, blue and alpha, so the last pair, 80, is the
  // alpha.
  EXPECT_EQ(loaded->enviromentElements[0].colorShadow, (eng::Color32{0x20, 0x30, 0x40, 0x80}.toColor()));
  // A colour of six digits is fully opaque.
  EXPECT_EQ(loaded->enviromentElements[0].colorFog.a, 1.f);

  // The only element is at position 0, so id 2 breaks the same position rule that the shop lists
  // follow.
  envi["enviromentElements"][0]["id"] = 2;
  eng::LoadReport bad;
  EXPECT_EQ(Enviroment::FromJson(envi, "environments.json", bad), nullptr);
  ASSERT_EQ(bad.issues().size(), 1u) << bad.text();
  EXPECT_EQ(bad.issues()[0].member, "enviromentElements[0].id");
  EXPECT_EQ(bad.issues()[0].value, "2");
}

}  // namespace

namespace {

TEST_F(CatalogueTest, AnEquippedIdOutsideTheListShowsTheFirstItem) {
  eng::LoadReport report;
  auto shop = DataShopSkinScriptable::FromJson(validCatalogue(), "shop.json", report);
  ASSERT_TRUE(shop) << report.text();
  auto& store = engine.settings();
  // Nothing has been stored yet: an unset skin means the first one, while an unset pet means none.
  EXPECT_EQ(shop->EquippedItem(ItemCategory::SKIN), &shop->skinItems[0]);
  EXPECT_EQ(shop->EquippedItem(ItemCategory::PET), nullptr);  // no pet
  store.setInt("User_Data_UsedSkin", 2);
  // A stored 0 differs from nothing stored: it equips the first pet.
  store.setInt("User_Data_UsedPet", 0);
  EXPECT_EQ(shop->EquippedItem(ItemCategory::SKIN), &shop->skinItems[2]);
  EXPECT_EQ(shop->EquippedItem(ItemCategory::PET), &shop->petItems[0]);

  // Two hats make 0 and 1 the valid ids, so 7 falls back to the first hat and logs the permitted
  // range.
  store.setInt("User_Data_UsedHat", 7);
  EXPECT_EQ(shop->EquippedItem(ItemCategory::HAT), &shop->hatItems[0]);
  EXPECT_TRUE(engine.logs().contains("hatItems: index 7 is out of range (valid: 0 to 1)"));
  // The fallback affects only what is shown; the stored id is not overwritten.
  EXPECT_EQ(store.getInt("User_Data_UsedHat"), 7);
  // Negative ids take the same fallback as ids past the end.
  store.setInt("User_Data_UsedEmoji", -3);
  EXPECT_EQ(shop->EquippedItem(ItemCategory::EMOJI), &shop->emojiItems[0]);
  // A value that is none of the four categories has no list to fall back on, so the result is
  // null.
  EXPECT_EQ(shop->EquippedItem(ItemCategory(9)), nullptr);
}

}  // namespace
