#pragma once
// The outfit picker of a mid platform: three item pictures, a 4 s timer bar, the Apply button of
// the option last tapped and, in suggestion mode, a highlight on the best-graded option. A tap on
// an option only dresses the model; Apply or the bar running out hands over to the apply step.
#include <vector>

#include "catwalk/picker/option_controller.hpp"
#include "engine/engine.hpp"
#include "engine/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"

class CombineUiController : public eng::Component {
public:
  eng::Ref<eng::Image> fillTimeSprite;  // time left as a fraction of 4 s
  eng::Ref<eng::Image> fOptionAvatar, sOptionAvatar, tOptionAvatar;
  std::vector<eng::Ref<eng::Button>> btnApplys;        // option order
  std::vector<eng::Ref<eng::Image>> imgSuggesCollection;  // option order
  bool isDecided = false;
  std::vector<eng::Ref<OptionController>> options;  // found at creation

  // The bar's share of a second.
  static constexpr float kFillPerSecond = 0.25f;

  void awake() override;
  void update() override;

  // Prepares the panel for a platform of `kind`; `suggest` is read only in suggestion mode.
  void resetData(int kind, int suggest);
  void setAvatarData(int kind);
  void ShowApply(int option);
  void OnClickApply();
  void DeActiveBtnApply();
  void OffAllSuggest();

private:
  eng::Tween applyPunch_;
};
