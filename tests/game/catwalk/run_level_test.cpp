// Level data answers for the stored level, and the catwalk laid out from its kind list.
#include <gtest/gtest.h>

#include "catwalk/platforms/platform_manager.hpp"
#include "catwalk/ui/compact_number.hpp"
#include "tests/game/catwalk/run_fixtures.hpp"
#include "tests/game/catwalk/run_levels.hpp"

using eng::testing::TestEngine;

namespace {

// Two levels that differ in name, kinds, points and colour, so an answer taken from the wrong one
// is noticed.
class LevelDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::vector<Cards> levels = {runtest::makeLevel({0}, {ONE, TWO, THREE}, "Beach"),
                                 runtest::makeLevel({1, 2}, {EIGHT, NINE, TEN}, "Gala")};
    // Level 0 keeps the colour it got from makeLevel, so the two colours can be told apart.
    levels[1].color = {10, 20, 30, 40};
    runtest::loadScene(engine, [levels](eng::SceneBuilder& b) { runtest::addLevels(b, levels); });
  }
  LevelManager& level() { return *LevelManager::instance; }
  TestEngine engine;
};

// Nothing has been written to the settings here. The points are the numeric values of the card
// constants, which start at zero: option 2 holds THREE and answers 2.
TEST_F(LevelDataTest, AbsentIndexPlaysTheFirstLevel) {
  EXPECT_EQ(level().getCurrentLevelIndex(), 0);
  EXPECT_EQ(level().getConceptName(), "Beach");
  EXPECT_EQ(level().GetPointItem(0, 2), 2);
}

TEST_F(LevelDataTest, StoredIndexSelectsEveryAnswer) {
  // Written after the scene has loaded, so the answers below must read the setting when asked and
  // not keep a value from start-up. Option 0 of this level holds EIGHT, hence the 7 points.
  engine.settings().setInt("CurrentLevelIndex", 1);
  EXPECT_EQ(level().getCurrentLevelIndex(), 1);
  EXPECT_EQ(level().getConceptName(), "Gala");
  EXPECT_EQ(level().getConceptColor(), (eng::Color32{10, 20, 30, 40}));
  EXPECT_EQ(level().getCurrentLevelData().items, (std::vector<int>{1, 2}));
  EXPECT_EQ(level().GetPointItem(2, 0), 7);
  EXPECT_EQ(level().getCurrentLevelSprite(1).size(), 3u);
}

TEST_F(LevelDataTest, IndexAtOrPastTheEndWrapsToLevelZeroAndStaysStored) {
  // 2 is the first index past the end and 7 is further out. Wrapping means falling back to level
  // 0, not a remainder: 7 % 2 would be 1 and select "Gala".
  for (int stored : {2, 7}) {
    engine.settings().setInt("CurrentLevelIndex", stored);
    EXPECT_EQ(level().getCurrentLevelIndex(), 0);
    EXPECT_EQ(level().getConceptName(), "Beach");
    EXPECT_EQ(level().getConceptColor(), (eng::Color32{200, 40, 120, 255}));
    EXPECT_EQ(level().GetPointItem(0, 1), 1);
    EXPECT_EQ(level().getCurrentLevelData().items, std::vector<int>{0});
    // The fallback applies to the answer only; the stored number must not be rewritten.
    EXPECT_EQ(engine.settings().getInt("CurrentLevelIndex"), stored);
  }
}

TEST_F(LevelDataTest, KindOrOptionOutsideTheListsAnswersNothing) {
  EXPECT_EQ(level().GetPointItem(8, 0), 0);
  EXPECT_EQ(level().GetPointItem(-1, 0), 0);
  const auto none = level().getCurrentLevelSprite(8);
  // An unknown kind answers with a list of one null sprite, not an empty list, so callers that
  // read element 0 still find an element.
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0], nullptr);
  // Cleared so that the count below covers just the two calls with a bad option, each of which
  // must log one error.
  engine.logs().clear();
  EXPECT_EQ(level().GetPointItem(0, 3), 0);
  EXPECT_EQ(level().GetPointItem(0, -1), 0);
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Error), 2);
}

// Loading a scene without levels succeeds; the exception comes when a level is first asked for.
TEST(LevelDataEmpty, NoLevelsIsAClearErrorNotACrash) {
  TestEngine engine;
  runtest::loadScene(engine, [](eng::SceneBuilder& b) { runtest::addLevels(b, {}); });
  EXPECT_THROW(LevelManager::instance->getConceptName(), std::out_of_range);
}

// Both managers are created in the same scene. The one created first stays the instance, and the
// second is already gone after the one frame that loadScene runs.
TEST(LevelManagerInstance, SecondManagerDestroysItsObject) {
  TestEngine engine;
  runtest::loadScene(engine, [](eng::SceneBuilder& b) {
    runtest::addLevels(b, {runtest::makeLevel({0})}).gameObject().name = "First";
    runtest::addLevels(b, {runtest::makeLevel({1})}).gameObject().name = "Second";
  });
  EXPECT_EQ(LevelManager::instance->gameObject().name, "First");
  EXPECT_EQ(engine.findObjectsOfType<LevelManager>().size(), 1u);
}

// ---- the catwalk ----------------------------------------------------------------------------

