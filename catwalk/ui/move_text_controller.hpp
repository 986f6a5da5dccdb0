#pragma once
// A hint label that types its line out character by character.
#include "engine/engine.hpp"
#include "engine/ui/text.hpp"

class MoveTextController : public eng::Component {
public:
  static constexpr const char* kHint = "Hey sweety, I can show you to dress like a movie star.";

  eng::Ref<eng::Text> _text;
  float _time = 5;  // seconds to type the whole line

  void start() override;
};
