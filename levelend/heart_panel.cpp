/*
 * Plays the heart sequence that may win the level's bonus item. Show() starts a chain of routines:
 * after 1 s the hearts fly, then the label counts down while a second routine waits to fill the
 * picture. The fill's completion decides between the two notices and, on a win, stores the
 * progress and hands over the item. The OK button appears last and chooses the next scene.
 */
#include "levelend/heart_panel.hpp"

#include "catwalk/hearts/heart_controller.hpp"
#include "catwalk/level/game_manager.hpp"
#include "catwalk/ui/compact_number.hpp"
#include "core/items/item.hpp"
#include "core/player_data.hpp"
#include "core/remote_config.hpp"
#include "engine/tween.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "home/loading/level_loader.hpp"
#include "levelend/currency_eff_ui.hpp"
#include "levelend/levelend_art.hpp"
#include "levelend/reward_rules.hpp"

void HeartPanel::awake() {
  btnOk->onClick.add([self = eng::Ref<HeartPanel>(this)] { self->OnBtnOk(); });
}

int HeartPanel::heartCount() const { return HeartController::Instance()->numberHeart; }

namespace {
// Throws when no item is on offer, so callers can use the reference without a check.
IItem& bonusItem() {
  IItem* item = GameManager::instance->itemBonus.get();
  if (!item) throw std::logic_error("HeartPanel: no bonus item is on offer in this level");
  return *item;
}
}  // namespace

void HeartPanel::Show() {
  // One opening per level: a second one could win the same item twice.
  if (shown_) return;
  shown_ = true;
  // Catalogue items carry no drawn preview of their own; their look is drawn here instead.
  const eng::SpriteRef preview = levelend_art::itemPicture(bonusItem());
  // Both images show the same picture, but only imgCharacter is filled later; imgFade stays whole
  // behind the progress.
  imgFade->sprite = preview;
  imgCharacter->sprite = preview;
  gameObject().setActive(true);
  textHeart->text = std::to_string(heartCount());
  startRoutine(IEWaitDownHeart());
}

eng::Routine HeartPanel::IEWaitDownHeart() {
  co_await eng::wait::seconds(1);
  HeartEffUI::Instance()->CountHearts(*posStartHeart);
  // The two routines run side by side: the count-down lasts 1.2 s and the fill waits 1.5 s, so the
  // label is at its end before the picture starts to fill. The count-down writes the label and its
  // own fields, not the heart number.
  startRoutine(ShowTextHeart(float(heartCount()), 0, 1.2f));
  startRoutine(IEWaitNextLevel());
}

eng::Routine HeartPanel::ShowTextHeart(float from, float to, float time) {
  lerpTime = 0;
  lerpRate = 1 / time;
  while (lerpTime < 1) {
    // Progress moves before the value is written, so the last write is made with a progress of 1
    // or more and no separate final step is needed.
    lerpTime += eng::current().time().delta() * lerpRate;
    const float value = countUpValue(from, to, lerpTime);
    displayedHeart = value;
    textHeart->text = compactNumberText((long long)value);
    co_await eng::wait::nextFrame();
  }
}

eng::Routine HeartPanel::IEWaitNextLevel() {
  co_await eng::wait::seconds(1.5);
  // The price rises with each item won: at 20 hearts per level and 2 earlier wins it is 20 * 3 =
  // 60.
  const int threshold = RemoteConfig::Instance()->numberHeartUpdatePerLevel * (PlayerData::LevelHeartPass() + 1);
  // A threshold of zero or less is only logged; the sequence goes on, so the OK button still
  // appears.
  if (threshold <= 0) {
    eng::log().error("HeartPanel: the heart threshold is " + std::to_string(threshold) +
                     " (numberHeartUpdatePerLevel " +
                     std::to_string(RemoteConfig::Instance()->numberHeartUpdatePerLevel) + "), nothing fills");
  }
  fillRatio = heartFillRatio(heartCount(), threshold);
  eng::tw::fill(*imgCharacter, fillRatio, 1).onComplete([self = eng::Ref<HeartPanel>(this)] {
    if (self) self->OnFillCompleted();
  });
  // Counted from the start of the 1 s fill, so OK comes about a second after the fill has ended.
  co_await eng::wait::seconds(2);
  btnOk->gameObject().setActive(true);
}

void HeartPanel::OnFillCompleted() {
  // Only a ratio of exactly 1 wins; anything less shows the notice to collect more hearts.
  if (fillRatio != 1) {
    notifyGetMoreHeart->setActive(true);
    return;
  }
  notifyGetItem->setActive(true);
  PlayerData::LevelHeartPass(PlayerData::LevelHeartPass() + 1);
  // Won is owned: the item is bought and worn now, so leaving before OK loses nothing.
  IItem& item = bonusItem();
  item.SetBought();
  item.SetUsing();
  heartIcon->setActive(false);
  // The heights shrink to 0 while the widths stay, which folds the pictures away. An image without
  // a rectangle is skipped.
  for (eng::RectTransform* rect : {&*rectRoundEff, imgFade->rectTransform(), imgCharacter->rectTransform()}) {
    if (rect) eng::tw::size(*rect, {rect->sizeDelta.x, 0}, 0.5f);
  }
  isItemWon = true;
}

void HeartPanel::OnBtnOk() {
  // 499 points still lead to the ladder, 500 lead home.
  if (PlayerData::NumberArchivement() < kLadderPointLimit) {
    LevelLoader::Instance()->LoadArchivement();
  } else {
    LevelLoader::Instance()->LoadGame(true);
  }
}
