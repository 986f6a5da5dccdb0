#pragma once
// The rectangle of a UI object, for builders and effects that lay out UI by hand.
#include "engine/transform.hpp"

namespace eng {

// Throws std::logic_error naming the object when it is not a UI object.
RectTransform& rectOf(GameObject& object);

}  // namespace eng
