/*
 * Checks that eng::guarded turns a throw into a false return and one logged entry, caught through
 * a temporary sink while the console is off.
 */
#include <gtest/gtest.h>

#include "engine/log.hpp"

TEST(Log, GuardLogsMessageAndStackAndCarriesOn) {
  std::vector<std::pair<eng::LogLevel, std::string>> lines;
  int id = eng::log().addSink([&](eng::LogLevel l, std::string_view t) { lines.emplace_back(l, std::string(t)); });
  eng::log().setConsole(false);
  bool ok = eng::guarded("test step", [] { throw std::runtime_error("boom"); });
  eng::log().removeSink(id);
  eng::log().setConsole(true);
  EXPECT_FALSE(ok);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, eng::LogLevel::Exception);
  // Matching at position 0 tests for a prefix, so whatever follows the blank line is left open.
  EXPECT_EQ(lines[0].second.rfind("boom (in test step)\n\n", 0), 0u) << lines[0].second;
}
