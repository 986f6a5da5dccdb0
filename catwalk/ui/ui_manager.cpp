/*
 * Switches the gameplay scene's panels and passes control between the menu, the run, the outfit
 * picker and the level's result. The loss count picks the opening panel: looseLevel raises it and
 * completeLevel sets it back to 0. PlayerData::isTutorial is the shared switch for suggestion
 * mode: while it is set, opening the picker also works out the best option and sends the pointer
 * there, and DisableConceptUi clears it.
 */
#include "catwalk/ui/ui_manager.hpp"

#include <stdexcept>

#include "catwalk/characters/character_manager.hpp"
#include "catwalk/level/game_manager.hpp"
#include "catwalk/level/level_manager.hpp"
#include "catwalk/level/scene_instance.hpp"
#include "catwalk/picker/combine_ui_controller.hpp"
#include "catwalk/ui/set_tutorial.hpp"
#include "core/coin_manager.hpp"
#include "core/game_constants.hpp"
#include "core/player_data.hpp"
#include "core/remote_config.hpp"
#include "home/audio/audio_manager.hpp"
#include "services/boot/analytic_helper.hpp"

namespace {
constexpr UiManager::AnalyticsHook kAnalyticHelper = &corvane::tev::AnalyticHelper::LogEvent;
// The analytics hook is only told about the first hundred levels.
constexpr int kLastLoggedLevel = 100;
// The comma expression registers the reset while this constant is being initialised and then
// yields true; the constant exists just to make that happen.
[[maybe_unused]] const bool kResetRegistered =
    (eng::registerStaticReset([] { UiManager::analyticsHook = kAnalyticHelper; }), true);
}  // namespace

UiManager::AnalyticsHook UiManager::analyticsHook = kAnalyticHelper;

void UiManager::awake() { claimSceneInstance(instance, *this); }

void UiManager::start() {
  CheckShowCollection();
  const int shown = PlayerData::LevelShow();
  // Levels up to and including 100 are reported, with an empty parameter map.
  if (shown <= kLastLoggedLevel) {
    eventParams.clear();
    analyticsHook(std::string(GameConstants::START_LEVEL_) + std::to_string(shown), eventParams);
  }
  // The label shows the balance from the start, not only after the first change.
  if (textCurrency && CoinManager::Instance()) OnCoinUpdate(0, 0, false);
}

void UiManager::onEnable() {
  // The connection is kept so that onDisable can remove this handler; otherwise every enable would
  // leave one more behind.
  coinsConnection_ = CoinManager::CoinsUpdated.add([self = eng::Ref<UiManager>(this)](int balance, int change, bool flag) {
    self->OnCoinUpdate(balance, change, flag);
  });
}

void UiManager::onDisable() { CoinManager::CoinsUpdated.remove(coinsConnection_); }

void UiManager::CheckShowCollection() {
  if (PlayerData::NumberLose() < RemoteConfig::Instance()->numberLoseShowSuggest) {
    tapToPlay->setActive(true);
  } else {
    tutorial->setActive(true);
  }
}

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
    // The first greatest: a tie goes to the lower option.
    suggestIndex = 0;
    // Points of {3, 7, 7} give index 1, since the third is not greater than the second.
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
  // The pointer returns to the place MoveToOption recorded when the picker was opened.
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
  // The next CheckShowCollection compares this count with the configured limit: with a limit of 2,
  // the second loss in a row brings up the suggestion offer.
  PlayerData::NumberLose(PlayerData::NumberLose() + 1);
}

void UiManager::ShowEffectCurrency(eng::RectTransform& target, int amount) {
  // Calling an empty std::function would throw a bad_function_call that doesn't say what is
  // missing, so the check comes first and names it.
  if (!countCoins) throw std::logic_error("UiManager.ShowEffectCurrency: the scene has no coin fly-in");
  countCoins(target, amount);
}

void UiManager::ShowHeartPanel() {
  if (!heartPanelShow) throw std::logic_error("UiManager.ShowHeartPanel: the scene has no heart panel");
  heartPanelShow();
}

void UiManager::reloadLevel() {
  eng::Scenes& scenes = eng::current().scenes();
  scenes.load(scenes.activeBuildIndex());
}

void UiManager::nextLevel() {
  const int levels = int(LevelManager::instance->levelsData.size());
  const int level = PlayerData::Level();
  PlayerData::Level(level < levels ? level + 1 : 0);
  reloadLevel();
}

void UiManager::OnCoinUpdate(int /*newBalance*/, int /*change*/, bool /*flag*/) {
  // The balance is read from CoinManager, which is what lets start call this with zeros.
  textCurrency->text = std::to_string(CoinManager::Instance()->Coins());
}
