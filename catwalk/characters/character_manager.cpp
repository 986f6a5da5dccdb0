/*
 * Runs the player's side of a level as a chain of phases. start() takes skin, outfit effect and
 * finisher from the items in use; update() then walks the player in and asks the NPC for its name
 * roulette, whose last step calls startWalkingDelay() to set both walkers going. Trigger colliders
 * slow the pair down for an outfit choice, which ApplyItem() ends, and finally stop them at the
 * finish. After kick(), update() plays the finishing attack until an animation event reaches
 * NpcController::kicked(), which clears kickNpc.
 */
#include "catwalk/characters/character_manager.hpp"

#include <array>

#include "catwalk/characters/npc_controller.hpp"
#include "catwalk/finish/finish_platform_controller.hpp"
#include "catwalk/finish/emoji_controller.hpp"
#include "catwalk/hearts/heart_controller.hpp"
#include "catwalk/level/game_manager.hpp"
#include "catwalk/level/scene_instance.hpp"
#include "catwalk/outfits/character_outfit_manager.hpp"
#include "catwalk/outfits/npc_outfit_controller.hpp"
#include "catwalk/platforms/platform_manager.hpp"
#include "catwalk/platforms/players_controller.hpp"
#include "catwalk/rank/rank_ingame.hpp"
#include "catwalk/ui/ui_manager.hpp"
#include "core/items/item.hpp"
#include "core/player_data.hpp"
#include "engine/ui/rich_text.hpp"
#include "home/audio/audio_manager.hpp"
#include "sdk/services.hpp"

namespace {

// Does nothing while the player's vibration switch is off.
void emphasisHaptic() {
  if (PlayerData::IsVibrateOn()) sdk::services().haptics().emphasis(0.85f, 0.05f);
}

// Per finisher: how close it walks before attacking (0: attacks where it stands), its trigger.
struct Finisher {
  float reach;
  const char* trigger;
};
// Indexed by the id of the emoji item in use. The order matters beyond the lookup:
// finishingAttackStep() also tests 0, 3, 4 and 5 by number, so a moved or inserted row needs those
// tests changed too.
constexpr std::array<Finisher, 6> kFinishers = {{
    {0.9f, "HopeAttack"},
    {1.2f, "KickAttack"},
    {1.5f, "MagicAttack"},
    {1.2f, "PunchBoxingAttack"},
    {0.f, "HammerAttack"},
    {0.f, "ShootAttack"},
}};

}  // namespace

CharacterManager::CharacterManager() { movementSpeed = 3; }

void CharacterManager::awake() { claimSceneInstance(instance, *this); }

void CharacterManager::setMainStartPos(eng::Transform& node) {
  eng::log().info("Setting Main Player Pos");
  // Only z is taken over, because the walk-in step in update() changes z alone.
  mainStartPos.z = node.position().z;
}

void CharacterManager::SetTextName() {
  characterName = PlayerData::Name();
  // The name is typed by the player, so markup in it is shown as written.
  const std::string shown = eng::escapeRichText(characterName);
  // Each label gets its own try block, so a missing first label is logged and the second is still
  // written.
  auto setLabel = [&](eng::Ref<eng::Text>& label) {
    try {
      eng::log().error("Name Show " + characterName);
      label->text = shown;
    } catch (const eng::MissingReference& e) {
      eng::log().error(std::string("dev error unresolved: ") + e.what() + "\n\n" + e.stack());
    } catch (const std::exception& e) {
      eng::log().error(std::string("dev error unresolved: ") + e.what() + "\n\n" + eng::stackTraceText());
    }
  };
  setLabel(textName);
  setLabel(textNameStar);
}

