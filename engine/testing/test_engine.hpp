#pragma once
// Headless engine for tests: manual clock, memory store, seeded random, captured log.
#include <memory>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/testing/log_capture.hpp"

namespace eng {
class Button;
class InputField;
}  // namespace eng

namespace eng::testing {

struct TestConfig {
  std::uint64_t seed = 1234;
  bool quietLog = true;
  std::unique_ptr<SettingsBackend> settings;  // memory when empty
  std::unique_ptr<Platform> platform;          // none (headless) when empty
};

class TestEngine : public Engine {
public:
  explicit TestEngine(TestConfig config = {});
  ~TestEngine() override;

  // n frames of dt real seconds each (while the window is minimised, n waits on its events).
  void frames(int n, double dt = 1.0 / 60);
  // Whole frames of dt until at least `realSeconds` have passed (never while minimised).
  void advance(double realSeconds, double dt = 1.0 / 60);
  ManualClock& manualClock() { return *clock_; }

  // Input through the real dispatch. Each runs one frame unless it says otherwise.
  // Taps the button's centre; true when that raised its onClick (false when hidden, covered,
  // off screen or not interactable).
  bool click(Button& button);
  void tapAt(Vec2 screenPoint);
  void key(Key k);
  void typeText(std::string utf8);
  // Presses on the target's centre (the screen's centre for non-UI objects), moves by
  // pointerDx pixels and releases: two frames.
  void drag(Component& target, float pointerDx);
  // Taps the field, replaces its text and presses Return; true when its onEndEdit ran.
  bool endEdit(InputField& field, std::string text);
  LogCapture& logs() { return *logs_; }

private:
  ManualClock* clock_;
  std::unique_ptr<LogCapture> logs_;
};

}  // namespace eng::testing
