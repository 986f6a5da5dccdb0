#pragma once
// One option button of the outfit picker.
#include "engine/engine.hpp"
#include "engine/event.hpp"

// Raised with the option index when an option is chosen.
class EventClickChose : public eng::Event<void(int)> {};

class OptionController : public eng::Component {
public:
  int index = 0;         // 0, 1 or 2: the item within the kind, the Apply button and the highlight
  int currentIndex = 0;  // the clothing kind of the current platform, written by the picker
  EventClickChose eventClickChose;

  // The scene binds the option's own button click to this: dresses the player in the option and
  // raises eventClickChose.
  void optionSelected();
  void setCurrentIndex(int kind) { currentIndex = kind; }
};