void CharacterManager::start() {
  SetTextName();
  isRunStarted = false;
  animator = gameObject().getComponentInChildren<eng::Animator>();
  outfitManager = gameObject().getComponent<CharacterOutfitManager>();

  const int hat = UsedItemId(ItemCategory::HAT);
  // The hat's id is used directly as the index. Outside the list effect 0 stands in, and with an
  // empty list outfitSelectFx keeps what it held.
  if (hat >= 0 && hat < int(changeOutfitFx.size())) {
    outfitSelectFx = changeOutfitFx[std::size_t(hat)];
  } else {
    eng::log().error("CharacterManager: changeOutfitFx has no index " + std::to_string(hat) + ", using effect 0");
    if (!changeOutfitFx.empty()) outfitSelectFx = changeOutfitFx[0];
  }
  ChangeSkin(UsedItemId(ItemCategory::SKIN));

  idAnimFinish = UsedItemId(ItemCategory::EMOJI);
  // Keeps idAnimFinish a valid index into kFinishers for the attack later on.
  if (idAnimFinish < 0 || idAnimFinish >= int(kFinishers.size())) {
    eng::log().error("CharacterManager: finishers have no index " + std::to_string(idAnimFinish) +
                     ", using finisher 0");
    idAnimFinish = 0;
  }
  // Drawn once here and handed to the NPC at the finish, where 0 plays PoseOne and 1 plays
  // PoseTwo.
  npcFinishPose = eng::current().random().range(0, 2);
}

void CharacterManager::startRun() { enableRunAnimation(); }

bool CharacterManager::canPLay() const {
  return GameManager::instance->currentGameState == GameManager::play;
}

void CharacterManager::update() {
  if (!canPLay()) return;
  if (!isRunStarted) {
    eng::Transform& self = transform();
    // Distance along z still to go to aiCharacterPos; it turns negative once the player is past
    // that point, which also counts as arrived.
    const float d = PlayersController::Instance()->aiCharacterPos->position().z - self.position().z;
    float step = 0;
    // This branch repeats every frame until startWalkingDelay() sets isRunStarted. The roulette
    // still starts once, because NpcController::SetTextName() returns early after its first call.
    if (d <= 0.5f) {
      isWalking = false;
      eng::log().info("Reached Remaining Distance");
      PlayAnimIdle();
      NpcController::instance->SetTextName();
      rankIngame->OffRanking();
    } else {
      // The step is a share of the gap to mainStartPos: a gap of 10 at dt 0.02 moves 0.2. It fades
      // out near that point, so mainStartPos has to lie where the distance to aiCharacterPos is
      // already below 0.5, or the walk-in never ends.
      step = (mainStartPos.z - self.position().z) * eng::current().time().delta();
    }
    eng::Vec3 p = self.position();
    p.z += step;
    self.setPosition(p);
  }
  // While kickNpc is set the attack replaces move(), so the two do not both shift the player in
  // one frame.
  if (!kickNpc) {
    move();
  } else {
    finishingAttackStep();
  }
}

void CharacterManager::startWalkingDelay() {
  // Ends the walk-in. Without it the next update() would clear isWalking again and the run would
  // stop at once.
  isRunStarted = true;
  UiManager::instance->EnableConceptUi();
  NpcController& npc = *NpcController::instance;
  npc.enableRunAnimto();
  HeartController::Instance()->StartAddHeart(PlayerData::LevelHeartBonus() - 1);
  enableRunAnimation();
  // One static switch for both characters, so this also sets the NPC walking.
  isWalking = true;
  npc.FadeName();
  FadeName();
}

