#pragma once
// Helpers for laying out the level-end screens in reference canvas units (1080 × 1920).
#include <string>

#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"

namespace levelend_ui {

// A UI object whose rectangle is `r`, measured from the parent's lower-left corner.
eng::GameObject& box(eng::SceneBuilder& b, const std::string& name, eng::Transform& parent, eng::Rect r);
// A UI object anchored at the parent's centre: its centre `offset` away, of `size`.
eng::GameObject& centred(eng::SceneBuilder& b, const std::string& name, eng::Transform& parent, eng::Vec2 offset,
                         eng::Vec2 size);
// A UI object stretched over its whole parent.
eng::GameObject& stretch(eng::SceneBuilder& b, const std::string& name, eng::Transform& parent);

eng::Image& image(eng::GameObject& o, eng::Color color, eng::SpriteRef sprite = nullptr);
eng::Image& panel(eng::GameObject& o, eng::Color color);
eng::Text& label(eng::GameObject& o, std::string text, int size, eng::Color color = eng::Color::white(),
                 eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter, bool bold = false);
// A rounded button with a centred label; returns the button.
eng::Button& button(eng::SceneBuilder& b, const std::string& name, eng::Transform& parent, eng::Vec2 offset,
                    eng::Vec2 size, eng::Color color, const std::string& text, int fontSize);

}  // namespace levelend_ui
