// The stage environments: the authored file, its problems, the environment drawn for each level
// with its sky and fog, checked indexes, and pictures of every environment on a drawn stage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "catwalk/stage/enviroment_manager.hpp"
#include "catwalk/stage/stage_environments.hpp"
#include "core/data_manager.hpp"
#include "engine/camera.hpp"
#include "engine/render/drawables.hpp"
#include "engine/render/renderer.hpp"
#include "engine/sdl_platform.hpp"
#include "scenes/gameplay/catwalk_templates.hpp"
#include "engine/testing/test_support.hpp"
#include "tests/game/catwalk/run_fixtures.hpp"

using eng::testing::TestEngine;
using nlohmann::json;

namespace {

// Follows stage environments from JSON to the screen. The helpers build a small catalogue that
// StageEnvironments parses into elements and looks; buildStageEnvironments turns these into stage
// objects under an EnviromentManager, which draws one index while the scene starts. The tests
// script that draw, then read the active stage, the global render settings and the log. Because
// the render settings and the loaded sprites are reached through global accessors, each check has
// to follow the load it belongs to. The last test renders the authored environments and compares
// pixels.
json element(int id, const std::string& name, const std::string& fog) {
  // The sky name is built from the environment's name, and the sky sprite is later looked up under
  // it, as with sky_Garden. The one prop repeats three times in steps of 10 and is mirrored,
  // giving six boxes.
  return {{"nameEnvi", name},
          {"id", id},
          {"skyMaterial", "sky_" + name},
          {"colorShadow", "#10203080"},
          {"colorFog", fog},
          {"sky", {{"top", "#102030"}, {"bottom", "#F0E0D0"}}},
          {"props", json::array({{{"shape", "box"}, {"position", {8, 1, 0}}, {"size", {1, 2, 1}}, {"color", "#FF0000"},
                                  {"repeat", {{"count", 3}, {"step", {0, 0, 10}}}}, {"mirrorX", true}}})}};
}

// Each id equals its place in the list. Beach's fog carries an alpha of 80 hex, while the other
// two leave it out and so come out opaque.
json threeEnvironments() {
  return {{"enviromentElements",
           {element(0, "Beach", "#FF000080"), element(1, "Garden", "#00FF00"), element(2, "Club", "#0000FF")}}};
}

TEST(StageEnvironmentsFile, TheAuthoredFileHoldsOneEnvironmentPerThemeWithSkyFogAndProps) {
  TestEngine engine;
  eng::LoadReport report;
  auto envs = StageEnvironments::LoadFromAssets(report);
  ASSERT_TRUE(report.ok()) << report.text();
  ASSERT_TRUE(envs);
  const auto& elements = envs->enviroment->enviromentElements;
  EXPECT_EQ(elements.size(), 7u);
  // The two lists are parallel, one look for each element. This has to stop the test on a
  // mismatch, since the loop below uses one index for both.
  ASSERT_EQ(envs->looks.size(), elements.size());
  std::set<std::string> names, skies;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    names.insert(elements[i].nameEnvi);
    skies.insert(elements[i].skyMaterial);
    EXPECT_EQ(elements[i].colorFog.a, 1.f) << elements[i].nameEnvi;
    EXPECT_FALSE(envs->looks[i].props.empty()) << elements[i].nameEnvi;
  }
  // Sets drop duplicates, so equal sizes prove that no name, and below no sky, is used twice.
  EXPECT_EQ(names.size(), elements.size());
  EXPECT_EQ(skies.size(), elements.size());
}

