#pragma once
// The stage environments as authored in data/environments.json: each element carries the
// catalogue record the environment manager reads (name, id, sky material, shadow and fog colours)
// and the look the scene is built from (the sky art's colours and the props around the catwalk).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/catalogue.hpp"
#include "engine/assets.hpp"
#include "engine/json_load.hpp"
#include "engine/math.hpp"
#include "engine/scene.hpp"

class DataManager;
class EnviromentManager;

enum class StagePropShape {
  Box,    // a solid box; size x, y, z
  Floor,  // a flat quad on the ground; size x, z
  Wall,   // an upright quad facing along z; size x, y
  Disc,   // an upright round shape facing along z (suns, moons, lamps); size x, y
};

struct StageProp {
  std::string name;
  StagePropShape shape = StagePropShape::Box;
  eng::Vec3 position{};
  eng::Vec3 size{1, 1, 1};
  eng::Vec3 rotation{};  // Euler degrees
  eng::Color color = eng::Color::white();
  int layer = 0;  // sorting layer: floors below what stands on them
  int order = 0;
  int count = 1;       // copies, each `step` further on
  eng::Vec3 step{};
  bool mirrorX = false;  // also on the other side of the catwalk
};

struct StageLook {
  eng::Color skyTop, skyMiddle, skyBottom;
  bool hasMiddle = false;
  std::vector<StageProp> props;
};

class StageEnvironments {
public:
  static constexpr std::string_view kFile = "data/environments.json";
  static constexpr int kMaxCopies = 200;

  std::shared_ptr<Enviroment> enviroment;
  std::vector<StageLook> looks;  // one per catalogue element, same order

  // Null when anything is wrong; every problem goes to the report with file, member and value.
  static std::shared_ptr<StageEnvironments> FromJson(const nlohmann::json& json, const std::string& file,
                                                     eng::LoadReport& report);
  static std::shared_ptr<StageEnvironments> Load(const std::filesystem::path& file, eng::LoadReport& report);
  static std::shared_ptr<StageEnvironments> LoadFromAssets(eng::LoadReport& report);
};

// The sky art of a look: a vertical gradient, top row first.
eng::PixelImage StageSkyImage(const StageLook& look, int height = 512);

// One hidden object per environment under "Environments" with its props, the environment manager
// holding them in catalogue order, each sky art registered under its material name, and the
// catalogue handed to `data` (the scene's DataManager). The manager picks and shows one when it
// is created.
EnviromentManager& buildStageEnvironments(eng::SceneBuilder& b, DataManager& data,
                                          std::shared_ptr<const StageEnvironments> environments);
