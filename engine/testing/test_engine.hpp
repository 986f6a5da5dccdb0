#pragma once
// Headless engine for tests: manual clock, memory store, seeded random, captured log.
#include <functional>
#include <memory>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/testing/call_site.hpp"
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

// How TestEngine::runUntil runs its frames.
struct WaitOptions {
  double dt = 1.0 / 60;  // each frame's step on the clock; 0 holds the game still
  // What is awaited runs on another thread (a web request, a server, a queue's producers):
  // the limit is wall-clock time, as frames run far faster than a worker answers.
  bool worker = false;
};

class TestEngine : public Engine {
public:
  explicit TestEngine(TestConfig config = {});
  ~TestEngine() override;

  // n frames of dt real seconds each (while the window is minimised, n waits on its events).
  void frames(int n, double dt = 1.0 / 60);
  // Whole frames of dt until at least `realSeconds` have passed (never while minimised).
  void advance(double realSeconds, double dt = 1.0 / 60);
  // Frames until `done` holds: true then, checked before each frame. False once more than
  // `realSeconds` of real time have gone by without it, with a line on stderr naming the caller.
  // Real time is the clock's unscaled time, which every frame moves by dt even while the game's
  // time scale is 0; frames that move no clock (dt 0, or a minimised window's waits) count their
  // wall-clock time instead, so no wait outlasts its limit.
  bool runUntil(const std::function<bool()>& done, double realSeconds, WaitOptions options = {},
                CallSite caller = CallSite::here());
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
