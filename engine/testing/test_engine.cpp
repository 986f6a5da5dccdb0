/*
 * Drives an engine from tests with a manual clock, so a test chooses the time step of its frames.
 * The UI helpers feed input first and then run a frame to handle it; click and endEdit then look
 * for their target in the UI system's lists for that frame. Log lines are captured from the end of
 * engine construction until destruction starts.
 */
#include "engine/testing/test_engine.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

#include "engine/platform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_system.hpp"

namespace eng::testing {

namespace {
// Moves settings and platform out of c, so only its plain fields may be read afterwards. clock is
// a non-owning pointer; the returned config owns the object.
EngineConfig makeConfig(TestConfig& c, ManualClock*& clock) {
  EngineConfig e;
  auto manual = std::make_unique<ManualClock>();
  clock = manual.get();
  e.clock = std::move(manual);
  e.settings = c.settings ? std::move(c.settings) : std::make_unique<MemorySettings>();
  e.platform = std::move(c.platform);
  e.seed = c.seed;
  return e;
}
}  // namespace

TestEngine::TestEngine(TestConfig config) : Engine(makeConfig(config, clock_)) {
  logs_ = std::make_unique<LogCapture>(config.quietLog);
  runStaticResets();
}

// Ends the capture before the Engine base is destroyed, so lines logged during its teardown are
// not collected.
TestEngine::~TestEngine() { logs_.reset(); }

void TestEngine::frames(int n, double dt) {
  clock_->setDelta(dt);
  for (int i = 0; i < n; ++i) runFrame();
}

// Runs whole frames, so it can overshoot: 0.05 s at a dt of 0.02 takes three frames and ends at
// 0.06. The clock must keep moving, or the loop does not end.
void TestEngine::advance(double realSeconds, double dt) {
  std::int64_t target = time().realNowUs() + ManualClock::toUs(realSeconds);
  clock_->setDelta(dt);
  while (time().realNowUs() < target) runFrame();
}

// done is checked before the limit, so a condition met by the last frame still counts and one
// already true runs no frame. A worker wait is timed by wall clock, since work on another thread
// does not follow the manual clock.
bool TestEngine::runUntil(const std::function<bool()>& done, double realSeconds, WaitOptions options,
                          CallSite caller) {
  using Wall = std::chrono::steady_clock;
  const std::int64_t limitUs = ManualClock::toUs(realSeconds);
  const Wall::time_point start = Wall::now();
  auto wallUsSince = [](Wall::time_point from) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Wall::now() - from).count();
  };
  std::int64_t passedUs = 0;
  while (!done()) {
    if (options.worker) passedUs = wallUsSince(start);
    if (passedUs > limitUs) {
      std::fprintf(stderr, "%s:%u: gave up after %g s of %s time waiting in %s\n", caller.file,
                   caller.line, realSeconds, options.worker ? "wall-clock" : "real",
                   caller.function);
      return false;
    }
    const std::int64_t clockBefore = time().realNowUs();
    const Wall::time_point wallBefore = Wall::now();
    frames(1, options.dt);
    const std::int64_t moved = time().realNowUs() - clockBefore;
    // The awaited work runs on another thread (or the window's events): let it.
    if (options.worker || moved == 0) std::this_thread::yield();
    // A frame that leaves the clock still is charged its wall time, so the wait still runs out.
    if (!options.worker) passedUs += moved > 0 ? moved : wallUsSince(wallBefore);
  }
  return true;
}

}  // namespace eng::testing

// ---- UI input helpers ---------------------------------------------------------------------

namespace eng::testing {

namespace {
std::optional<Vec2> centreOf(Engine& e, const Component& c) {
  auto* rect = dynamic_cast<RectTransform*>(&c.transform());
  if (!rect) return std::nullopt;
  // Refit first, or the centre could come from an outdated layout.
  if (auto* ui = e.findSubsystem<UiSystem>()) ui->refitCanvases();
  return center(screenRectOf(*rect));
}

// Input goes through the UI dispatch, so the UI is up before the frame runs.
Input& feed(Engine& e) {
  e.subsystem<UiSystem>();
  return e.subsystem<Input>();
}

bool onScreen(Engine& e, Vec2 p) {
  Screen& s = e.subsystem<Screen>();
  return p.x >= 0 && p.y >= 0 && p.x <= float(s.width()) && p.y <= float(s.height());
}
}  // namespace

bool TestEngine::click(Button& button) {
  EngineScope scope(*this);
  std::optional<Vec2> at = centreOf(*this, button);
  // Taken before the frame, since a click may destroy the button; only the address is compared
  // afterwards.
  const Button* target = &button;
  if (at && onScreen(*this, *at)) {
    Input& in = feed(*this);
    in.pointerDown(*at);
    in.pointerUp(*at);
  }
  frames(1);
  auto* ui = findSubsystem<UiSystem>();
  if (!ui) return false;
  auto& clicked = ui->clickedThisFrame();
  return std::find(clicked.begin(), clicked.end(), target) != clicked.end();
}

void TestEngine::tapAt(Vec2 p) {
  EngineScope scope(*this);
  Input& in = feed(*this);
  in.pointerDown(p);
  in.pointerUp(p);
  frames(1);
}

void TestEngine::key(Key k) {
  EngineScope scope(*this);
  Input& in = feed(*this);
  in.pressKey(k);
  in.releaseKey(k);
  frames(1);
}

void TestEngine::typeText(std::string utf8) {
  EngineScope scope(*this);
  feed(*this).typeText(utf8);
  frames(1);
}

void TestEngine::drag(Component& target, float dx) {
  EngineScope scope(*this);
  Screen& s = subsystem<Screen>();
  Vec2 from = centreOf(*this, target).value_or(Vec2{float(s.width()) / 2, float(s.height()) / 2});
  Vec2 to{from.x + dx, from.y};
  Input& in = feed(*this);
  in.pointerDown(from);
  in.pointerMove(to);
  // Press and move share this frame and the release waits for the next, so the move is handled
  // while the pointer is still down.
  frames(1);
  in.pointerUp(to);
  frames(1);
}

bool TestEngine::endEdit(InputField& field, std::string text) {
  EngineScope scope(*this);
  std::optional<Vec2> at = centreOf(*this, field);
  if (!at || !onScreen(*this, *at)) {
    frames(1);
    return false;
  }
  const InputField* target = &field;
  if (field.isFocused()) field.selectAll();
  Input& in = feed(*this);
  in.pointerDown(*at);
  in.pointerUp(*at);
  // Typing nothing would leave the old text in place, so an empty string becomes a Backspace.
  if (text.empty()) {
    in.pressKey(Key::Backspace);  // clears the selected text
    in.releaseKey(Key::Backspace);
  } else {
    in.typeText(text);
  }
  in.pressKey(Key::Return);
  in.releaseKey(Key::Return);
  frames(1);
  auto& ended = subsystem<UiSystem>().endedThisFrame();
  return std::find(ended.begin(), ended.end(), target) != ended.end();
}

}  // namespace eng::testing
