// Remote-config value helpers: the stored flag, text-to-array conversions and the conversion of
// JSON members into record fields.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/remote_config_helper.hpp"
#include "core_test_support.hpp"

using eng::testing::TestEngine;

namespace {

// A record with every kind of field the conversion handles.
struct TuningRecord {
  // The initial values differ from those in the test texts, so a field that kept its default can
  // be told from a converted one: steps is {9} until a text gives {1, 2, 3}.
  std::string label = "none";
  float speed = 1.f;
  int count = 3;
  bool enabled = false;
  std::vector<int> steps{9};
  InterAdConfigs inter;
};

}  // namespace

// The unnamed namespace is closed around this specialization because it must stand in the
// namespace of the primary template. It also has to come before the first
// CastToClass<TuningRecord>, which would otherwise use the primary.
template <>
struct RemoteRecord<TuningRecord> {
  // Each entry ties a JSON name to a member pointer, and the member's type selects the conversion.
  // A field left out of this tuple would never be filled.
  static constexpr auto fields = std::make_tuple(
      remoteField("label", &TuningRecord::label), remoteField("speed", &TuningRecord::speed),
      remoteField("count", &TuningRecord::count), remoteField("enabled", &TuningRecord::enabled),
      remoteField("steps", &TuningRecord::steps), remoteField("inter", &TuningRecord::inter));
};

