#pragma once
// Small helpers for laying out the scenes' UI in reference canvas units (1080 × 1920, portrait).
#include <string>

#include "engine/assets.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"

namespace scenes::ui {

inline constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

// A UI object whose rectangle is `r` from the parent's lower-left corner.
eng::GameObject& box(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Rect r);
// The same with its pivot at the rectangle's centre, so it scales and punches about the middle.
eng::GameObject& centredBox(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Rect r);
// A UI object stretched over its whole parent.
eng::GameObject& fill(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent);
// A UI object of `size` whose pivot sits `position` away from the parent's anchor point (both in
// 0..1 of the parent): for screens that keep an edge or the centre whatever the aspect.
eng::GameObject& anchored(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Vec2 anchor,
                          eng::Vec2 pivot, eng::Vec2 position, eng::Vec2 size);
// Every window shape shows the whole reference layout: the canvas grows on the side the window has
// room to spare, and elements anchored to an edge or corner follow it there.
void fitReference(eng::CanvasScaler& scaler);
// Makes a reference-width box (anchored at one point of its parent) span the parent's whole width,
// so its children can keep to either side.
void spanWidth(eng::GameObject& o);
// Keeps a box laid out in a parent of the reference size `parentSize` at the same offset from the
// parent's point `anchor` (0..1 on each axis) when the parent grows: the right end or the middle of
// a bar that spans the screen.
void pin(eng::GameObject& o, eng::Vec2 anchor, eng::Vec2 parentSize);
// An overlay canvas scaled from the reference layout, sorted by `sortOrder`.
eng::GameObject& canvas(eng::SceneBuilder& b, const std::string& name, eng::Transform* parent, int sortOrder);

eng::Image& image(eng::GameObject& o, eng::Color color, eng::SpriteRef sprite = nullptr);
// A card or button face with rounded corners, tinted `color`.
eng::Image& rounded(eng::GameObject& o, eng::Color color);
eng::Text& text(eng::GameObject& o, std::string value, int size, eng::Color color = eng::Color::white(),
                eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter);
// A rounded button with a bold centred label.
eng::Button& button(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Rect r,
                    const std::string& label, eng::Color face, int fontSize = 56,
                    eng::Color labelColor = eng::Color::white());
// A full-screen dimmer that also takes every tap, so nothing under it can be pressed.
eng::Image& blocker(eng::SceneBuilder& b, eng::GameObject& parent, float alpha = 0.6f);

// Pictures shared by the screens, drawn once per engine.
eng::SpriteRef roundedSprite();
eng::SpriteRef whiteSprite();

// Binds a button to a method of a component, through a handle so a gone target throws instead of
// touching memory.
template <class C, class M>
void bind(eng::Button& button, C& target, M method) {
  button.onClick.add([ref = eng::Ref<C>(&target), method] { (ref.checked().*method)(); });
}

}  // namespace scenes::ui
