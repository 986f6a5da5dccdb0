#pragma once
// The concept banner drops in each time it is shown: from anchored (0, 0) back down to its
// authored height.
#include "engine/engine.hpp"
#include "engine/transform.hpp"

class ConceptController : public eng::Component {
public:
  float SpeedTime = 0.5f;  // seconds of the drop
  float TimeDelay = 1;     // seconds before it
  eng::Vec2 originalPos{};
  eng::Ref<eng::RectTransform> rect;  // its own rectangle, taken when shown

  void onEnable() override;
};
