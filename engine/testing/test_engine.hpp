#pragma once
// Headless engine for tests: manual clock, memory store, seeded random, captured log.
#include <memory>

#include "engine/engine.hpp"
#include "engine/testing/log_capture.hpp"

namespace eng::testing {

struct TestConfig {
  std::uint64_t seed = 1234;
  bool quietLog = true;
  std::unique_ptr<SettingsBackend> settings;  // memory when empty
};

class TestEngine : public Engine {
public:
  explicit TestEngine(TestConfig config = {});
  ~TestEngine() override;

  // n frames of dt real seconds each.
  void frames(int n, double dt = 1.0 / 60);
  // Whole frames of dt until at least `realSeconds` have passed.
  void advance(double realSeconds, double dt = 1.0 / 60);
  ManualClock& manualClock() { return *clock_; }
  LogCapture& logs() { return *logs_; }

private:
  ManualClock* clock_;
  std::unique_ptr<LogCapture> logs_;
};

}  // namespace eng::testing