namespace {

TEST(RemoteConfigHelperTest, TheDefaultsFlagIsTrueOnlyForAStoredOne) {
  TestEngine engine;
  EXPECT_FALSE(RemoteConfigHelper::isSetDefaultRemoteValues());
  RemoteConfigHelper::isSetDefaultRemoteValues(true);
  EXPECT_EQ(core_test::storedInt("isSetDefaultRemoteValues"), 1);
  EXPECT_TRUE(RemoteConfigHelper::isSetDefaultRemoteValues());
  RemoteConfigHelper::isSetDefaultRemoteValues(false);
  EXPECT_EQ(core_test::storedInt("isSetDefaultRemoteValues"), 0);
  EXPECT_FALSE(RemoteConfigHelper::isSetDefaultRemoteValues());
  // The flag is a stored integer and only 1 means true. A plain test for non-zero would read this
  // 2 as true.
  eng::current().settings().setInt("isSetDefaultRemoteValues", 2);
  EXPECT_FALSE(RemoteConfigHelper::isSetDefaultRemoteValues());
}

TEST(RemoteConfigHelperTest, FloatArraysParseEveryPieceOrGiveTheFallback) {
  // No valid row yields these two numbers, so a result of {7, 8} can only be the fallback.
  const std::vector<float> fallback{7.f, 8.f};
  struct Case {
    const char* text;
    char separator;
    std::vector<float> expected;
  };
  // One bad piece rejects the whole text: "1,abc" gives the fallback, not {1}. Spaces around a
  // piece, a leading plus and exponents are accepted, so "1e2" reads as 100.
  const Case cases[] = {
      {"1.5,2,-3", ',', {1.5f, 2.f, -3.f}},
      {"0.25;+4;1e2", ';', {0.25f, 4.f, 100.f}},
      {" 1 , 2 ", ',', {1.f, 2.f}},
      {"42", ',', {42.f}},
      {"1;2", ',', fallback},     // "1;2" is one piece, not a number
      {"", ',', fallback},        // no text
      {"1,,2", ',', fallback},    // empty pieces stay and fail
      {"1,2,", ',', fallback},
      {",", ',', fallback},
      {"1,abc", ',', fallback},
      {"1.5x", ',', fallback},
      {"inf,1", ',', fallback},   // not a usable value
      {"nan", ',', fallback},
      {"1e999", ',', fallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RemoteConfigHelper::GetFloatArray(c.text, c.separator, fallback), c.expected);
  }
}

TEST(RemoteConfigHelperTest, StringArraysGiveEachMembersTextInTheTextsOrder) {
  // zeta stands before alpha on purpose: a parser that sorts its keys would swap them. Strings
  // lose their quotes, while a nested object comes back as compact JSON text.
  EXPECT_EQ(RemoteConfigHelper::GetStringArray(
                R"({"zeta":"a b","alpha":5,"mid":1.5,"flag":true,"none":null,"obj":{"k":[1,2]},"neg":-7})"),
            (std::vector<std::string>{"a b", "5", "1.5", "true", "", R"({"k":[1,2]})", "-7"}));
  EXPECT_TRUE(RemoteConfigHelper::GetStringArray("{}").empty());
  // The two error types separate the causes: valid JSON that is not an object gives
  // invalid_argument, and text that does not parse gives JsonError.
  EXPECT_THROW(RemoteConfigHelper::GetStringArray(R"(["a","b"])"), std::invalid_argument);
  EXPECT_THROW(RemoteConfigHelper::GetStringArray(R"({"a":)"), eng::JsonError);
  EXPECT_THROW(RemoteConfigHelper::GetStringArray(""), eng::JsonError);
}

TEST(RemoteConfigHelperTest, CastToClassConvertsMembersByFieldKindAndSkipsWhatDoesNotConvert) {
  struct Case {
    const char* json;
    bool enable;
    int first, between;
  };
  // Numbers and text follow different rules for an int field: the number 7.5 is rounded to 8, but
  // the text "12.5" is not a whole number and leaves 70. For a bool field 0 is false and 2 is
  // true, and a bool given to an int field becomes 1 or 0.
  const Case cases[] = {
      {R"({})", true, 70, 30},  // nothing given: the record's defaults
      {R"({"Enable":false,"DelayFirst":12,"DelayBetween":5})", false, 12, 5},
      {R"({"Enable":"FALSE","DelayFirst":"12","DelayBetween":" -4 "})", false, 12, -4},
      {R"({"Enable":0,"DelayFirst":7.5,"DelayBetween":6.5})", false, 8, 6},  // halves to even
      {R"({"Enable":2,"DelayFirst":true,"DelayBetween":false})", true, 1, 0},
      {R"({"Enable":null,"DelayFirst":null,"DelayBetween":null})", true, 70, 30},
      {R"({"Enable":"yes","DelayFirst":"12.5","DelayBetween":"ten"})", true, 70, 30},
      {R"({"DelayFirst":3000000000,"DelayBetween":-3e10})", true, 70, 30},  // past 32 bits
      {R"({"DelayFirst":{"a":1},"DelayBetween":[4]})", true, 70, 30},
      {R"({"delayfirst":1,"Extra":2})", true, 70, 30},  // names match exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Every row converts into a new record, so 70 and 30 are the record's own defaults and not
    // left over from the row before.
    InterAdConfigs r = RemoteConfigHelper::CastToClass<InterAdConfigs>(c.json);
    EXPECT_EQ(r.Enable, c.enable);
    EXPECT_EQ(r.DelayFirst, c.first);
    EXPECT_EQ(r.DelayBetween, c.between);
  }
}

TEST(RemoteConfigHelperTest, TextFieldsTakeAStringOrANumbersText) {
  struct Case {
    const char* json;
    const char* version;
    bool force;
  };
  // null counts as not given and leaves the default "0.2.1", while false is a value and is written
  // as text. The number 2 becomes "2" without a decimal point.
  const Case cases[] = {
      {R"({"LastVersion":"1.4.0","ForceUpdate":true})", "1.4.0", true},
      {R"({"LastVersion":2,"ForceUpdate":"true"})", "2", true},
      {R"({"LastVersion":1.5})", "1.5", false},
      {R"({"LastVersion":""})", "", false},
      {R"({"LastVersion":null})", "0.2.1", false},
      {R"({"LastVersion":false})", "false", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    VersioningRemoteData r = RemoteConfigHelper::CastToClass<VersioningRemoteData>(c.json);
    EXPECT_EQ(r.LastVersion, c.version);
    EXPECT_EQ(r.ForceUpdate, c.force);
  }
}

TEST(RemoteConfigHelperTest, FloatsListsAndNestedRecordsConvertToo) {
  TuningRecord r = RemoteConfigHelper::CastToClass<TuningRecord>(
      R"({"label":"fast","speed":"2.5","count":4,"enabled":"True","steps":[1,2,3],"inter":{"DelayFirst":"9"}})");
  EXPECT_EQ(r.label, "fast");
  EXPECT_FLOAT_EQ(r.speed, 2.5f);
  EXPECT_EQ(r.count, 4);
  EXPECT_TRUE(r.enabled);
  EXPECT_EQ(r.steps, (std::vector<int>{1, 2, 3}));
  // Nested records are filled member by member: the text "9" sets DelayFirst, and DelayBetween,
  // which is not given, stays at 30.
  EXPECT_EQ(r.inter.DelayFirst, 9);
  EXPECT_EQ(r.inter.DelayBetween, 30);

  // A nested record may also come as JSON text; what does not convert keeps its value.
  TuningRecord s = RemoteConfigHelper::CastToClass<TuningRecord>(
      R"({"speed":1e40,"steps":[1,"x"],"inter":"{\"Enable\":false}","count":"many"})");
  // 1e40 is beyond the largest float, about 3.4e38, so speed keeps its 1 instead of becoming
  // infinite.
  EXPECT_FLOAT_EQ(s.speed, 1.f);
  // A list is taken whole or not at all: the "x" rejects it, and the result is the old {9} rather
  // than {1}.
  EXPECT_EQ(s.steps, (std::vector<int>{9}));
  EXPECT_FALSE(s.inter.Enable);
  EXPECT_EQ(s.count, 3);
  // Text that does not parse is skipped when it belongs to a nested member, but the same failure
  // in the outer text throws, as the last check shows.
  TuningRecord t = RemoteConfigHelper::CastToClass<TuningRecord>(R"({"inter":"not json","steps":null})");
  EXPECT_TRUE(t.inter.Enable);
  EXPECT_EQ(t.steps, (std::vector<int>{9}));

  EXPECT_THROW(RemoteConfigHelper::CastToClass<TuningRecord>("[1]"), std::invalid_argument);
  EXPECT_THROW(RemoteConfigHelper::CastToClass<TuningRecord>("{"), eng::JsonError);
}

TEST(RemoteConfigHelperTest, ListTypesObjectsAndListReading) {
  // These are checked at compile time, so a wrong answer stops the build. std::string is a
  // container too, yet it must not count as a list.
  static_assert(RemoteConfigHelper::IsGenericList<std::vector<int>>());
  static_assert(RemoteConfigHelper::IsGenericList<std::vector<std::string>>());
  static_assert(!RemoteConfigHelper::IsGenericList<int>());
  static_assert(!RemoteConfigHelper::IsGenericList<std::string>());
  static_assert(!RemoteConfigHelper::IsGenericList<InterAdConfigs>());
  EXPECT_EQ(RemoteConfigHelper::ParseToList<std::vector<float>>("[1.5, 2]"), (std::vector<float>{1.5f, 2.f}));
  // Unlike a list field in CastToClass, which keeps its old value, a list read directly has
  // nothing to fall back on, so a wrong element throws.
  EXPECT_THROW(RemoteConfigHelper::ParseToList<std::vector<int>>(R"(["a"])"), eng::JsonError);
  InterAdConfigs made = RemoteConfigHelper::GetObject<InterAdConfigs>();
  EXPECT_EQ(made.DelayFirst, 70);
}

}  // namespace
