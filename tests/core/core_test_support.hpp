#pragma once
// Shared helpers of the core tests: building a scene in a test engine and reading the store.
#include <functional>
#include <string>

#include "engine/engine.hpp"
#include "engine/testing/test_engine.hpp"

namespace core_test {

// Registers the builder under the next build index, loads it and runs one frame, so the scene's
// creation and start steps have run when it returns.
inline void playScene(eng::testing::TestEngine& engine, const std::string& name, eng::SceneBuild build) {
  static int next = 0;
  engine.scenes().registerScene(100 + next++, name, std::move(build));
  engine.scenes().load(name);
  engine.frames(1);
}

inline bool stored(const std::string& key) { return eng::current().settings().hasKey(key); }
inline int storedInt(const std::string& key) { return eng::current().settings().getInt(key, -12345); }

}  // namespace core_test
