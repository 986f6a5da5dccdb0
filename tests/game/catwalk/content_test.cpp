// The authored content: the levels file and its loader, the sounds and their manifest, the art.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <unistd.h>

#include "catwalk/art/icons.hpp"
#include "catwalk/art/model.hpp"
#include "catwalk/art/shop_art.hpp"
#include "catwalk/level/cards.hpp"
#include "engine/assets.hpp"
#include "engine/audio/wav.hpp"
#include "engine/render/png.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using eng::testing::TestEngine;

fs::path levelsFile() { return eng::defaultAssetRoot() / "data" / "levels.json"; }

// Parses without loadCards, so callers get items, grades and looks and need no engine. A failed
// report is an EXPECT, not an ASSERT, because ASSERT cannot be used in a function that returns a
// value. A file that cannot be opened makes the JSON parser throw, which ends the calling test.
std::vector<Cards> authoredLevels() {
  std::ifstream in(levelsFile());
  std::vector<Cards> levels;
  auto report = parseCards(nlohmann::json::parse(in), levelsFile().string(), levels);
  EXPECT_TRUE(report.ok()) << report.text();
  return levels;
}

// Mean per-channel difference of two images of one size, 0..255.
double difference(const eng::PixelImage& a, const eng::PixelImage& b) {
  // Images of different sizes count as wholly different. The early return also keeps the loop,
  // which runs over the pixels of a, from indexing past the end of b.
  if (a.width != b.width || a.height != b.height) return 255.0;
  double sum = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      sum += std::abs(int((a.rgba[i] >> shift) & 0xFF) - int((b.rgba[i] >> shift) & 0xFF));
  // Four channels per pixel go into the mean: two one-pixel images that differ by 40 in a single
  // channel give 40 / 4 = 10. Empty canvas around a drawing therefore pulls the result down, which
  // is why the limits in the art tests are small.
  return sum / double(a.rgba.size() * 4);
}

// Share of pixels, 0 to 1, whose lowest byte is above 16, so very faint pixels do not count as
// drawn. An image without pixels gives 0 instead of dividing by zero.
double coverage(const eng::PixelImage& img) {
  std::size_t n = 0;
  for (auto px : img.rgba) n += (px & 0xFF) > 16;
  return img.rgba.empty() ? 0.0 : double(n) / double(img.rgba.size());
}

// ---- The authored levels

TEST(AuthoredLevels, FollowTheDesignRules) {
  const auto levels = authoredLevels();
  ASSERT_GE(levels.size(), 20u);
  std::set<std::string> themes, names;
  std::set<int> kinds, fittingPositions;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const Cards& level = levels[i];
    SCOPED_TRACE("level " + std::to_string(i) + " " + level.concepttemName);
    // The stored index has to equal the position in the list; the loader reports a mismatch as
    // well, see the case "index off its position".
    EXPECT_EQ(level.levelIndex, int(i));
    EXPECT_TRUE(names.insert(level.concepttemName).second) << "concept names are unique";
    themes.insert(level.theme);
    EXPECT_GE(level.items.size(), 3u);
    EXPECT_LE(level.items.size(), 6u);
    const auto offers = [&](int k) { return std::count(level.items.begin(), level.items.end(), k) > 0; };
    EXPECT_FALSE(offers(clothing::skirt) && offers(clothing::bottom)) << "a dress and trousers do not layer";
    for (int kind : level.items) {
      kinds.insert(kind);
      EXPECT_EQ(std::count(level.items.begin(), level.items.end(), kind), 1) << "one platform per kind";
      const auto& grades = *level.points(kind);
      // These two are ASSERTs because the loop below indexes options 0 to 2 and the art tests rely
      // on three looks per kind.
      ASSERT_EQ(grades.size(), 3u) << clothing::kindName(kind);
      ASSERT_EQ(level.looks[std::size_t(kind)].size(), 3u);
      // Stored grades: the fitting option 7 to 9, the others 1 to 5.
      int high = 0;
      // Grades 8, 2, 3 leave high at 1 and pass. A grade of 6 fails, since it is too low to count
      // as fitting and above the limit of 5 for the others. Two grades of 7 or more fail the check
      // after the loop.
      for (int o = 0; o < 3; ++o) {
        const int g = grades[std::size_t(o)];
        if (g >= 7) {
          ++high;
          fittingPositions.insert(o);
        } else {
          EXPECT_GE(g, 1) << clothing::kindName(kind) << " option " << o;
          EXPECT_LE(g, 5) << clothing::kindName(kind) << " option " << o;
        }
      }
      EXPECT_EQ(high, 1) << clothing::kindName(kind) << ": exactly one option fits the concept";
    }
  }
  // The sets gathered over all levels are compared exactly, so a level with a new theme needs that
  // theme added here, and dropping the last level of a theme fails as well.
  EXPECT_EQ(themes, (std::set<std::string>{"beach", "date", "eighties", "formal", "gala", "night club", "sport"}));
  EXPECT_EQ(kinds.size(), 8u) << "every clothing kind has a platform somewhere";
  EXPECT_EQ(fittingPositions, (std::set<int>{0, 1, 2})) << "the fitting option moves around";
}

