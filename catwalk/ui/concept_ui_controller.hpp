#pragma once
// The concept banner's text: the level's concept name in its colour.
#include "engine/engine.hpp"
#include "engine/ui/text.hpp"

class ConceptUiController : public eng::Component {
public:
  eng::Ref<eng::Text> conceptName;

  void start() override;
};
