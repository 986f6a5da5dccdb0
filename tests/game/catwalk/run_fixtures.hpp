#pragma once
// Shared pieces of the catwalk run tests: a scene from a builder.
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/testing/test_engine.hpp"

namespace runtest {

// Builds a scene named "Test" with `build` and runs its first frame.
inline void loadScene(eng::testing::TestEngine& engine, std::function<void(eng::SceneBuilder&)> build) {
  engine.scenes().registerScene(90, "Test", std::move(build));
  engine.scenes().load("Test");
  engine.frames(1);
}

}  // namespace runtest
