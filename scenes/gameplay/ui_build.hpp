#pragma once
// Small helpers for laying out the gameplay scene's UI in reference canvas units.
#include <string>

#include "engine/scene.hpp"
#include "engine/transform.hpp"

namespace scenes::ui {

// A UI object whose rectangle is `r` from the parent's lower-left corner.
eng::GameObject& box(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent, eng::Rect r);
// A UI object stretched over its whole parent.
eng::GameObject& fill(eng::SceneBuilder& b, const std::string& name, eng::GameObject& parent);

}  // namespace scenes::ui
