#include "catwalk/ui/ui_manager.hpp"

#include "catwalk/characters/character_manager.hpp"
#include "catwalk/level/game_manager.hpp"
#include "catwalk/level/level_manager.hpp"
#include "catwalk/level/scene_instance.hpp"
#include "catwalk/picker/combine_ui_controller.hpp"
#include "catwalk/ui/set_tutorial.hpp"
#include "core/player_data.hpp"
#include "home/audio/audio_manager.hpp"

void UiManager::awake() { claimSceneInstance(instance, *this); }

void UiManager::startToPlay() {
  if (PlayerData::IsSoundOn()) {
    AudioManager::Instance()->PlayMusic("GamePlay");
  } else {
    AudioManager::Instance()->Pause("GamePlay");
  }
  if (PlayerData::isTutorial) avatarTutorial->setActive(true);
  eng::Ref<CharacterManager> player = eng::current().findObjectOfType<CharacterManager>();
  player->startRun();
  mainMenuUi->setActive(false);
  GameManager::instance->startPlay();
}

void UiManager::EnableConceptUi() { conceptLevelUi->setActive(true); }

void UiManager::DisableConceptUi() {
  avatarTutorial->setActive(false);
  conceptLevelUi->setActive(false);
  PlayerData::isTutorial = false;
}

void UiManager::enableCombiSelectorUi(int kind) {
  if (PlayerData::isTutorial) {
    const LevelManager& level = *LevelManager::instance;
    optionPoints = {level.GetPointItem(kind, 0), level.GetPointItem(kind, 1), level.GetPointItem(kind, 2)};
    suggestIndex = 0;
    for (int i = 1; i < int(optionPoints.size()); ++i) {
      if (optionPoints[std::size_t(i)] > optionPoints[std::size_t(suggestIndex)]) suggestIndex = i;
    }
    setTutorial->MoveToOption(suggestIndex);
  }
  combiSelectorUi->setActive(true);
  eng::Ref<CombineUiController> picker = combiSelectorUi->getComponent<CombineUiController>();
  picker->resetData(kind, suggestIndex);
}

void UiManager::disableCombiSelectorUi() {
  if (PlayerData::isTutorial) setTutorial->MoveBackToOption();
  combiSelectorUi->setActive(false);
  CharacterManager::instance->ApplyItem();
}

void UiManager::completeLevel() {
  completedLevelUi->setActive(true);
  eng::log().info("conceptLevelUi: ");
  PlayerData::NumberLose(0);
}

void UiManager::looseLevel() {
  looseLevelUi->setActive(true);
  PlayerData::NumberLose(PlayerData::NumberLose() + 1);
}