TEST(StageEnvironmentsFile, ProblemsNameTheFileTheMemberAndTheValue) {
  TestEngine engine;
  json bad = threeEnvironments();
  auto& props = bad["enviromentElements"][1]["props"];
  props[0]["shape"] = "cone";
  // This prop has a valid shape but four bad members: position, size, colour and repeat count.
  // With the cone above and the sky erased below, that makes the six issues expected at the end.
  props.push_back({{"shape", "wall"}, {"position", {0, 1}}, {"size", {2, 0}}, {"color", "red"},
                   {"repeat", {{"count", 0}, {"step", {0, 0, 1}}}}});
  bad["enviromentElements"][2].erase("sky");
  eng::LoadReport report;
  // A single problem is enough to get no result, but parsing goes on past the first one, so one
  // load reports them all.
  EXPECT_EQ(StageEnvironments::FromJson(bad, "environments.json", report), nullptr);
  std::map<std::string, std::string> byMember;
  for (const auto& issue : report.issues()) {
    EXPECT_EQ(issue.file, "environments.json");
    byMember[issue.member] = issue.value;
  }
  const std::string p = "enviromentElements[1].props";
  // The count has to come before the operator[] on the next line, which would insert a missing
  // member and make the count 1.
  EXPECT_EQ(byMember.count(p + "[0].shape"), 1u);
  // Values are reported as JSON text, so a string keeps its quotes and an array its brackets.
  EXPECT_EQ(byMember[p + "[0].shape"], "\"cone\"");
  EXPECT_EQ(byMember[p + "[1].position"], "[0,1]");
  EXPECT_EQ(byMember[p + "[1].size"], "[2,0]");
  EXPECT_EQ(byMember[p + "[1].color"], "\"red\"");
  EXPECT_EQ(byMember[p + "[1].repeat.count"], "0");
  EXPECT_EQ(byMember.count("enviromentElements[2].sky"), 1u);
  EXPECT_EQ(report.issues().size(), 6u) << report.text();
}

// ---- the environment manager in a scene -------------------------------------------------------

class EnvironmentTest : public ::testing::Test {
protected:
  // Parses the file and loads a scene with it. An assertion that fails here leaves just this
  // helper, not the calling test, so manager could still be null afterwards.
  void build(json file = threeEnvironments()) {
    eng::LoadReport report;
    envs = StageEnvironments::FromJson(file, "environments.json", report);
    ASSERT_TRUE(envs) << report.text();
    load();
  }
  // Loads a fresh scene from the environments already parsed, which stands for starting another
  // level. The manager pointer is replaced each time, as the old one belonged to the previous
  // scene.
  void load() {
    runtest::loadScene(engine, [this](eng::SceneBuilder& b) {
      auto& data = b.create("GameConfig").addComponent<DataManager>();
      manager = &buildStageEnvironments(b, data, envs);
    });
  }
  int shown() const {
    int index = -1, count = 0;
    for (std::size_t i = 0; i < manager->lstEnvi.size(); ++i) {
      if (manager->lstEnvi[i]->activeSelf()) {
        index = int(i);
        ++count;
      }
    }
    // Gives the index when exactly one stage is active. Otherwise the result is negative and tells
    // how many were: -1 for none, -3 for two, so it can't be mistaken for an index.
    return count == 1 ? index : -1 - count;
  }

  TestEngine engine;
  std::shared_ptr<StageEnvironments> envs;
  EnviromentManager* manager = nullptr;
};

TEST_F(EnvironmentTest, EachLevelDrawsOneEnvironmentAndItsSkyAndFogFollowTheSameIndex) {
  // The expected colours of the three fogs; 80 hex is 128, hence the alpha of 128 / 255.
  const eng::Color fogs[] = {{1, 0, 0, 128 / 255.f}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  // Each index differs from the one before, so settings left over from the previous load can't
  // pass the checks.
  for (int drawn : {2, 0, 1}) {
    SCOPED_TRACE(drawn);
    engine.random().script({double(drawn)});
    build();
    // Nothing left means the load really used the scripted value, rather than showing the right
    // stage by chance.
    EXPECT_EQ(engine.random().scriptedLeft(), 0u);
    EXPECT_EQ(shown(), drawn);
    const auto& render = eng::renderSettings();
    EXPECT_EQ(render.skybox.material, envs->enviroment->enviromentElements[std::size_t(drawn)].skyMaterial);
    EXPECT_EQ(render.fogColor, fogs[drawn]);
    // Compares the pointers: DataManager must hold the very same catalogue, not an equal copy.
    EXPECT_EQ(DataManager::Instance()->enviroment, envs->enviroment);
  }
}

TEST_F(EnvironmentTest, EveryEnvironmentComesUpOverManyLevels) {
  build();
  std::map<int, int> seen;
  for (int level = 0; level < 60; ++level) {
    load();
    // A load showing no stage or several adds a negative key here, which the checks below reject.
    ++seen[shown()];
  }
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [index, n] : seen) {
    EXPECT_GE(index, 0);
    // With three environments, 60 loads give about 20 each; a floor of 10 leaves wide room for
    // chance.
    EXPECT_GE(n, 10) << index;
  }
}