// Unlike parseCards alone, loadCards also draws the option pictures and registers them as sprites,
// so an engine has to exist first. Most checks compare pointers: equal pointers show that a
// picture was reused, not drawn a second time.
TEST(AuthoredLevels, LoadWithTheirPicturesRegistered) {
  TestEngine engine;
  std::vector<Cards> levels;
  const auto report = loadCards(levelsFile(), levels);
  ASSERT_TRUE(report.ok()) << report.text();
  ASSERT_GE(levels.size(), 20u);
  const Cards& first = levels[0];
  for (int kind : first.items) {
    const auto& pictures = *first.pictures(kind);
    ASSERT_EQ(pictures.size(), 3u);
    for (int o = 0; o < 3; ++o) {
      ASSERT_TRUE(pictures[std::size_t(o)]);
      EXPECT_EQ(pictures[std::size_t(o)]->width(), art::kIconSize);
      EXPECT_EQ(pictures[std::size_t(o)]->height(), art::kIconSize);
      // The sprite name is built from level, kind and option, so kind 3, option 1 of level 0 is
      // "item/0/3/1". Reuse between loads goes by this name, so the parts and their order must
      // stay unique for each picture.
      const std::string name = "item/0/" + std::to_string(kind) + "/" + std::to_string(o);
      EXPECT_EQ(pictures[std::size_t(o)]->name, name);
      EXPECT_EQ(eng::assets().sprite(name), pictures[std::size_t(o)]);
    }
  }
  // Kinds a level does not offer have no pictures; the getters hand out the same lists.
  for (int kind = 0; kind < clothing::kindCount; ++kind) {
    if (std::find(first.items.begin(), first.items.end(), kind) == first.items.end()) {
      EXPECT_TRUE(first.pictures(kind)->empty());
    }
  }
  // Addresses are compared, not contents: the named getter must return a reference to the very
  // list that pictures() points to.
  EXPECT_EQ(&first.retriveTshirtItems(), first.pictures(clothing::tshirt));
  EXPECT_EQ(&first.retriveGloves(), first.pictures(clothing::gloves));
  // A code outside 0 to 7 gives a null pointer, whereas a valid kind that the level does not offer
  // gives an empty list, as checked above. Callers have to tell the two apart before they
  // dereference.
  EXPECT_EQ(first.pictures(8), nullptr);
  EXPECT_EQ(first.points(-1), nullptr);

  // Loading for one level draws only that level's pictures, and reuses what is registered.
  std::vector<Cards> one;
  // The third argument picks the one level to draw. Index 99 falls back to level 0, so level 0 has
  // its pictures while level 1 is parsed but its picture lists stay empty.
  ASSERT_TRUE(loadCards(levelsFile(), one, 99).ok());
  EXPECT_EQ(one[0].pictures(first.items[0])->front(), first.pictures(first.items[0])->front()) << "past the end is level 0";
  EXPECT_TRUE(one[1].pictures(one[1].items[0])->empty());

  // A second load reuses the registered pictures.
  std::vector<Cards> again;
  ASSERT_TRUE(loadCards(levelsFile(), again).ok());
  EXPECT_EQ(again[0].pictures(first.items[0])->front(), first.pictures(first.items[0])->front());

  // Model pieces are drawn on first use, on the shared canvas, with the feet as pivot.
  const int kind = first.items[0];
  auto piece = levelPieceSprite(first, 0, kind, 2);
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->width(), art::kModelWidth);
  EXPECT_EQ(piece->height(), art::kModelHeight);
  EXPECT_EQ(piece->pivot, art::kModelPivot);
  // The second request returns the same sprite, so a piece is drawn once. Option 3 and kind 9 lie
  // just outside or beyond their ranges and give null.
  EXPECT_EQ(levelPieceSprite(first, 0, kind, 2), piece);
  EXPECT_EQ(levelPieceSprite(first, 0, kind, 3), nullptr);
  EXPECT_EQ(levelPieceSprite(first, 0, 9, 0), nullptr);
  // Draws the pieces of a level ahead of use. Looking up option 2 of the last offered kind shows
  // that the run got to the end of both kinds and options.
  buildLevelPieces(levels[1], 1);
  EXPECT_TRUE(eng::assets().hasSprite("piece/1/" + std::to_string(levels[1].items.back()) + "/2"));
}

