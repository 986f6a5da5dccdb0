/*
 * Smooths the real frame time in update, then turns it into a rate and a running average in onGui,
 * where the button is drawn. The average takes one sample per onGui call, not per update.
 */
#include "core/debug/fps_helper.hpp"

#include <cmath>
#include <cstdio>

#include "engine/platform.hpp"

namespace {

eng::Ref<FpsHelper> g_instance;
const bool kResetRegistered = (eng::registerStaticReset([] { g_instance = nullptr; }), true);

constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kGreen{0, 1, 0, 1};

// Halves round away from zero, as the meter's number formats do.
double roundTo(double value, int decimals) {
  double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

}  // namespace

eng::Ref<FpsHelper> FpsHelper::Instance() { return g_instance; }
void FpsHelper::Instance(eng::Ref<FpsHelper> value) { g_instance = value; }

void FpsHelper::awake() {
  Instance(this);
  setRectButton(eng::screen().width(), eng::screen().height());
  avgSampleCount = 0;
  avgFps = 0.f;
}

void FpsHelper::update() {
  // Moves a tenth of the way to the new frame time: from 0, steady 0.02 s frames give 0.002, then
  // 0.0038.
  smoothedDeltaTime += (eng::current().time().unscaledDelta() - smoothedDeltaTime) * 0.1f;
}

void FpsHelper::onGui(eng::Gui& gui) {
  frameMs = smoothedDeltaTime * 1000.f;
  // Before the first per-frame step there is no frame time; an infinite rate would poison the
  // average until the next press.
  if (smoothedDeltaTime > 0.f) {
    fps = 1.f / smoothedDeltaTime;
    UpdateCumulativeMovingAverageFPS(fps);
  } else {
    fps = 0.f;
  }
  if (gui.button(gui.fromTop(buttonRect), ButtonText(), style)) {
    avgSampleCount = 0;
    avgFps = 0.f;
  }
}

void FpsHelper::ResetAvgFps() {
  avgSampleCount = 0;
  avgFps = 0.f;
}

void FpsHelper::UpdateCumulativeMovingAverageFPS(float newFps) {
  ++avgSampleCount;
  // Running mean without a stored sum: 60 after one sample, then 30, gives 60 - 30 / 2 = 45. The
  // count is raised first, so the divisor is at least 1.
  avgFps += (newFps - avgFps) / float(avgSampleCount);
  style.textColor = avgFps > 55.f ? kGreen : kRed;
}

void FpsHelper::setRectButton(int width, int height) {
  // Whole pixels: a 1080 x 1920 screen gives a 540 x 48 button with font size 48.
  int w = width / 2, h = height / 40;
  buttonRect = {0.f, 0.f, float(w), float(h)};
  style.alignment = eng::TextAnchor::MiddleLeft;
  style.fontSize = h;
  style.textColor = kRed;
}

std::string FpsHelper::ButtonText() const {
  char buf[96];
  // Rounded before printing, so a rate of 60.5 shows as 061.
  std::snprintf(buf, sizeof buf, " %04.1fms %03.0ffps %05.1fAvg", roundTo(frameMs, 1), roundTo(fps, 0),
                roundTo(avgFps, 1));
  return buf;
}
