#pragma once
// The ladder scene's overlay: the progress bar, the tier icons, the congratulation and the music.
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"

class BlockManager;

class UIController : public eng::Component {
public:
  int current = 0;  // not used
  // Set in the editor.
  eng::Ref<eng::Image> imagefill;
  std::vector<eng::Ref<eng::Image>> iconOn;
  std::vector<eng::Ref<eng::Image>> iconOff;
  eng::Ref<BlockManager> blockManager;  // not used
  eng::Ref<eng::Button> btnNewPlay;     // not used
  eng::Ref<eng::GameObject> congrulation;
  eng::Ref<eng::Text> textCongrulation;
  std::vector<std::string> stringCongrulations;

  void start() override;
  void ShowCongrulation(int tier);
  void FillIcon(int tier);
  void FillBar(float fillAmount, float duration);
  void CheckFill(float fillAmount);
  // Tier icons there are: the shorter of the two lists.
  int iconCount() const;
};
