// Every JSON input refuses a number past a double (1e309) and one past its member's type (1e30
// where an integer belongs) with a report naming the file, the member and the value: never a
// raw parser exception, never a number converted out of range.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "catwalk/level/cards.hpp"
#include "catwalk/stage/stage_environments.hpp"
#include "core/catalogue.hpp"
#include "core/remote_config_helper.hpp"
#include "engine/assets.hpp"
#include "engine/config.hpp"
#include "engine/json_load.hpp"
#include "engine/testing/test_engine.hpp"
#include "engine/testing/test_support.hpp"
#include "home/audio/sound_list.hpp"
#include "services/ads/ad_switches.hpp"

namespace {

namespace fs = std::filesystem;
using eng::testing::TestEngine;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which the parse
// in withNumber then rejects by throwing.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The authored file with one member replaced by the number, written as its text.
std::string withNumber(const std::string& authored, const std::string& pointer, const std::string& number) {
  // The number goes in as text because a parsed JSON value could not carry 1e309: it has no finite
  // double. A placeholder string marks the spot, and its ten characters, quotes included, are
  // swapped for the bare number after the dump.
  nlohmann::json j = nlohmann::json::parse(readText(eng::defaultAssetRoot() / authored));
  // Indexing by pointer creates a missing object key instead of failing, so a pointer that no
  // longer matches the authored file adds a new member rather than replacing one.
  j[nlohmann::json::json_pointer(pointer)] = "@number@";
  std::string text = j.dump(1);
  text.replace(text.find("\"@number@\""), 10, number);
  return text;
}

// One row of the table: how to build a text holding the number, how to read it, and what the
// resulting report has to mention.
struct Input {
  std::string kind;
  // Left empty for inputs read from disk; the test then expects the path of its temporary file.
  std::string file;    // the name the report gives
  std::string member;  // as the report names it
  // Reads the text the way the game reads that input; returns every issue's text.
  std::function<std::string(const std::string& text, const fs::path& where)> read;
  // Puts the number, spelled exactly as given, into an otherwise acceptable input.
  std::function<std::string(const std::string& number)> text;
  bool integerMember = true;  // 1e30 is out of range only where an integer belongs
};

std::string issues(const eng::LoadReport& report) { return report.text(); }

// Turns a thrown refusal into text so that throwing readers can be checked like reporting ones.
// Just std::invalid_argument is caught: the JSON library's own exceptions do not derive from it,
// so a raw one escapes and fails the test.
template <class F>
std::string thrown(F&& f) {
  try {
    f();
  } catch (const std::invalid_argument& e) {  // eng::JsonError is one
    return e.what();
  }
  // Holds none of the expected names or values, so a reader that accepts the number fails the
  // checks on the report.
  return "nothing thrown";
}

// Seven rows read the file and ignore the text; the two remote-config rows do the reverse and
// report by throwing.
std::vector<Input> inputs() {
  // Captures by value, since the returned function is called after this one has ended.
  auto authored = [](std::string file, std::string pointer) {
    return [file, pointer](const std::string& n) { return withNumber(file, pointer, n); };
  };
  return {
      {"settings file", "", "backend.connectTimeoutSeconds",
       [](const std::string&, const fs::path& f) {
         eng::LoadReport report;
         eng::config().loadFile(f, report);
         return issues(report);
       },
       [](const std::string& n) { return R"({"backend": {"gameId": "69", "connectTimeoutSeconds": )" + n + "}}"; },
       false},
      {"levels", "", "levels[0].items[0]",
       [](const std::string&, const fs::path& f) {
         std::vector<Cards> out;
         return issues(loadCards(f, out));
       },
       authored("data/levels.json", "/levels/0/items/0")},
      {"catalogue", "", "hatItems[1].price",
       [](const std::string&, const fs::path& f) {
         eng::LoadReport report;
         DataShopSkinScriptable::Load(f, report);
         return issues(report);
       },
       authored("data/catalogue.json", "/hatItems/1/price")},
      {"names", "", "Name",
       [](const std::string&, const fs::path& f) {
         eng::LoadReport report;
         DataMapScriptable::Load(f, report);
         return issues(report);
       },
       authored("data/names.json", "/Name")},
      {"environments", "", "enviromentElements[1].id",
       [](const std::string&, const fs::path& f) {
         eng::LoadReport report;
         Enviroment::Load(f, report);
         return issues(report);
       },
       authored("data/environments.json", "/enviromentElements/1/id")},
      {"stage environments", "", "enviromentElements[0].props[0].position[1]",
       [](const std::string&, const fs::path& f) {
         eng::LoadReport report;
         StageEnvironments::Load(f, report);
         return issues(report);
       },
       authored("data/environments.json", "/enviromentElements/0/props/0/position/1"), false},
      {"sounds list", "", "sounds[2].volume",
       [](const std::string&, const fs::path& f) {
         // Passes the bare file name, unlike the other file rows, so this one relies on the test
         // having pointed the asset root at the temporary directory.
         std::vector<Sound> out;
         return issues(loadSoundList(f.filename().string(), out));
       },
       authored("data/sounds.json", "/sounds/2/volume"), false},
      {"ads_controller", "remote config \"ads_controller\"", "ads_banner",
       [](const std::string& text, const fs::path&) {
         return thrown([&] { corvane::tev::AdSwitches::ReadAdFlagsFromJSON(text); });
       },
       [](const std::string& n) { return R"({"ads_open_switch": "1", "ads_banner": )" + n + "}"; }},
      {"remote-config list", "RemoteConfigHelper.ParseToList", "[1]",
       [](const std::string& text, const fs::path&) {
         // The number is the second element of the list, hence the expected member [1].
         return thrown([&] { RemoteConfigHelper::ParseToList<std::vector<int>>(text); });
       },
       [](const std::string& n) { return "[7, " + n + "]"; }},
  };
}

// Nine inputs with two numbers each, less the three whose member is not an integer at 1e30, give
// 15 rounds.
TEST(JsonInputs, ANumberPastItsTypeIsReportedWithFileMemberAndValue) {
  TestEngine engine;
  eng::testing::TempDir dir("json_inputs");
  // withNumber still finds the authored files because it reads from the default root, not this
  // one.
  engine.subsystem<eng::Assets>().setRoot(dir.path());
  for (const Input& input : inputs()) {
    // 1e309 does not fit a double; 1e30 fits a float but no integer.
    for (const std::string number : {"1e309", "1e30"}) {
      if (number == "1e30" && !input.integerMember) continue;
      SCOPED_TRACE(input.kind + " holding " + number);
      const std::string text = input.text(number);
      const fs::path file = dir / "input.json";
      // The temporary stream closes at the end of the statement, so the text is on disk before the
      // reader opens it; truncating lets every round reuse one file.
      std::ofstream(file, std::ios::trunc) << text;
      engine.logs().clear();
      const std::string report = input.read(text, file);
      const std::string name = input.file.empty() ? file.string() : input.file;
      // 1e309 never becomes a double and is quoted as written, while 1e30 is parsed first and
      // printed back as 1e+30.
      const std::string value = number == "1e309" ? "1e309" : "1e+30";
      EXPECT_NE(report.find(name), std::string::npos) << report;
      EXPECT_NE(report.find(input.member), std::string::npos) << report;
      EXPECT_NE(report.find(value), std::string::npos) << report;
    }
  }
}

// Byte positions count from 1 and point at the first character that cannot continue. In the second
// case that is the brace at 27, where "tru" still needs its "e"; in the third it is the "a" at 13,
// because "tr" could have begun "true".
TEST(JsonInputs, TheReaderNamesTheMemberOfAnyParseError) {
  struct Case {
    const char* text;
    const char* issue;
  };
  const Case cases[] = {
      {R"({"a": {"b": [1, 2, -1e400]}})", "t.json: a.b[2] = -1e400: does not fit in a double"},
      {R"({"a": [{"x": 1}, {"y": tru}]})", "t.json: a[1].y: is not valid JSON at byte 27"},
      {R"([[[[1]]]] trailing)", "t.json: is not valid JSON at byte 13"},
      {"", "t.json: is not valid JSON at byte 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    eng::LoadReport report;
    EXPECT_FALSE(eng::parseJson<nlohmann::json>(c.text, "t.json", report));
    ASSERT_EQ(report.issues().size(), 1u);
    // Searching backwards from position 0 makes this a prefix test, so the report may add detail
    // after the expected text.
    EXPECT_EQ(report.issues()[0].text().rfind(c.issue, 0), 0u) << report.text();
  }
  // Nesting is bounded, so no later recursive step can run out of stack.
  eng::LoadReport deep;
  // The brackets are never closed, so the depth limit has to stop the parse before the end of the
  // text turns it into a plain syntax error.
  EXPECT_FALSE(eng::parseJson<nlohmann::json>(std::string(100000, '['), "deep.json", deep));
  ASSERT_EQ(deep.issues().size(), 1u);
  EXPECT_NE(deep.issues()[0].problem.find("nests deeper than"), std::string::npos);
  // Whole numbers are checked against the target type, both ways.
  EXPECT_EQ(eng::jsonAs<int>(nlohmann::json(4294967296LL)), std::nullopt);
  // A plain cast would typically turn this largest 64-bit value into -1, which looks like a valid
  // int.
  EXPECT_EQ(eng::jsonAs<int>(nlohmann::json(18446744073709551615ULL)), std::nullopt);
  // A cast would wrap this to the largest unsigned value.
  EXPECT_EQ(eng::jsonAs<unsigned>(nlohmann::json(-1)), std::nullopt);
  // Fits a double but exceeds the largest float, about 3.4e38.
  EXPECT_EQ(eng::jsonAs<float>(nlohmann::json(1e39)), std::nullopt);
  // A fraction is refused, not truncated to 2.
  EXPECT_EQ(eng::jsonAs<int>(nlohmann::json(2.5)), std::nullopt);
  // The lowest int is itself accepted, so the range check includes its lower bound.
  EXPECT_EQ(eng::jsonAs<int>(nlohmann::json(-2147483648LL)), -2147483648);
  EXPECT_EQ(eng::jsonAs<double>(nlohmann::json(1e300)), 1e300);
}

}  // namespace