// ---- Broken level files: every problem names the file, the member and the value

nlohmann::json validFile() {
  // The style doubles as the name and the colours are fixed, so the options built here differ only
  // in style and grade.
  auto option = [](const char* style, int grade) {
    return nlohmann::json{{"name", style}, {"style", style}, {"primary", "#FF8800"}, {"secondary", "#FFFFFF"},
                          {"pattern", "stripes"}, {"accent", "#FFD740"}, {"grade", grade}};
  };
  // The JSON library turns a braced list into an object when each element is a pair led by a
  // string. The list {0, 1} therefore stays an array, as does the colour.
  nlohmann::json level{{"levelIndex", 0},
                       {"concepttemName", "Beach Party"},
                       {"theme", "beach"},
                       {"color", {255, 138, 48, 255}},
                       {"items", {0, 1}}};
  level["options"]["tshirt"] = {option("tank", 8), option("sweater", 2), option("shirt", 3)};
  level["options"]["shoes"] = {option("boot", 1), option("flipflop", 9), option("loafer", 3)};
  return nlohmann::json{{"levels", {level}}};
}

// What one case changes and what the loader must say about it. The member is the full path with
// indices from 0. The value is the offending JSON as text, so a string keeps its quotes, or a
// count such as "2 options"; it is empty if the member is absent. The problem is only a part of
// the message, so wording around it may change.
struct BrokenCase {
  const char* what;
  std::function<void(nlohmann::json&)> breakIt;
  std::string member, value, problem;
};

class BrokenLevels : public ::testing::TestWithParam<BrokenCase> {};

// Each case starts from a fresh valid file and applies its own change, so cases cannot affect each
// other and the reported issue stems from that change.
TEST_P(BrokenLevels, ReportFileMemberAndValue) {
  const auto& c = GetParam();
  nlohmann::json j = validFile();
  c.breakIt(j);
  // Cases run as parallel processes: each writes its own file.
  eng::testing::TempDir dir("broken_levels");
  const fs::path file = dir / "levels.json";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // loadCards opens the file.
  std::ofstream(file) << j.dump();
  TestEngine engine;
  // The list starts with one card, so finding it empty afterwards proves that loadCards clears it
  // on failure.
  std::vector<Cards> out{Cards{}};
  const auto report = loadCards(file, out);
  EXPECT_TRUE(out.empty()) << "nothing is handed out from a broken file";
  ASSERT_FALSE(report.ok());
  const auto& issues = report.issues();
  // The issue is searched by member because one change may raise more than one issue. The ASSERT
  // after it must come before hit is dereferenced.
  const auto hit = std::find_if(issues.begin(), issues.end(), [&](const eng::LoadIssue& i) { return i.member == c.member; });
  ASSERT_NE(hit, issues.end()) << report.text();
  EXPECT_EQ(hit->file, file.string());
  EXPECT_EQ(hit->value, c.value);
  EXPECT_NE(hit->problem.find(c.problem), std::string::npos) << hit->problem;
  // The whole file has to be judged before any drawing starts: in the case "second level broken"
  // level 0 is valid, yet none of its pictures may be registered.
  EXPECT_EQ(eng::assets().spriteCount(), 0u) << "no pictures are drawn for a broken file";
}

