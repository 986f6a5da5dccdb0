#pragma once
// The loading panel: shown and hidden by activating its object; the bar is a filled image.
#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"

class LoadingControll : public eng::Component {
public:
  // Set in the editor: the progress bar.
  eng::Ref<eng::Image> fillLoading;

  void SetFillLoading(float value) { fillLoading->setFillAmount(value); }
};
