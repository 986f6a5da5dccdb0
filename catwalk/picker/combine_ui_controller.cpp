/*
 * Runs one timed choice at a time. resetData opens a cycle with a full time bar, a click on an
 * option reveals its apply button, and the cycle ends when that button is clicked or update finds
 * the bar empty. Both endings set isDecided and hide the panel. awake wires the clicks, so it has
 * to run before any of them can have an effect.
 */
#include "catwalk/picker/combine_ui_controller.hpp"

#include <string>

#include "catwalk/level/level_manager.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "core/player_data.hpp"
#include "engine/tween.hpp"
#include "home/audio/audio_manager.hpp"
#include "sdk/services.hpp"

namespace {
// Gives null after logging the list's name and the bad index, so callers wrap their use in an if
// and skip the step.
template <class T>
T* entry(std::vector<eng::Ref<T>>& list, const char* listName, int index) {
  if (index < 0 || index >= int(list.size())) {
    eng::log().error(std::string("CombineUiController: ") + listName + " has no index " + std::to_string(index));
    return nullptr;
  }
  return &list[std::size_t(index)].checked();
}
}  // namespace

void CombineUiController::awake() {
  options.clear();
  // The handlers copy this reference, because the local itself is gone by the time a click
  // arrives.
  eng::Ref<CombineUiController> self(this);
  for (auto* option : gameObject().getComponentsInChildren<OptionController>()) {
    options.emplace_back(option);
    option->eventClickChose.add([self](int chosen) { self->ShowApply(chosen); });
  }
  for (auto& button : btnApplys) {
    // The handler gets no option number: applying only closes the cycle, whichever button was
    // clicked.
    button->onClick.add([self] { self->OnClickApply(); });
  }
}

void CombineUiController::update() {
  if (isDecided) return;
  eng::Image& bar = fillTimeSprite.checked();
  // Tested before draining, so the frame that empties the bar still shows it empty and the next
  // update closes the cycle.
  if (bar.fillAmount() <= 0) {
    isDecided = true;
    UiManager::instance->disableCombiSelectorUi();
    return;
  }
  // Scaling by frame time makes a full bar last about 1 / kFillPerSecond seconds at any frame
  // rate; a rate of 0.25 would take 4 seconds.
  bar.setFillAmount(bar.fillAmount() - kFillPerSecond * eng::current().time().delta());
}

void CombineUiController::resetData(int kind, int suggest) {
  DeActiveBtnApply();
  setAvatarData(kind);
  for (auto& option : options) {
    if (option) option->currentIndex = kind;
  }
  // The refill has to go with clearing isDecided: with the bar left at 0, the next update would
  // close the new cycle at once.
  fillTimeSprite->setFillAmount(1);
  isDecided = false;
  // suggest is used only in the tutorial; in other runs the highlights are not touched here.
  if (PlayerData::isTutorial) {
    OffAllSuggest();
    if (eng::Image* highlight = entry(imgSuggesCollection, "imgSuggesCollection", suggest)) {
      highlight->gameObject().setActive(true);
    }
  }
}

void CombineUiController::setAvatarData(int kind) {
  const auto pictures = LevelManager::instance->getCurrentLevelSprite(kind);
  // Fewer than three pictures: the images keep what they showed.
  if (pictures.size() < 3) return;
  // Only the first three pictures are used; a fourth would be ignored.
  fOptionAvatar->sprite = pictures[0];
  sOptionAvatar->sprite = pictures[1];
  tOptionAvatar->sprite = pictures[2];
}

void CombineUiController::ShowApply(int option) {
  AudioManager::Instance()->Play("Chose");
  // Hiding every button first means a changed choice moves the apply button instead of leaving
  // two. An option outside the list therefore leaves none visible.
  DeActiveBtnApply();
  if (eng::Button* apply = entry(btnApplys, "btnApplys", option)) {
    apply->gameObject().setActive(true);
    // A punch still running would leave the button off its size: finish it first.
    applyPunch_.kill(true);
    // The handle is kept so that the next choice can finish this punch, even when it runs on
    // another button.
    applyPunch_ = eng::tw::punchScale(apply->transform(), {0.2f, 0.2f, 0.2f}, 0.2f, 1, 1.f);
  }
}

void CombineUiController::OnClickApply() {
  // The panel hides when decided, so a second apply of one cycle can only be a stray call.
  if (isDecided) return;
  if (PlayerData::IsVibrateOn()) sdk::services().haptics().emphasis(0.85f, 0.05f);
  // Also stops the drain in update, so the bar running out cannot close the same cycle a second
  // time.
  isDecided = true;
  UiManager::instance->disableCombiSelectorUi();
}

void CombineUiController::DeActiveBtnApply() {
  for (auto& button : btnApplys) {
    if (button) button->gameObject().setActive(false);
  }
}

// resetData calls this before turning one highlight on, so the suggestion of the previous cycle
// does not linger.
void CombineUiController::OffAllSuggest() {
  for (auto& highlight : imgSuggesCollection) {
    if (highlight) highlight->gameObject().setActive(false);
  }
}
