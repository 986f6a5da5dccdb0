#include "engine/testing/test_engine.hpp"

#include <cmath>

namespace eng::testing {

namespace {
EngineConfig makeConfig(TestConfig& c, ManualClock*& clock) {
  EngineConfig e;
  auto manual = std::make_unique<ManualClock>();
  clock = manual.get();
  e.clock = std::move(manual);
  e.settings = c.settings ? std::move(c.settings) : std::make_unique<MemorySettings>();
  e.seed = c.seed;
  return e;
}
}  // namespace

TestEngine::TestEngine(TestConfig config) : Engine(makeConfig(config, clock_)) {
  logs_ = std::make_unique<LogCapture>(config.quietLog);
  runStaticResets();
}

TestEngine::~TestEngine() { logs_.reset(); }

void TestEngine::frames(int n, double dt) {
  clock_->setDelta(dt);
  for (int i = 0; i < n; ++i) runFrame();
}

void TestEngine::advance(double realSeconds, double dt) {
  std::int64_t target = time().realNowUs() + ManualClock::toUs(realSeconds);
  clock_->setDelta(dt);
  while (time().realNowUs() < target) runFrame();
}

}  // namespace eng::testing