void CharacterManager::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& hit = other.gameObject();
  if (hit.compareTag("platformStartColl")) {
    isPickThisItem = false;
    // Both walkers drop to speed 1 and animation speed 0.5 together, which keeps them level;
    // ApplyItem() puts both back to 3 and 1.1.
    movementSpeed = 1;
    eng::Ref<MidPlatformController> mid = hit.getComponentInParent<MidPlatformController>();
    currentAvatarIndex = mid->avatarIndex;
    eng::log().info("Yooooooo Change Cloth item index is :" + std::to_string(currentAvatarIndex));
    NpcController& npc = *NpcController::instance;
    npc.ChangeSpeedRunAnimator(0.5f);
    ChangeSpeedRunAnimator(0.5f);
    npc.movementSpeed = 1;
    startRoutine(IEDelayChangeOutFitNPC());
    UiManager::instance->enableCombiSelectorUi(currentAvatarIndex);
  } else if (hit.compareTag("Finish")) {
    // Gone for the game at once, so the finish fires once.
    eng::current().destroy(hit);
    eng::log().info("yoooo finish ");
    animator->setBool("final_idle", true);
    NpcController& npc = *NpcController::instance;
    npc.setEndP();
    startRoutine(WaitPlayPoseAnim());
    npc.ShowNpcEmojiPoint();
    FinishPlatformController::instance->startShow();
    HeartController::Instance()->StopAddHeart();
    isWalking = false;
  } else if (hit.compareTag("finishConcept")) {
    UiManager::instance->DisableConceptUi();
  }
}

eng::Routine CharacterManager::IEDelayChangeOutFitNPC() {
  // The NPC changes at a random moment within 1.5 s. currentAvatarIndex is read after this wait,
  // not when the routine starts.
  co_await eng::wait::seconds(eng::current().random().range(0.f, 1.5f));
  NpcController::instance->PlayFxOutfitSelect();
  NpcOutfitController::instance->changeOutfit(currentAvatarIndex);
}

eng::Routine CharacterManager::WaitPlayPoseAnim() {
  co_await eng::wait::seconds(0.2);
  NpcController::instance->SetRandomPoseFinish(npcFinishPose);
}

void CharacterManager::ApplyItem() {
  emphasisHaptic();
  AudioManager::Instance()->Play("Apply");
  PlayFxOutfitSelect();
  NpcController& npc = *NpcController::instance;
  movementSpeed = 3;
  npc.movementSpeed = 3;
  npc.ChangeSpeedRunAnimator(1.1f);
  ChangeSpeedRunAnimator(1.1f);
  // Entering a platform clears isPickThisItem; if it is still false here, this call dresses the
  // player with index 0 for the current avatar index.
  if (!isPickThisItem) outfitManager->changeOutfit(0, currentAvatarIndex, true);
  outfitManager->updatePlayerFeedbackProgress();
  NpcOutfitController::instance->updateNpcOutfitProgress();
}

void CharacterManager::ShowPlayerEmojiPoint() {
  eng::Ref<PlayerEmojiController> board = emojiPoint->getComponent<PlayerEmojiController>();
  board->SetEmojiScore();
}

void CharacterManager::OffEmojiPoint() { emojiPoint->setActive(false); }

void CharacterManager::SetRandomPoseFinish(int pose) {
  if (pose == 0) {
    animator->setTrigger("PoseOne");
  } else if (pose == 1) {
    animator->setTrigger("PoseTwo");
  }
}

// Called by ShowTextStar() when the count ends, so levelStarValue changes after the 1.5 s wait and
// the 1.2 s count, not when ShowCoutStar() is called.
void CharacterManager::SetValueStar(int value) { PlayerData::levelStarValue = value; }

void CharacterManager::kick() {
  // From the next update() on this selects the attack. The level completes 3 s from now by timer,
  // however far the attack has come.
  kickNpc = true;
  invoke(3.0, &CharacterManager::delatWin);
}

void CharacterManager::cry() {
  animator->setTrigger("Cry");
  invoke(2.0, &CharacterManager::delayLoose);
}

void CharacterManager::delatWin() { UiManager::instance->completeLevel(); }

void CharacterManager::delayLoose() { UiManager::instance->looseLevel(); }

// ---- finishing attack ---------------------------------------------------------------------