// Where a range is tested, several values sit one step outside it: kinds 8 and -1 against 0 to 7,
// grade 10 against 0 to 9. A new case needs a description of its own, as caseName builds the test
// name from it.
const BrokenCase kBroken[] = {
    {"no levels member", [](auto& j) { j.erase("levels"); }, "levels", "", "is missing"},
    {"empty level list", [](auto& j) { j["levels"] = nlohmann::json::array(); }, "levels", "[]", "at least one level"},
    {"kind code out of range", [](auto& j) { j["levels"][0]["items"][1] = 8; }, "levels[0].items[1]", "8", "kind code from 0 to 7"},
    {"negative kind code", [](auto& j) { j["levels"][0]["items"][0] = -1; }, "levels[0].items[0]", "-1", "kind code"},
    {"no platforms", [](auto& j) { j["levels"][0]["items"] = nlohmann::json::array(); }, "levels[0].items", "[]", "at least one"},
    {"grade past nine", [](auto& j) { j["levels"][0]["options"]["tshirt"][2]["grade"] = 10; },
     "levels[0].options.tshirt[2].grade", "10", "from 0 to 9"},
    {"grade as text", [](auto& j) { j["levels"][0]["options"]["shoes"][0]["grade"] = "8"; },
     "levels[0].options.shoes[0].grade", "\"8\"", "from 0 to 9"},
    {"missing grade", [](auto& j) { j["levels"][0]["options"]["shoes"][1].erase("grade"); },
     "levels[0].options.shoes[1].grade", "", "is missing"},
    {"two options only", [](auto& j) { j["levels"][0]["options"]["shoes"].erase(2); }, "levels[0].options.shoes", "2 options",
     "at least three"},
    {"offered kind without options", [](auto& j) { j["levels"][0]["items"].push_back(4); }, "levels[0].options.bottom", "",
     "three options"},
    {"colour byte too big", [](auto& j) { j["levels"][0]["color"][1] = 300; }, "levels[0].color[1]", "300", "byte from 0 to 255"},
    {"colour with two bytes", [](auto& j) { j["levels"][0]["color"] = {1, 2}; }, "levels[0].color", "[1,2]", "3 or 4 bytes"},
    {"malformed hex colour", [](auto& j) { j["levels"][0]["options"]["tshirt"][0]["primary"] = "#12345"; },
     "levels[0].options.tshirt[0].primary", "\"#12345\"", "#rrggbb"},
    {"style of another kind", [](auto& j) { j["levels"][0]["options"]["tshirt"][1]["style"] = "boot"; },
     "levels[0].options.tshirt[1].style", "\"boot\"", "is not a tshirt style"},
    {"unknown pattern", [](auto& j) { j["levels"][0]["options"]["shoes"][2]["pattern"] = "plaid"; },
     "levels[0].options.shoes[2].pattern", "\"plaid\"", "is not a pattern"},
    {"unknown kind name", [](auto& j) { j["levels"][0]["options"]["hats"] = nlohmann::json::array(); },
     "levels[0].options.hats", "[]", "is not a clothing kind"},
    {"unknown theme", [](auto& j) { j["levels"][0]["theme"] = "space"; }, "levels[0].theme", "\"space\"", "is not a theme"},
    {"index off its position", [](auto& j) { j["levels"][0]["levelIndex"] = 3; }, "levels[0].levelIndex", "3", "position 0"},
    {"empty concept name", [](auto& j) { j["levels"][0]["concepttemName"] = ""; }, "levels[0].concepttemName", "\"\"",
     "must not be empty"},
    {"second level broken", [](auto& j) {
       // This is a copy, so the edits below leave level 0 valid. The index is set to 1 to match
       // the new position; otherwise an index issue would be reported beside the grade.
       auto second = j["levels"][0];
       second["levelIndex"] = 1;
       second["options"]["shoes"][0]["grade"] = -2;
       j["levels"].push_back(second);
     }, "levels[1].options.shoes[0].grade", "-2", "from 0 to 9"},
};