TEST_F(EnvironmentTest, PropsAndSkyArtAreBuiltFromTheLook) {
  engine.random().script({1});
  build();
  // Three copies, each mirrored across the catwalk.
  auto boxes = manager->lstEnvi[1]->getComponentsInChildren<eng::BoxShape>(true);
  // Three copies times two sides.
  ASSERT_EQ(boxes.size(), 6u);
  // Each copy is followed by its mirror image, which has x negated. Box 5 is therefore the mirror
  // of the third copy, two steps of 10 along, at z = 20.
  EXPECT_EQ(boxes[0]->transform().position(), (eng::Vec3{8, 1, 0}));
  EXPECT_EQ(boxes[1]->transform().position(), (eng::Vec3{-8, 1, 0}));
  EXPECT_EQ(boxes[5]->transform().position(), (eng::Vec3{-8, 1, 20}));
  EXPECT_EQ(boxes[0]->size, (eng::Vec3{1, 2, 1}));
  // The sky art runs from the top colour to the bottom one.
  auto sky = eng::assets().sprite("sky_Garden");
  ASSERT_TRUE(sky);
  // Pixels are packed as RGBA with alpha lowest; #102030 names no alpha, so it ends in FF. Row 0
  // is the top of the image.
  EXPECT_EQ(sky->image->at(0, 0), 0x102030FFu);
  EXPECT_EQ(sky->image->at(0, sky->height() - 1), 0xF0E0D0FFu);
}

TEST_F(EnvironmentTest, AnIndexOutsideEitherListIsLoggedAndSkipped) {
  engine.random().script({0});
  build();
  eng::RenderSettings& render = eng::renderSettings();
  // Copies are needed here, because render refers to the global settings that ShowEnvi writes to.
  const std::string material = render.skybox.material;
  const eng::Color fog = render.fogColor;
  // One past the last index and one below the first. Each bad index must log two messages, one for
  // every list that it misses.
  for (int index : {3, -1}) {
    manager->ShowEnvi(index);
    EXPECT_TRUE(engine.logs().contains("lstEnvi: index " + std::to_string(index) + " is out of range (valid: 0 to 2)"));
    EXPECT_TRUE(engine.logs().contains("enviromentElements: index " + std::to_string(index) +
                                       " is out of range (valid: 0 to 2)"));
  }
  // The stage from before stays visible: a bad index must not hide the current one first.
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(render.skybox.material, material);
  EXPECT_EQ(render.fogColor, fog);

  // A catalogue shorter than the list: the stage shows, the sky and fog stay.
  envs->enviroment->enviromentElements.pop_back();
  // The catalogue is shared with DataManager, so the manager sees it shortened. Index 2 fits the
  // three stages but not the two elements left; the lists are checked separately, and just the
  // part that fails is skipped.
  manager->ShowEnvi(2);
  EXPECT_TRUE(manager->lstEnvi[2]->activeSelf());
  EXPECT_TRUE(engine.logs().contains("enviromentElements: index 2 is out of range (valid: 0 to 1)"));
  EXPECT_EQ(render.skybox.material, material);
}

TEST_F(EnvironmentTest, NoEnvironmentsDrawNothingAndAMissingCatalogueIsAnError) {
  runtest::loadScene(engine, [this](eng::SceneBuilder& b) {
    b.create("GameConfig").addComponent<DataManager>();
    manager = &b.create("Environments").addComponent<EnviromentManager>();
  });
  EXPECT_TRUE(engine.logs().contains("EnviromentManager: lstEnvi is empty, no environment shown"));
  // An empty list is reported in the log but must not raise an exception.
  EXPECT_EQ(engine.logs().count(eng::LogLevel::Exception), 0);

  // Stages but no catalogue: the drawn stage shows, the failure is logged at the creation step.
  engine.random().script({1});
  runtest::loadScene(engine, [this](eng::SceneBuilder& b) {
    b.create("GameConfig").addComponent<DataManager>();
    manager = &b.create("Environments").addComponent<EnviromentManager>();
    for (int i = 0; i < 2; ++i) {
      auto& o = b.create("Stage" + std::to_string(i), &manager->transform());
      // All stages start hidden, so the one found active was switched on by the manager's draw.
      o.setActive(false);
      manager->lstEnvi.emplace_back(&o);
    }
  });
  EXPECT_EQ(shown(), 1);
  EXPECT_TRUE(engine.logs().containsPart("DataManager has no enviroment asset"));
}

