#pragma once
// A name over a character on one line with its plates around it: the plates are as wide as the
// name (or, for the rival's roulette, as the widest name it can draw), a name wider than the
// allowed width is drawn smaller, and the plates show only as much as the name does (they fade
// with it and are hidden with it).
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"

class NamePlateFit : public eng::Component {
public:
  eng::Ref<eng::Text> label;
  std::vector<eng::Ref<eng::Image>> plates;
  int fontSize = 42;      // the size a name is drawn at when it fits
  float maxWidth = 196;   // canvas units the name may take
  eng::Vec2 padding{16, 8};
  // Size the plates for the widest of the rival's names, so they keep one size through the roulette.
  bool fitRouletteNames = false;

  void start() override;
  void lateUpdate() override;

  // The plates' alpha as authored; they are drawn at that times the label's alpha.
  const std::vector<float>& plateAlphas() const { return plateAlphas_; }

private:
  void refit();
  float widthAt(const std::string& name, int size);
  std::vector<float> plateAlphas_;
  std::vector<std::string> sizedFor_;
  std::string fittedText_;
  bool fitted_ = false;
};