// GoogleTest accepts only letters, digits and underscores in these names, so "grade as text"
// becomes "grade_as_text". Descriptions that differ only in punctuation would end up equal, and
// duplicate names are refused. The cast is needed because isalnum is undefined for negative char
// values.
std::string caseName(const ::testing::TestParamInfo<BrokenCase>& param) {
  std::string n = param.param.what;
  std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return n;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenLevels, ::testing::ValuesIn(kBroken), caseName);

// When there is no JSON to examine, the single issue concerns the file as a whole. The first path
// is never created; the second file stops inside an open array.
TEST(BrokenLevelFiles, UnreadableAndMalformedFilesAreOneIssueEach) {
  TestEngine engine;
  std::vector<Cards> out;
  eng::testing::TempDir dir("bad_levels");
  const fs::path missing = dir / "no_such_levels.json";
  auto report = loadCards(missing, out);
  ASSERT_EQ(report.issues().size(), 1u);
  EXPECT_EQ(report.issues()[0].file, missing.string());
  EXPECT_NE(report.issues()[0].problem.find("cannot be read"), std::string::npos);

  const fs::path bad = dir / "bad_levels.json";
  std::ofstream(bad) << "{\"levels\": [";
  report = loadCards(bad, out);
  ASSERT_EQ(report.issues().size(), 1u);
  EXPECT_NE(report.issues()[0].problem.find("not valid JSON"), std::string::npos);
  EXPECT_TRUE(out.empty());
}

// Three unrelated members are broken at once. Exactly three issues means that the parser goes on
// after the first one and that no error is reported twice under another member.
TEST(BrokenLevelFiles, EveryProblemOfAFileIsReported) {
  nlohmann::json j = validFile();
  j["levels"][0]["items"][0] = 12;
  j["levels"][0]["options"]["shoes"][0]["grade"] = 11;
  j["levels"][0]["color"] = "orange";
  std::vector<Cards> out;
  const auto report = parseCards(j, "levels.json", out);
  EXPECT_EQ(report.issues().size(), 3u) << report.text();
}

// ---- Sounds

