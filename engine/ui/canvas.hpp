#pragma once
// Canvases: the roots UI is laid out, drawn and hit-tested under, and their scaling.
// Canvas units are the reference layout's units; screen pixels = canvas units × scale factor.
#include <cstdint>
#include <optional>

#include "engine/engine.hpp"

namespace eng {

enum class RenderMode { ScreenOverlay, World };

class Canvas final : public Component {
public:
  RenderMode renderMode = RenderMode::ScreenOverlay;
  int sortOrder = 0;
  // A nested canvas normally draws within its parent; with this it is sorted on its own.
  bool overrideSorting = false;
  // Used when the object has no CanvasScaler.
  float fallbackScaleFactor = 1.f;
  // An overlay root canvas spans the screen's overlay area (above the reserved band, see
  // Screen::reservedBottom); with this it spans the whole screen, for what draws into the band.
  bool coversReservedArea = false;
  // While enabled, an overlay root canvas with this takes every key and typed text (a full-screen
  // ad): nothing under it sees them, and a tap on it leaves the editing under it as it was.
  bool modal = false;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  RectTransform& rectTransform() const;
  bool isRootCanvas() const;  // no enabled canvas above it
  Canvas& rootCanvas();
  // Sorted by itself: a root canvas, or a nested one with overrideSorting.
  bool isSortingRoot() const;
  float scaleFactor() const;
  // An overlay root canvas spans its area of the screen (the overlay area, or the whole screen
  // with coversReservedArea): its size is that area divided by the scale factor.
  void refit();
  // The screen pixels it spans (the whole screen for world canvases).
  Rect screenArea() const;
  // World canvases: a point in canvas units (origin at the lower-left corner) in world space.
  Vec3 canvasToWorld(Vec2 canvasPoint) const;

private:
  friend class UiSystem;
  std::int64_t laidOutFrame_ = -1;  // the frame of its last layout
  bool hasBounds_ = false;
  Rect contentBounds_{};  // what its active rectangles spanned at that layout, canvas units
};

// How a CanvasScaler fits the reference layout to the screen.
enum class ScreenMatchMode {
  // Blends between matching width (0) and height (1) in log space; the other side may be cut.
  MatchWidthOrHeight,
  // The whole reference rectangle fits: the canvas is at least the reference in both directions,
  // and the spare room goes to whichever side the screen has more of.
  Expand,
};

// Scales the canvas so a layout made for referenceResolution fits the screen.
class CanvasScaler final : public Component {
public:
  Vec2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.f;

  void onEnable() override;
  float scaleFactor() const;  // for the current screen
  static float scaleFor(Vec2 screenSize, Vec2 reference, float match);
  static float scaleFor(Vec2 screenSize, Vec2 reference, ScreenMatchMode mode, float match);
};

// Fades and blocks a subtree.
class CanvasGroup final : public Component {
public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Clips drawing and hit tests of its subtree to its rectangle (ScrollRect viewports).
class RectMask2D final : public Component {};

// Where a rectangle sits in root canvas units: root = offset + scale × local (pivot origin).
struct RectFrame {
  Vec2 offset{}, scale{1, 1}, size{}, pivot{0.5f, 0.5f};
  static RectFrame root(const RectTransform& r);
  static RectFrame of(const RectTransform& r);  // folded down from the topmost rectangle
  RectFrame child(const RectTransform& r) const;
  Rect bounds() const;
};

// Nearest canvas, enabled or not, from the object up (null when none).
Canvas* findCanvas(const GameObject& object);
// Topmost enabled canvas the object is under.
Canvas* findRootCanvas(const GameObject& object);
CanvasScaler* findCanvasScaler(const GameObject& object);

// The rectangle in root canvas units (origin at the root's lower-left corner), with the local
// scales of the chain applied about each pivot; rotation is ignored.
Rect canvasRectOf(const RectTransform& rect);
// Screen pixels (lower-left origin) for overlay canvases: canvasRectOf × the root's scale factor.
Rect screenRectOf(const RectTransform& rect);
float canvasScaleOf(const GameObject& object);

// Stretches the rectangle over the screen's safe area (its parent should span its root canvas).
void fitToSafeArea(RectTransform& rect);
// The same for a given area in screen pixels, cut to what the rectangle's root canvas spans.
void fitToScreenArea(RectTransform& rect, Rect area);

inline Vec2 center(Rect r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
std::optional<Rect> intersect(Rect a, Rect b);

}  // namespace eng
