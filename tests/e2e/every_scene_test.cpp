// Every registered scene builds and runs headless without an error line, so a builder that
// breaks its own scene is caught even when no playthrough goes there.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/e2e/e2e_fixture.hpp"

namespace {

class EveryScene : public e2e::Playthrough {};

// The game writes a few of its own trace lines at error level on purpose; anything else at error
// level or above is a fault.
bool designedTrace(const std::string& text) {
  static const std::regex traces(R"((ISADMIN (True|False))|(Name Show .*)|(level-?[0-9]+)|(Check Connect))");
  return std::regex_match(text, traces);
}

TEST_F(EveryScene, EachRegisteredSceneBuildsAndRunsWithoutAnErrorLine) {
  bootToHome();
  const auto names = engine->scenes().names();
  ASSERT_GE(names.size(), 6u) << "the registry lost scenes";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::size_t before = engine->logs().lines().size();
    engine->scenes().load(name);
    ASSERT_TRUE(engine->runUntil([&] { return sceneStarted(name) || engine->scenes().activeName() != name; }, 5));
    engine->frames(120);
    const auto& lines = engine->logs().lines();
    for (std::size_t i = before; i < lines.size(); ++i) {
      if (lines[i].level >= eng::LogLevel::Error && !designedTrace(lines[i].text)) ADD_FAILURE() << lines[i].text;
    }
  }
}

}  // namespace