void CharacterManager::finishingAttackStep() {
  // Runs once per frame while kickNpc is set, so the approach advances a little with each call and
  // the distance is measured afresh.
  NpcController& npc = *NpcController::instance;
  npc.OffNpcEmojiPoint();
  OffEmojiPoint();
  if (idAnimFinish < 0 || idAnimFinish >= int(kFinishers.size())) return;
  const Finisher& finisher = kFinishers[std::size_t(idAnimFinish)];
  const eng::Vec3 d = npc.transform().position() - transform().position();
  // Finishers 0 to 3 first close in. Finisher 1, for example, walks while the NPC is more than 1.2
  // away and attacks on the first frame that finds it within 1.2; 4 and 5 skip the approach.
  if (idAnimFinish <= 3 && d.length() > finisher.reach) {
    if (idAnimFinish == 3) {
      boxingLeft->setActive(true);
      boxingRight->setActive(true);
    }
    animator->setTrigger("walkToOpponent");
    // Moves by a share of the gap, 4 % at dt 0.02, so the approach slows down near the NPC.
    transform().translate(d * (2.f * eng::current().time().delta()), eng::Space::Self);
    return;
  }
  // Finisher 0 attacks without the turn that the others make below.
  if (idAnimFinish == 0) {
    animator->setTrigger(finisher.trigger);
    return;
  }
  // Turned only after the approach, because a Space::Self translation follows the new facing.
  // WaitRotationPlayer() restores the identity rotation after 2 s.
  transform().setLocalRotation(eng::Quat::euler(0, -90, 0));
  if (idAnimFinish == 4) hammer->setActive(true);
  if (idAnimFinish == 5) {
    gunBoxing->setActive(true);
    ShootingBoxing();
  }
  animator->setTrigger(finisher.trigger);
  startRoutine(WaitRotationPlayer());
}

eng::Routine CharacterManager::WaitRotationPlayer() {
  co_await eng::wait::seconds(2.0);
  transform().setLocalRotation(eng::Quat::identity());
}

// Reached both from the attack step and as an animation event. A gun without an animator is left
// as it is.
void CharacterManager::ShootingBoxing() {
  if (auto* gunAnimator = gunBoxing->getComponent<eng::Animator>()) gunAnimator->setEnabled(true);
}

// Like the other effect methods here, called by name from an animation event, so effect and hit
// fall on the same moment of the clip; kicked() then ends the attack phase.
void CharacterManager::PlayHopeAttackVfx() {
  hopeVfx->play();
  NpcController::instance->kicked();
}
void CharacterManager::kickNpc1() {
  hopeVfx->play();
  NpcController::instance->kicked();
}
void CharacterManager::PlayKickAttackVfx() {
  kickVfx->play();
  NpcController::instance->kicked();
}
void CharacterManager::PlayNagicAttackVfx() {
  magicAttackVfx->play();
  NpcController::instance->kicked();
}
void CharacterManager::PlayBoxingPunchVfx() {
  boxingPunchVfx->play();
  NpcController::instance->kicked();
}
void CharacterManager::PlayHammerAttackVfx() {
  hamerAttackVfx->play();
  NpcController::instance->kicked();
}
void CharacterManager::PlayShootBoxingVfx() {
  shotBoxingVfx->play();
  NpcController::instance->kicked();
}

// Maps the name in an animation event to a method. Names are compared exactly, so a table string
// has to change together with the event it answers; false means no entry matched.
bool CharacterManager::onAnimationEvent(std::string_view function) {
  static const std::array<std::pair<std::string_view, void (CharacterManager::*)()>, 8> events = {{
      {"PlayHopeAttackVfx", &CharacterManager::PlayHopeAttackVfx},
      {"kickNpc1", &CharacterManager::kickNpc1},
      {"PlayKickAttackVfx", &CharacterManager::PlayKickAttackVfx},
      {"PlayNagicAttackVfx", &CharacterManager::PlayNagicAttackVfx},
      {"PlayBoxingPunchVfx", &CharacterManager::PlayBoxingPunchVfx},
      {"PlayHammerAttackVfx", &CharacterManager::PlayHammerAttackVfx},
      {"PlayShootBoxingVfx", &CharacterManager::PlayShootBoxingVfx},
      {"ShootingBoxing", &CharacterManager::ShootingBoxing},
  }};
  for (const auto& [name, method] : events) {
    if (name == function) {
      (this->*method)();
      return true;
    }
  }
  return false;
}
