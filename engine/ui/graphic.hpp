#pragma once
// Things drawn on a canvas: the Graphic base (colour, hit testing) and Image.
#include <vector>

#include "engine/assets.hpp"
#include "engine/engine.hpp"

namespace eng {

class Canvas;

class Graphic : public Component {
public:
  Color color = Color::white();
  // Whether taps can land on it (and stop at it).
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  // Null when the object is not a UI object.
  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  Rect screenRect() const;
  // Whether a screen point lands on it (its rectangle by default).
  virtual bool hitTest(Vec2 screenPoint) const;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// fillOrigin per method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial90 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right;
// Radial180 0 bottom, 1 left, 2 top, 3 right; Radial360 0 bottom, 1 right, 2 top, 3 left.

struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  // sprite pixels
};

class Image final : public Graphic {
public:
  SpriteRef sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  SliceBorder border;  // Sliced: the edges that keep their size

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);  // clamped to 0..1
  // Where the sprite is drawn in screen pixels (fitted inside the rectangle with preserveAspect).
  Rect drawRect() const;
  // Sizes the rectangle to the sprite's pixels.
  void setNativeSize();

private:
  float fillAmount_ = 1.f;
};

// The visible part of a filled image in unit coordinates of its rectangle (0..1 both ways,
// lower-left origin), as a triangle fan: [0] is the centre, then the rim in order; draw the
// triangles (fan[0], fan[i], fan[i + 1]). Empty when nothing shows.
std::vector<Vec2> fillFan(FillMethod method, int origin, bool clockwise, float amount);

}  // namespace eng
