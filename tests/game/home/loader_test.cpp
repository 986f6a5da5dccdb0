// The scene loader: a loading panel with a progress bar over every move between the four scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_engine.hpp"
#include "engine/ui/graphic.hpp"
#include "home/loading/level_loader.hpp"

namespace {

using eng::testing::TestEngine;

class LoaderTest : public ::testing::Test {
protected:
  TestEngine engine;
  LevelLoader* loader = nullptr;
  eng::GameObject* panel = nullptr;
  eng::Image* bar = nullptr;
  std::vector<std::string> built;  // scenes in the order they were built

  struct Frame {
    std::string scene;
    bool panelShown;
    float fill;
  };

  LoaderTest() {
    // The scene the boot loads: the loader and its panel on one persistent object.
    engine.scenes().registerScene(1, "Loading", [this](eng::SceneBuilder& b) {
      eng::GameObject& root = b.create("Persistent", nullptr, true);
      loader = &root.addComponent<LevelLoader>();
      panel = &b.create("LoadingPanel", &root.transform(), true);
      auto& controll = panel->addComponent<LoadingControll>();
      eng::GameObject& fill = b.create("Fill", &panel->transform(), true);
      bar = &fill.addComponent<eng::Image>();
      bar->type = eng::ImageType::Filled;
      bar->fillMethod = eng::FillMethod::Horizontal;
      controll.fillLoading = bar;
      loader->loadingControll = &controll;
      panel->setActive(false);
      b.engine().dontDestroyOnLoad(root);
    });
    int index = 2;
    for (const char* name : {"MainHome", "GamePlay", "MainShop", "AchievementRanking"}) {
      engine.scenes().registerScene(index++, name, [this, name](eng::SceneBuilder& b) {
        built.push_back(name);
        b.create(std::string(name) + "Root");
      });
    }
  }

  Frame frame() {
    engine.frames(1);
    return {std::string(engine.scenes().activeName()), panel->activeSelf(), bar->fillAmount()};
  }
  // Frames until the panel is down (at most `limit`), each as it stood at the frame's end.
  std::vector<Frame> untilHidden(int limit = 600) {
    std::vector<Frame> out;
    for (int i = 0; i < limit; ++i) {
      out.push_back(frame());
      if (!out.back().panelShown) break;
    }
    return out;
  }
  // Boots into "MainHome" and lets the panel go down.
  void boot() {
    engine.scenes().load("Loading");
    untilHidden();
    ASSERT_EQ(engine.scenes().activeName(), "MainHome");
  }
};

TEST_F(LoaderTest, TheLoaderBringsUpTheHomeScreenBehindAFillingBar) {
  engine.scenes().load("Loading");
  Frame first = frame();
  EXPECT_EQ(first.scene, "Loading");
  EXPECT_TRUE(first.panelShown);
  EXPECT_FLOAT_EQ(first.fill, 0.f);  // drawn in the same frame as the request

  std::vector<Frame> frames = untilHidden();
  ASSERT_FALSE(frames.back().panelShown);
  // The panel goes down in the very frame the new scene is there, and not before.
  EXPECT_EQ(frames.back().scene, "MainHome");
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    EXPECT_EQ(frames[i].scene, "Loading") << i;
    EXPECT_TRUE(frames[i].panelShown) << i;
    EXPECT_LT(frames[i].fill, 1.f) << i;
    if (i > 0) {
      EXPECT_GE(frames[i].fill, frames[i - 1].fill) << i;
    }
  }
  EXPECT_GT(frames[frames.size() - 2].fill, 0.f);
  // The short minimum load time keeps the bar on screen for a few frames.
  EXPECT_GE(double(frames.size()), LevelLoader::kMinimumLoadSeconds * 60.0);
  // The loader and its panel came through the change.
  EXPECT_EQ(LevelLoader::Instance().get(), loader);
}

struct RequestCase {
  const char* name;
  void (*request)(LevelLoader&);
  const char* scene;
};

class LoaderRequestTest : public LoaderTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(LoaderRequestTest, EachRequestShowsThePanelAndLoadsItsScene) {
  const RequestCase& c = GetParam();
  boot();
  const int loads = engine.scenes().loadCount();
  c.request(*LevelLoader::Instance());
  EXPECT_TRUE(panel->activeSelf());  // at once, over the old scene
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.f);
  std::vector<Frame> frames = untilHidden();
  EXPECT_EQ(frames.back().scene, c.scene);
  EXPECT_FALSE(frames.back().panelShown);
  EXPECT_GE(frames.size(), 2u);
  EXPECT_EQ(frames.front().scene, "MainHome");
  EXPECT_EQ(engine.scenes().loadCount(), loads + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderRequestTest,
    ::testing::Values(RequestCase{"Home", [](LevelLoader& l) { l.LoadGame(true); }, "MainHome"},
                      RequestCase{"GamePlay", [](LevelLoader& l) { l.LoadGame(false); }, "GamePlay"},
                      RequestCase{"Shop", [](LevelLoader& l) { l.LoadShopScene(); }, "MainShop"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LoaderTest, TheLadderStaysCoveredForASecondOfGameTimeAfterItIsReady) {
  boot();
  loader->LoadArchivement();
  engine.runUntil([&] { return engine.scenes().activeName() == "AchievementRanking"; }, 10);
  ASSERT_EQ(engine.scenes().activeName(), "AchievementRanking");
  EXPECT_TRUE(panel->activeSelf());
  engine.advance(0.9);
  EXPECT_TRUE(panel->activeSelf());
  // Paused game time holds the panel up.
  engine.time().setScale(0);
  engine.advance(2);
  EXPECT_TRUE(panel->activeSelf());
  engine.time().setScale(1);
  engine.advance(0.15);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(LoaderTest, ASecondRequestWhileLoadingIsNotGuarded) {
  boot();
  const int loads = engine.scenes().loadCount();
  loader->LoadGame(false);
  loader->LoadShopScene();
  EXPECT_TRUE(panel->activeSelf());
  built.clear();
  std::vector<Frame> frames = untilHidden();
  // Both loads run, in the order asked; the last one is the scene that stays.
  EXPECT_EQ(built, (std::vector<std::string>{"GamePlay", "MainShop"}));
  EXPECT_FALSE(frames.back().panelShown);
  engine.advance(1);
  EXPECT_EQ(built.size(), 2u);
  EXPECT_EQ(engine.scenes().loadCount(), loads + 2);
  EXPECT_EQ(engine.scenes().activeName(), "MainShop");
}

TEST_F(LoaderTest, WithoutItsPanelARequestFailsBeforeLoading) {
  boot();
  loader->loadingControll = nullptr;
  const int loads = engine.scenes().loadCount();
  EXPECT_THROW(loader->LoadGame(false), eng::MissingReference);
  engine.advance(1);
  EXPECT_EQ(engine.scenes().loadCount(), loads);
  EXPECT_EQ(engine.scenes().activeName(), "MainHome");
}

}  // namespace