TEST(SoundManifest, NamesEverySoundTheGamePlaysAndEachFileLoads) {
  const fs::path root = eng::defaultAssetRoot();
  std::ifstream in(root / "data" / "sounds.json");
  ASSERT_TRUE(in) << (root / "data" / "sounds.json");
  const auto manifest = nlohmann::json::parse(in);
  std::map<std::string, nlohmann::json> byName;
  for (const auto& s : manifest.at("sounds")) {
    // emplace leaves the first entry in place and returns false for a name already present, which
    // is how duplicates show up.
    EXPECT_TRUE(byName.emplace(s.at("name").get<std::string>(), s).second) << "duplicate " << s.at("name");
  }
  const std::vector<std::string> music = {"Home", "GamePlay", "Ranking", "ShopHome"};
  const std::vector<std::string> effects = {"Click",   "Apply",  "Chose", "Greet",  "Lose",   "Amazing",
                                            "Awesome", "Cool",   "Greate", "Like",  "Nice",   "Wow",
                                            "Pretty",  "Fancy",  "Glamorous", "Stunning", "Fabulous"};
  std::uintmax_t bytes = 0;
  // The loop covers every entry of the manifest, including names in neither list. Such a name is
  // treated as an effect, so it must not loop.
  for (const auto& [name, entry] : byName) {
    SCOPED_TRACE(name);
    const fs::path file = root / entry.at("file").get<std::string>();
    std::string error;
    auto clip = eng::audio::loadWav(file, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_GT(clip->length(), 0.04);
    bytes += fs::file_size(file);
    const bool isMusic = std::find(music.begin(), music.end(), name) != music.end();
    EXPECT_EQ(entry.at("loop").get<bool>(), isMusic);
    if (isMusic) {
      EXPECT_GE(clip->length(), 8.0);
      EXPECT_LE(clip->length(), 16.0);
      EXPECT_LT(entry.at("volume").get<double>(), 0.6) << "music sits under the effects";
      EXPECT_EQ(entry.at("pitchVariance").get<double>(), 0.0) << "music keeps its pitch";
    }
  }
  // The loop above sees only entries that exist, so names missing from the manifest are found
  // here.
  for (const auto& n : music) EXPECT_TRUE(byName.count(n)) << n;
  for (const auto& n : effects) EXPECT_TRUE(byName.count(n)) << n;
  // A budget for all sound files together: 6 * 1024 * 1024 = 6291456 bytes.
  EXPECT_LT(bytes, 6u * 1024 * 1024);
}

// ---- Art

TEST(Art, TheThreeOptionsOfEveryPlatformLookDifferent) {
  const auto levels = authoredLevels();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    for (int kind : levels[i].items) {
      SCOPED_TRACE(levels[i].concepttemName + " " + std::string(clothing::kindName(kind)));
      const auto& looks = levels[i].looks[std::size_t(kind)];
      // A quarter-size drawing is enough to compare shapes and colours on every platform.
      std::vector<eng::PixelImage> pieces;
      for (const auto& look : looks) {
        // The scale of 0.25 matches the quarter-size canvas, so drawItem can keep working in full
        // model coordinates.
        art::Canvas c(art::kModelWidth / 4, art::kModelHeight / 4, 0.25f);
        art::drawItem(c, kind, look);
        pieces.push_back(c.take());
        EXPECT_GT(coverage(pieces.back()), 0.0005) << look.name;
      }
      // Compares the pairs 0-1, 0-2 and 1-2. The limit is low because most of the canvas is empty:
      // a piece on 1% of the pixels that differs by 60 in every channel averages only 0.6.
      for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) EXPECT_GT(difference(pieces[std::size_t(a)], pieces[std::size_t(b)]), 0.3);
    }
  }
  // Full-size pictures of one level's platforms, with the fitting option among them.
  const Cards& level = levels[4];
  for (int kind : level.items) {
    std::vector<eng::PixelImage> icons;
    for (const auto& look : level.looks[std::size_t(kind)]) icons.push_back(art::itemIcon(kind, look));
    for (const auto& icon : icons) {
      EXPECT_EQ(icon.width, art::kIconSize);
      EXPECT_EQ(icon.height, art::kIconSize);
    }
    EXPECT_GT(difference(icons[0], icons[1]), 1.0);
    EXPECT_GT(difference(icons[1], icons[2]), 1.0);
    EXPECT_GT(difference(icons[0], icons[2]), 1.0);
  }
}