eng::GameObject& platformPart(eng::SceneBuilder& b) {
  // Serves as the part factory the manager calls for each platform, in place of a prefab. The
  // icons start inactive, so whichever one shows was switched on by the controller.
  auto& root = b.create("PlatformPart");
  root.addComponent<PlatformPartController>();
  auto& mid = b.create("MidPlatform", &root.transform());
  auto& controller = mid.addComponent<MidPlatformController>();
  auto& holder = b.create("Icons", &mid.transform());
  for (int i = 0; i < 9; ++i) b.create("Icon" + std::to_string(i), &holder.transform()).setActive(false);
  controller.avatarHolder = &holder.transform();
  return root;
}

eng::GameObject& endPlatform(eng::SceneBuilder& b) { return b.create("EndPlatform"); }

// Lays out a catwalk for one level with the given kinds, using the two factories above. The
// manager is looked up after loading, once the layout has run.
class CatwalkTest : public ::testing::Test {
protected:
  void build(std::vector<int> kinds, int creationCount = 3) {
    runtest::loadScene(engine, [kinds, creationCount](eng::SceneBuilder& b) {
      runtest::addLevels(b, {runtest::makeLevel(kinds)});
      auto& manager = b.create("PlatformManager").addComponent<PlatformManager>();
      manager.platformPartObj = platformPart;
      manager.endPlatformObj = endPlatform;
      // Preset on purpose to a number that may differ from the kind list, so a test can see that
      // the list decides.
      manager.platformCount = creationCount;
    });
    manager = engine.findObjectOfType<PlatformManager>();
  }
  // Searches root objects only, so an end platform parented under the manager would not be found;
  // objects already being destroyed are skipped.
  eng::GameObject* endObject() {
    for (eng::GameObject* root : engine.rootObjects()) {
      if (root->name == "EndPlatform" && !root->dying()) return root;
    }
    return nullptr;
  }
  TestEngine engine;
  PlatformManager* manager = nullptr;
};

TEST_F(CatwalkTest, PartsEvery15UnitsWithTheirIconsThenTheEndPlatform) {
  // Three kinds against a preset count of 7: the count must end up as 3, with three parts built.
  build({3, 0, 1}, 7);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->platformCount, 3);
  ASSERT_EQ(manager->midPlatforms.size(), 3u);
  const int kinds[] = {3, 0, 1};
  for (int k = 0; k < 3; ++k) {
    MidPlatformController& mid = *manager->midPlatforms[std::size_t(k)];
    eng::Transform& part = *mid.transform().parent();
    EXPECT_EQ(part.parent(), &manager->transform());
    EXPECT_EQ(part.localPosition(), (eng::Vec3{0, 0, 15.f * float(k)}));
    EXPECT_NEAR(part.eulerAngles().y, 180.f, 1e-3);
    EXPECT_EQ(mid.getAvatarIndex(), kinds[k]);
    for (int child = 0; child < 9; ++child) {
      // Icon children are shifted by one against the kinds: kind 3 lights child 4 and kind 0
      // lights child 1, so child 0 stays dark here.
      EXPECT_EQ(mid.avatarHolder->child(child).gameObject().activeSelf(), child == kinds[k] + 1)
          << "platform " << k << " icon child " << child;
    }
  }
  eng::GameObject* end = endObject();
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->parent(), nullptr);
  const eng::Vec3 p = end->transform().position();
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, 0.2f, 1e-4);
  // Three parts of 15 units plus 3.2 give 48.2.
  EXPECT_NEAR(p.z, 48.2f, 1e-4);
  EXPECT_NEAR(end->transform().eulerAngles().y, 180.f, 1e-3);
  EXPECT_TRUE(engine.logs().contains("Enabled pLACK child : 3"));
}

TEST_F(CatwalkTest, EmptyKindListBuildsOnlyTheEndPlatform) {
  build({});
  EXPECT_EQ(manager->platformCount, 0);
  EXPECT_TRUE(manager->midPlatforms.empty());
  ASSERT_NE(endObject(), nullptr);
  // Without parts only the fixed offset remains: 0 * 15 + 3.2 = 3.2.
  EXPECT_NEAR(endObject()->transform().position().z, 3.2f, 1e-4);
}

// ---- compact number text ------------------------------------------------------------------

TEST(CompactNumberText, Table) {
  // Decimals are cut off, not rounded: 1009 is 1.009 thousand and shows "1.00 K", and 2147483647
  // shows "2.14 B" although 2.147 would round to 2.15. Below 1000 the number is printed whole, and
  // negative values keep their sign with the same scaling.
  const std::pair<long long, const char*> cases[] = {
      {0, "0"},          {17, "17"},          {999, "999"},           {1000, "1.00 K"},
      {1500, "1.50 K"},  {25000, "25.00 K"},  {1230000, "1.23 M"},    {1234567, "1.23 M"},
      {1009, "1.00 K"},  {1090, "1.09 K"},    {2147483647, "2.14 B"}, {1000000000000LL, "1.00 T"},
      {1000000000000000LL, "1.00 aa"},        {-6, "-6"},             {-1500, "-1.50 K"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(compactNumberText(value), text) << value;
}

}  // namespace
