#pragma once
// After a won level with a bonus item on offer: the run's hearts fly into a picture of the item
// and fill it. A full fill wins the item, which is bought and equipped at once; OK leads on to the
// ranking ladder below 500 ladder points, and home from there.
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text.hpp"

class HeartPanel : public eng::Component {
public:
  // Set in the editor.
  eng::Ref<eng::Text> textHeart;
  eng::Ref<eng::Image> imgFade;
  eng::Ref<eng::Image> imgCharacter;
  eng::Ref<eng::GameObject> notifyGetMoreHeart;
  eng::Ref<eng::GameObject> notifyGetItem;
  eng::Ref<eng::GameObject> heartIcon;
  eng::Ref<eng::Button> btnOk;
  eng::Ref<eng::RectTransform> rectRoundEff;
  eng::Ref<eng::RectTransform> posStartHeart;

  float fillRatio = 0;
  bool isItemWon = false;
  float displayedHeart = 0;
  float lerpTime = 0;
  float lerpRate = 0;

  // The ladder is offered below this many stored ladder points.
  static constexpr int kLadderPointLimit = 500;

  void awake() override;

  // Opens the panel and runs its sequence; once per level.
  void Show();
  void OnBtnOk();
  eng::Routine IEWaitDownHeart();
  eng::Routine ShowTextHeart(float from, float to, float time);
  eng::Routine IEWaitNextLevel();

  bool shown() const { return shown_; }

private:
  void OnFillCompleted();
  int heartCount() const;
  bool shown_ = false;
};
