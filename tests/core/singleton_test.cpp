// Scene-object finders: singleton lookup and duplicates, lazy fields, plain singletons, JSON arrays, log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/coin_manager.hpp"
#include "core/json_helper.hpp"
#include "core/log_helper.hpp"
#include "core/singleton_mono.hpp"
#include "core_test_support.hpp"

using core_test::playScene;
using eng::testing::TestEngine;

namespace {

// The class passes itself to its base, so Instance() returns a handle of this very type. tag tells
// which scene's manager was found.
struct Manager : SingletonMono<Manager> {
  int tag = 0;
};

// Reads Manager::Instance() in its own creation step, before the manager's has run.
struct EarlyReader : eng::Component {
  // A handle rather than a raw pointer, so that a manager that is gone shows as not alive.
  eng::Ref<Manager> seen;
  void awake() override { seen = Manager::Instance(); }
};

class SingletonMonoTest : public ::testing::Test {
protected:
  TestEngine engine;
};

TEST_F(SingletonMonoTest, InstanceIsFoundBeforeTheManagersCreationStep) {
  EarlyReader* reader = nullptr;
  Manager* manager = nullptr;
  playScene(engine, "S", [&](eng::SceneBuilder& b) {
    // The reader must be created first; behind the manager it would only show that a finished
    // manager can be found.
    reader = &b.create("Reader").addComponent<EarlyReader>();
    manager = &b.create("Manager").addComponent<Manager>();
  });
  EXPECT_EQ(reader->seen.get(), manager);
  EXPECT_EQ(Manager::Instance().get(), manager);
  EXPECT_TRUE(manager->gameObject().activeInHierarchy());
}

TEST_F(SingletonMonoTest, ALaterDuplicateDestroysItsWholeObject) {
  CoinManager* first = nullptr;
  // Handles are taken while the objects exist; raw pointers would dangle once they are gone.
  eng::Ref<CoinManager> secondRef;
  eng::Ref<eng::GameObject> childRef;
  playScene(engine, "S", [&](eng::SceneBuilder& b) {
    // The differing coin values show which of the two survived: 10 means the first kept its place
    // and the second did not overwrite it.
    first = &b.create("First").addComponent<CoinManager>();
    first->initialCoins = 10;
    auto& dup = b.create("Second");
    auto& second = dup.addComponent<CoinManager>();
    second.initialCoins = 20;
    secondRef = second;
    // The child proves that the duplicate's whole object goes, with everything below it, and not
    // just the component.
    childRef = b.create("Child", &dup.transform());
  });
  EXPECT_EQ(CoinManager::Instance().get(), first);
  EXPECT_EQ(first->Coins(), 10);
  EXPECT_FALSE(secondRef.alive());
  EXPECT_FALSE(childRef.alive());
}

TEST_F(SingletonMonoTest, AfterASceneChangeInstanceFindsTheNewScenesManagerOrNothing) {
  playScene(engine, "A", [](eng::SceneBuilder& b) { b.create("M").addComponent<Manager>().tag = 1; });
  eng::Ref<Manager> old = Manager::Instance();
  ASSERT_TRUE(old.alive());

  playScene(engine, "Empty", [](eng::SceneBuilder& b) { b.create("Nothing"); });
  EXPECT_FALSE(old.alive());
  // The lookup must not hand out the manager of the scene that was left, so a scene without one
  // gives a handle that is not alive.
  EXPECT_FALSE(Manager::Instance().alive());
  // A caller that does not check fails with a clear error instead of touching memory.
  EXPECT_THROW(Manager::Instance()->tag = 3, eng::MissingReference);

  playScene(engine, "B", [](eng::SceneBuilder& b) { b.create("M").addComponent<Manager>().tag = 2; });
  EXPECT_EQ(Manager::Instance()->tag, 2);
}

TEST_F(SingletonMonoTest, InactiveManagersAreNotFound) {
  Manager* hidden = nullptr;
  playScene(engine, "S", [&](eng::SceneBuilder& b) {
    auto& go = b.create("Hidden");
    hidden = &go.addComponent<Manager>();
    go.setActive(false);
  });
  EXPECT_FALSE(Manager::Instance().alive());
  // Deactivating did not destroy the object, so the raw pointer is still valid, and the same
  // manager can be found as soon as it is active.
  hidden->gameObject().setActive(true);
  EXPECT_EQ(Manager::Instance().get(), hidden);
}

TEST_F(SingletonMonoTest, LazyObjectFindsAgainOnceItsItemIsGone) {
  LazyObject<Manager> holder;
  // Finding nothing must not be remembered: the same holder has to search again and find the
  // manager of scene A on the next call.
  EXPECT_FALSE(holder.GetItem().alive());
  playScene(engine, "A", [](eng::SceneBuilder& b) { b.create("M").addComponent<Manager>().tag = 1; });
  EXPECT_EQ(holder.GetItem()->tag, 1);
  playScene(engine, "B", [](eng::SceneBuilder& b) { b.create("M").addComponent<Manager>().tag = 2; });
  EXPECT_EQ(holder.GetItem()->tag, 2);
}

struct Counter {
  int value = 0;
};

TEST(SingletonTest, BothNamesGiveOneObjectMadeOnFirstUse) {
  TestEngine engine;
  Singleton<Counter>::Instance().value = 5;
  EXPECT_EQ(&Singleton<Counter>::Instance(), &Singleton<Counter>::instance());
  EXPECT_EQ(Singleton<Counter>::instance().value, 5);
  // The first engine still exists here, yet the value 5 is not carried over: the object belongs to
  // the current engine, not to the whole process.
  TestEngine next;  // a new run starts without it
  EXPECT_EQ(Singleton<Counter>::Instance().value, 0);
}

struct Row {
  std::string name;
  int grade = 0;
  // EXPECT_EQ on two vectors of rows compares them element by element and needs this operator.
  friend bool operator==(const Row&, const Row&) = default;
};
// The macro must stand in the same namespace as Row, because the JSON library finds the generated
// functions through the type's namespace. The member names become the JSON keys.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Row, name, grade)

TEST(JsonHelperTest, ArraysTravelInsideAnItemsObject) {
  EXPECT_EQ(JsonHelper::ToJson(std::vector<Row>{}), R"({"Items":[]})");
  EXPECT_TRUE(JsonHelper::FromJson<Row>(R"({"Items":[]})").empty());

  std::vector<Row> rows{{"Ada", 3}, {"Bo", 9}};
  std::string compact = JsonHelper::ToJson(rows);
  std::string pretty = JsonHelper::ToJson(rows, true);
  // Keys come out in alphabetical order, so grade precedes name although the struct declares name
  // first.
  EXPECT_EQ(compact, R"({"Items":[{"grade":3,"name":"Ada"},{"grade":9,"name":"Bo"}]})");
  EXPECT_NE(pretty.find('\n'), std::string::npos);
  EXPECT_EQ(JsonHelper::FromJson<Row>(compact), rows);
  EXPECT_EQ(JsonHelper::FromJson<Row>(pretty), rows);

  // A missing Items member counts as an empty array, but an element that is not a Row object
  // throws.
  EXPECT_TRUE(JsonHelper::FromJson<Row>("{}").empty());
  EXPECT_THROW(JsonHelper::FromJson<Row>("{\"Items\": [1]}"), eng::JsonError);
}

TEST(LogHelperTest, WritesAtTheNamedLevel) {
  TestEngine engine;
  LogHelper::Debug("d");
  LogHelper::Warning("w");
  LogHelper::Error("e");
  // Debug text lands at the Info level. Comparing each level's full list also shows that no
  // message was written twice or at another of these levels.
  EXPECT_EQ(engine.logs().texts(eng::LogLevel::Info), std::vector<std::string>{"d"});
  EXPECT_EQ(engine.logs().texts(eng::LogLevel::Warning), std::vector<std::string>{"w"});
  EXPECT_EQ(engine.logs().texts(eng::LogLevel::Error), std::vector<std::string>{"e"});
}

}  // namespace
