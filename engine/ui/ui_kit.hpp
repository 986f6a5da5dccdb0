#pragma once
// Building blocks for laying out screens in code, in reference canvas units (1080 × 1920,
// portrait): placed boxes, images, texts and buttons. Every layer builds its screens from these;
// pictures and button looks of a particular screen stay with that screen.
#include <string>

#include "engine/assets.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"

namespace eng::uikit {

inline constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

// ---- placing ------------------------------------------------------------------------------

// A UI object whose rectangle is `r` from the parent's lower-left corner.
GameObject& box(SceneBuilder& b, const std::string& name, GameObject& parent, Rect r);
// The same with its pivot at the rectangle's centre, so it scales and punches about the middle.
GameObject& centredBox(SceneBuilder& b, const std::string& name, GameObject& parent, Rect r);
// A UI object of `size` anchored at the parent's centre, its own centre `offset` away.
GameObject& centred(SceneBuilder& b, const std::string& name, GameObject& parent, Vec2 offset, Vec2 size);
// A UI object stretched over its whole parent.
GameObject& stretch(SceneBuilder& b, const std::string& name, GameObject& parent);
// A UI object of `size` whose pivot sits `position` away from the parent's anchor point (both in
// 0..1 of the parent): for screens that keep an edge or the centre whatever the aspect.
GameObject& anchored(SceneBuilder& b, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pivot,
                     Vec2 position, Vec2 size);
// Every window shape shows the whole reference layout: the canvas grows on the side the window has
// room to spare, and elements anchored to an edge or corner follow it there.
void fitReference(CanvasScaler& scaler);
// Makes a reference-width box (anchored at one point of its parent) span the parent's whole width,
// so its children can keep to either side.
void spanWidth(GameObject& o);
// Keeps a box laid out in a parent of the reference size `parentSize` at the same offset from the
// parent's point `anchor` (0..1 on each axis) when the parent grows: the right end or the middle of
// a bar that spans the screen.
void pin(GameObject& o, Vec2 anchor, Vec2 parentSize);
// A canvas in the world at `at` under `parent`: `size` canvas units, each `scale` world units.
GameObject& worldCanvas(SceneBuilder& b, const std::string& name, GameObject& parent, Vec3 at, Vec2 size, float scale);
// An overlay canvas scaled from the reference layout, sorted by `sortOrder`.
GameObject& canvas(SceneBuilder& b, const std::string& name, Transform* parent, int sortOrder);

// ---- drawing ------------------------------------------------------------------------------

// An image that takes taps (a face, a backdrop).
Image& image(GameObject& o, Color color, SpriteRef sprite = nullptr);
// An image that lets taps through and keeps its sprite's aspect (an icon, a decoration).
Image& picture(GameObject& o, Color tint, SpriteRef sprite = nullptr);
// A card or button face with plain rounded corners, tinted `color`.
Image& rounded(GameObject& o, Color color);
// A text that lets taps through.
Text& text(GameObject& o, std::string value, int size, Color color = Color::white(),
           TextAnchor anchor = TextAnchor::MiddleCenter);
// The same in a box of its own.
Text& label(SceneBuilder& b, GameObject& parent, const std::string& name, Rect r, const std::string& value, int size,
            Color color = Color::white(), TextAnchor anchor = TextAnchor::MiddleCenter);
// A picture in a box of its own, fitted inside it.
Image& iconIn(SceneBuilder& b, GameObject& parent, const std::string& name, Rect r, SpriteRef sprite,
              Color tint = Color::white());
// A bold label stretched over a button's face.
Text& buttonLabel(SceneBuilder& b, GameObject& face, const std::string& value, int size, Color color = Color::white());
// A rounded button with a bold centred label.
Button& button(SceneBuilder& b, const std::string& name, GameObject& parent, Rect r, const std::string& label,
               Color face, int fontSize = 56, Color labelColor = Color::white());
// A backdrop over the whole parent that takes every tap, so nothing under it can be pressed.
Image& blocker(SceneBuilder& b, GameObject& parent, Color color);

// Plain pictures, drawn once per engine: the rounded face and a white square.
SpriteRef roundedSprite();
SpriteRef whiteSprite();

// Binds a button to a method of a component, through a handle so a gone target throws instead of
// touching memory.
template <class C, class M>
void bind(Button& button, C& target, M method) {
  button.onClick.add([ref = Ref<C>(&target), method] { (ref.checked().*method)(); });
}

}  // namespace eng::uikit
