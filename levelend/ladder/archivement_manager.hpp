#pragma once
// The ladder scene's flow: after 1 s the level's stars count up on the player's label and are
// added to the stored ladder points; at the end the new-battle button leads home.
#include "core/singleton_mono.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"

class BlockManager;
class UIController;

class ArchivementManager : public SingletonMono<ArchivementManager> {
public:
  // Set in the editor.
  eng::Ref<BlockManager> blockManager;
  eng::Ref<eng::Button> btnNewBattle;
  eng::Ref<UIController> uIController;

  float countValue = 0;
  float countProgress = 0;
  float countRate = 0;

  void start() override;

  eng::Routine ShowTextArchivement(float startValue, float endValue, float time);
  void ShowCongrulation(int tier);
  void FillIconGlory(int tier);
  void FillBarStar(float fillAmount);
  void ShowBtnBattle();
  void OnClickBattle();

  // The ladder's full bar, whatever the block count.
  static constexpr float kBarPoints = 500;

private:
  eng::Routine Begin();
};