TEST(Art, ModelPiecesShareOneCanvasAndSwapVisibly) {
  const auto& skin = art::defaultSkins()[0];
  // The body must stay the first entry, as the check of the soles reads it back as layers[0].
  std::vector<eng::PixelImage> layers = {art::skinBody(skin)};
  for (int kind = 0; kind < clothing::kindCount; ++kind) layers.push_back(art::basePiece(kind, skin));
  for (int kind = 0; kind < clothing::kindCount; ++kind) {
    // The style is the first one listed for this kind, because a style belongs to one kind only;
    // the loader rejects a boot as a tshirt.
    ItemLook look{"x", std::string(art::styleNames(kind).front()), {200, 60, 90, 255}, {40, 40, 120, 255}, "dots", {255, 220, 60, 255}};
    layers.push_back(art::modelPiece(kind, look));
    EXPECT_GT(coverage(layers.back()), 0.0005) << clothing::kindName(kind);
  }
  layers.push_back(art::hatPiece({"h", "crown", {240, 190, 40, 255}, {255, 255, 255, 255}, "plain", {230, 40, 80, 255}}));
  for (const auto& l : layers) {
    EXPECT_EQ(l.width, art::kModelWidth);
    EXPECT_EQ(l.height, art::kModelHeight);
  }
  // Nothing of the body reaches past the soles; something stands on them.
  const auto& body = layers[0];
  // A row counts as covered once a single pixel has a lowest byte above half of 255, so soft edges
  // do not count. The rows tested lie 2 above and 3 below the sole line, which leaves a small
  // margin for them.
  auto rowCovered = [&](int y) {
    for (int x = 0; x < body.width; ++x)
      if ((body.at(x, y) & 0xFF) > 128) return true;
    return false;
  };
  EXPECT_TRUE(rowCovered(int(art::kSoleY) - 2));
  EXPECT_FALSE(rowCovered(int(art::kSoleY) + 3));
  // Swapping the top changes the dressed model.
  const auto tee = art::dressedModel(skin, {{clothing::tshirt, {"t", "tee", {230, 60, 80, 255}, {255, 255, 255, 255}, "plain", {255, 220, 60, 255}}}});
  const auto blazer = art::dressedModel(skin, {{clothing::tshirt, {"b", "blazer", {30, 40, 70, 255}, {255, 255, 255, 255}, "plain", {210, 170, 60, 255}}}});
  // Both models share the skin and wear nothing else from the list, so the difference comes from
  // the top alone.
  EXPECT_GT(difference(tee, blazer), 2.0);
  // The comparisons are strict, so two of these kinds on the same layer fail. Bottom comes before
  // tshirt and tshirt before skirt; hair comes before glasses.
  EXPECT_LT(art::layerOfKind(clothing::bottom), art::layerOfKind(clothing::tshirt));
  EXPECT_LT(art::layerOfKind(clothing::tshirt), art::layerOfKind(clothing::skirt));
  EXPECT_LT(art::layerOfKind(clothing::hair), art::layerOfKind(clothing::glasses));
}

TEST(Art, BadgesFacesAndSignsAreDistinct) {
  // Compares each pair once and stops at the first one that is too alike. Images of different
  // sizes pass as distinct, since difference() returns 255 for them.
  auto allDistinct = [](const std::vector<eng::PixelImage>& images, double minDiff) {
    for (std::size_t a = 0; a < images.size(); ++a)
      for (std::size_t b = a + 1; b < images.size(); ++b)
        if (difference(images[a], images[b]) < minDiff) return false;
    return true;
  };
  std::vector<eng::PixelImage> kinds, signs, faces;
  for (int k = 0; k < clothing::kindCount; ++k) kinds.push_back(art::kindIcon(k));
  for (int v = 0; v <= 10; ++v) signs.push_back(art::signFace(v));
  // One rating is taken from each look. Adding 2 would fail the test, because it shares its face
  // with 1 as checked below.
  for (int v : {1, 3, 5, 6, 8, 9}) faces.push_back(art::emojiFace(v));  // the six looks
  EXPECT_TRUE(allDistinct(kinds, 1.0));
  EXPECT_TRUE(allDistinct(signs, 0.5));
  EXPECT_TRUE(allDistinct(faces, 0.5));
  EXPECT_EQ(signs[0].width, art::kSignWidth);
  EXPECT_EQ(signs[0].height, art::kSignHeight);
  // Ratings that share a look share a face; values outside are clamped.
  EXPECT_EQ(difference(art::emojiFace(1), art::emojiFace(2)), 0.0);
  EXPECT_EQ(difference(art::emojiFace(0), art::emojiFace(1)), 0.0);
  EXPECT_EQ(difference(art::signFace(12), art::signFace(10)), 0.0);
  for (const auto& icon : {art::heartIcon(), art::coinIcon(), art::starIcon()}) {
    EXPECT_EQ(icon.width, art::kBadgeSize);
    EXPECT_GT(coverage(icon), 0.3);
  }
}