// ---- pictures ---------------------------------------------------------------------------------

// Every authored environment on the drawn catwalk, from the run camera and from the finish's
// close camera looking back along the catwalk.
TEST(StagePictures, EveryEnvironmentOnTheDrawnStage) {
  auto platform = eng::testing::headlessWindow();
  auto engine = std::make_unique<TestEngine>();
  platform->syncScreen(*engine);
  eng::LoadReport report;
  std::shared_ptr<StageEnvironments> envs = StageEnvironments::LoadFromAssets(report);
  ASSERT_TRUE(envs) << report.text();
  std::filesystem::create_directories(eng::testing::shotsDir());

  std::vector<std::uint32_t> firstPixels;
  for (std::size_t i = 0; i < envs->looks.size(); ++i) {
    const std::string name = envs->enviroment->enviromentElements[i].nameEnvi;
    SCOPED_TRACE(name);
    // Makes the draw pick the environment of this round, so the picture matches the name in its
    // file.
    engine->random().script({double(i)});
    eng::Camera* camera = nullptr;
    runtest::loadScene(*engine, [&](eng::SceneBuilder& b) {
      eng::RenderSettings& render = eng::renderSettings();
      render.fogEnabled = true;
      render.fogStart = 25;
      render.fogEnd = 90;
      auto& main = b.create("Main Camera");
      main.tag = "MainCamera";
      main.transform().setPosition({0, 4.4f, -8.5f});
      main.transform().setEulerAngles({28, 0, 0});
      camera = &main.addComponent<eng::Camera>();
      auto& data = b.create("GameConfig").addComponent<DataManager>();
      scenes::catwalkFloor(b);
      // Three platform parts 15 apart, at z = 0, 15 and 30, each turned by half a circle.
      for (int part = 0; part < 3; ++part) {
        auto& root = scenes::platformPartTemplate(b);
        root.transform().setPosition({0, 0, 15.f * float(part)});
        root.transform().setEulerAngles({0, 180, 0});
      }
      buildStageEnvironments(b, data, envs);
    });
    // The first exception text is read just when the assertion fails, so indexing it is fine even
    // though the list is normally empty.
    ASSERT_EQ(engine->logs().count(eng::LogLevel::Exception), 0) << engine->logs().texts(eng::LogLevel::Exception)[0];
    eng::renderer().attach(*platform);
    for (int view = 0; view < 2; ++view) {
      if (view == 1) {
        camera->transform().setPosition({1.1f, 1.9f, 42});
        camera->transform().setEulerAngles({4, 180, 0});
      }
      const std::string file = "stage_" + name + (view ? "_finish" : "_run") + ".png";
      std::string error;
      EXPECT_TRUE(eng::renderer().saveScreenshot(eng::testing::shotsDir() / file, &error)) << error;
      auto pixels = eng::renderer().readPixels();
      ASSERT_TRUE(pixels.has_value());
      std::size_t differing = 0;
      // Counts the pixels unlike the first one. A blank or single-coloured picture gives 0, and
      // more than a quarter must differ.
      for (std::uint32_t p : pixels->rgba) differing += p != pixels->rgba.front();
      EXPECT_GT(differing, pixels->rgba.size() / 4) << file;
      if (view == 0) {
        // Each environment looks its own.
        if (i == 0) {
          // The run view of the first environment is kept as the reference. Later ones are
          // compared with it and not with one another.
          firstPixels = pixels->rgba;
        } else {
          std::size_t changed = 0;
          // Both pictures are indexed by the length of the first, which relies on the window
          // keeping its size through all rounds.
          for (std::size_t k = 0; k < firstPixels.size(); ++k) changed += firstPixels[k] != pixels->rgba[k];
          EXPECT_GT(changed, firstPixels.size() / 3);
        }
      }
    }
    // Pairs with the attach in the same round, so the next environment attaches anew.
    eng::renderer().detach();
  }
  engine.reset();
  platform.reset();
}

}  // namespace
