/*
 * Keeps its object across scene loads and, at start, applies the sleep setting and a frame rate
 * taken from the display: 50 Hz gives 60, 120 Hz gives 120.
 */
#include "core/bootstrap/package.hpp"

#include "core/bootstrap/do_on_main_thread.hpp"
#include "engine/platform.hpp"

namespace {
// 60 below 61 Hz, else the display's own rate.
int targetFrameRateFor(int refreshRate) { return refreshRate < 61 ? 60 : refreshRate; }
}  // namespace

void PACKAGE::awake() { eng::current().dontDestroyOnLoad(gameObject()); }

void PACKAGE::start() {
  DoOnMainThread::Instance()->Initial();
  eng::screen().setNeverSleep(true);
  eng::application().setTargetFrameRate(targetFrameRateFor(eng::screen().refreshRate()));
}