TEST(Art, ShopCatalogueLooksDrawAsSkinsHatsAndEmojis) {
  std::ifstream in(eng::defaultAssetRoot() / "data" / "catalogue.json");
  // This has to come before parsing, which would throw on a stream that did not open.
  if (!in) GTEST_SKIP() << "no catalogue";
  const auto catalogue = nlohmann::json::parse(in);
  auto lookOf = [](const nlohmann::json& item) {
    ShopItemLook look;
    look.shape = item.at("look").at("shape").get<std::string>();
    for (const auto& h : item.at("look").at("palette")) {
      // The leading # is dropped and the rest read as one hex number. For "#FF8800" the shift by
      // 16 gives FF, the shift by 8 gives FF88, which the cast cuts to 88, and the last cast keeps
      // 00. Alpha is always 255.
      const auto v = std::stoul(h.get<std::string>().substr(1), nullptr, 16);
      look.palette.push_back({std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), 255});
    }
    return look;
  };
  std::vector<eng::PixelImage> skins, hats, emojis;
  for (const auto& item : catalogue.at("skinItems")) {
    const auto skin = art::skinFromCatalogue(lookOf(item), item.at("id").get<int>());
    EXPECT_TRUE(art::knownStyle(clothing::hair, skin.hairStyle)) << item.at("look").at("shape");
    skins.push_back(art::skinIcon(skin));
  }
  for (const auto& item : catalogue.at("hatItems")) {
    hats.push_back(art::hatPiece(art::hatFromCatalogue(lookOf(item))));
    EXPECT_GT(coverage(hats.back()), 0.002) << item.at("look").at("shape");
  }
  for (const auto& item : catalogue.at("emojiItems")) emojis.push_back(art::emojiItemIcon(lookOf(item)));
  // Each group is compared only within itself, so a hat may resemble an emoji. Pointers are used
  // to avoid copying the image lists.
  for (const auto* set : {&skins, &hats, &emojis})
    for (std::size_t a = 0; a < set->size(); ++a)
      for (std::size_t b = a + 1; b < set->size(); ++b) EXPECT_GT(difference((*set)[a], (*set)[b]), 0.2) << a << " vs " << b;
}

// Writes a contact sheet of one level (its option pictures and the model dressed in the fitting
// options) for a person to look at; the path is printed.
TEST(Art, ContactSheetOfALevel) {
  const auto levels = authoredLevels();
  // The index needs at least 12 levels in the file.
  const Cards& level = levels[11];
  const int rows = int(level.items.size());
  // Each cell is 132 wide and high: a 128 pixel picture and a gap of 4. Three columns take 396,
  // and the model starts 8 further right at 404, which leaves 262 of the 666 for it. The height is
  // that of the rows or of the model, whichever is larger: 6 rows need 792.
  art::Canvas sheet(3 * 132 + 270, std::max(rows * 132, art::kModelHeight));
  sheet.clear({1, 1, 1, 1});
  std::vector<art::Worn> worn;
  for (int r = 0; r < rows; ++r) {
    const int kind = level.items[std::size_t(r)];
    for (int o = 0; o < 3; ++o) {
      const auto icon = art::itemIcon(kind, level.looks[std::size_t(kind)][std::size_t(o)], art::themeBackdrop(level.theme));
      // Halves the picture by taking every second pixel in both directions. The last one read is
      // 127 * 2 = 254, so the icon has to be at least 255 pixels wide and high.
      for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) sheet.blend(o * 132 + x, r * 132 + y, art::unpack(icon.at(x * 2, y * 2)), 1.f);
      // The same limit of 7 marks the fitting option in the design rules, where exactly one per
      // kind reaches it, so the model wears one piece of each offered kind.
      if ((*level.points(kind))[std::size_t(o)] >= 7) worn.push_back({kind, level.looks[std::size_t(kind)][std::size_t(o)]});
    }
  }
  const auto model = art::dressedModel(art::defaultSkins()[2], worn);
  for (int y = 0; y < model.height; ++y)
    for (int x = 0; x < model.width; ++x) sheet.blend(3 * 132 + 8 + x, y, art::unpack(model.at(x, y)), 1.f);
  // The folder is created first, as it may not exist yet when the sheet is saved. The path is
  // printed only after the save has succeeded, because a failed ASSERT leaves the test.
  fs::create_directories(eng::testing::shotsDir());
  const fs::path out = eng::testing::shotsDir() / "catwalk_level_sheet.png";
  std::string error;
  ASSERT_TRUE(eng::savePng(out, sheet.image(), error)) << error;
  std::cout << "contact sheet: " << out.string() << "\n";
}

}  // namespace
