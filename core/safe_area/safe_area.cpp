/*
 * Applies the screen's safe area to a UI panel at creation and again when its rectangle changes
 * size. Refresh skips an area it has already handled and otherwise either fits the panel or shifts
 * its children down.
 */
#include "core/safe_area/safe_area.hpp"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/platform.hpp"

namespace {

std::string rectText(eng::Rect r) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", double(r.x), double(r.y),
                double(r.width), double(r.height));
  return buf;
}

}  // namespace

void SafeArea::awake() {
  safeAreaPanel = dynamic_cast<eng::RectTransform*>(&transform());
  parentCanvas = eng::findCanvas(gameObject());
  Refresh();
}

void SafeArea::onRectSizeChanged() { Refresh(); }

eng::Rect SafeArea::GetSafeArea() const { return eng::screen().safeArea(); }

void SafeArea::Refresh() {
  eng::Rect safeArea = GetSafeArea();
  if (!parentCanvas || safeArea == lastSafeArea) return;
  eng::log().info(rectText(safeArea));
  UpdateSizeToSafeArea(safeArea);
  // Recorded only after the update returns, so if GetTopDistance throws, the next Refresh tries
  // again.
  lastSafeArea = safeArea;
}

void SafeArea::UpdateSizeToSafeArea(eng::Rect safeArea) {
  eng::RectTransform& panel = *safeAreaPanel;
  if (!isScrollingContent) {
    // Within what the canvas spans, so a reserved band (a banner) is kept clear as well.
    eng::fitToScreenArea(panel, safeArea);
    return;
  }
  // The shift is relative, so a second one would add to the first. Later safe areas leave
  // scrolling content where it is.
  if (isContentShifted) return;
  float distance = GetTopDistance(panel);
  for (eng::Transform* child : panel.children()) {
    if (auto* rect = dynamic_cast<eng::RectTransform*>(child)) rect->anchoredPosition.y -= distance;
  }
  isContentShifted = true;
}

float SafeArea::GetTopDistance(const eng::Transform& transform) {
  eng::CanvasScaler* scaler = eng::findCanvasScaler(transform.gameObject());
  if (!scaler) {
    throw std::runtime_error("SafeArea.GetTopDistance: no CanvasScaler on \"" + transform.gameObject().name +
                             "\" or above it");
  }
  eng::Screen& s = eng::screen();
  if (s.height() <= 0) return 0.f;
  float height = float(s.height());
  eng::Rect safe = s.safeArea();
  // The area's y counts from the bottom. On a 2400-pixel screen whose safe area ends at 2300, a
  // reference height of 1920 gives 100 × 1920 / 2400 = 80 units.
  return (height - (safe.y + safe.height)) * scaler->referenceResolution.y / height;
}
