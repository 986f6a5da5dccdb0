/*
 * Controls the rival, which picks a random skin and outfit effect and then waits for the player.
 * CharacterManager calls SetTextName() when the player has walked in; the roulette shows its names
 * and ends by calling startWalkingDelay() on the player, which starts the run for both. From then
 * on the player's triggers set this character's speed, outfit and poses, and kicked() closes the
 * attack by clearing the player's kickNpc.
 */
#include "catwalk/characters/npc_controller.hpp"

#include "catwalk/characters/character_manager.hpp"
#include "catwalk/finish/emoji_controller.hpp"
#include "catwalk/level/scene_instance.hpp"
#include "core/global_config.hpp"
#include "core/player_data.hpp"
#include "engine/tween.hpp"
#include "engine/ui/rich_text.hpp"
#include "sdk/services.hpp"

namespace {

void emphasisHaptic() {
  if (PlayerData::IsVibrateOn()) sdk::services().haptics().emphasis(0.85f, 0.05f);
}

constexpr int kRouletteNames = 10;

}  // namespace

void NpcController::awake() { claimSceneInstance(instance, *this); }

void NpcController::start() {
  animator = gameObject().getComponentInChildren<eng::Animator>();
  // Holds the run animation at speed 0 until enableRunAnimation() sets it to 1.1.
  animator->setFloat("time", 0);
  eng::Random& random = eng::current().random();
  if (changeOutfitFx.empty()) {
    eng::log().error("NpcController: changeOutfitFx is empty, no outfit effect");
  } else {
    // The size is passed as the upper bound, which range() leaves out, so the result is a valid
    // index. The empty list is handled above because it has no valid index at all.
    outfitSelectFx = changeOutfitFx[std::size_t(random.range(0, int(changeOutfitFx.size())))];
  }
  if (modelSkin.empty()) {
    eng::log().error("NpcController: modelSkin is empty, no skin shown");
  } else {
    ChangeSkin(random.range(0, int(modelSkin.size())));
  }
}

// There is no game state check here: forward movement depends on the shared isWalking switch.
void NpcController::update() { move(); }

void NpcController::SetTextName() {
  // The player's update() calls this every frame while it waits, so without the guard each frame
  // would start another roulette.
  if (isNameShown) return;
  isNameShown = true;
  textName->gameObject().setActive(true);
  if (baseRd) baseRd->setActive(true);
  startRoutine(IERdName());
}

eng::Routine NpcController::IERdName() {
  // Ten names 0.2 s apart, counted in steps so float sums cannot add an eleventh.
  for (int shown = 0; shown < kRouletteNames; ++shown) {
    characterName = GlobalConfig::Instance()->GetRdName();
    // Escaped so that markup characters in a name appear as text.
    const std::string label = eng::escapeRichText(characterName);
    textName->text = label;
    textNameStar->text = label;
    emphasisHaptic();
    co_await eng::wait::seconds(0.2);
  }
  // The last name stays for this extra wait too, so the run starts about 2.2 s after the roulette
  // began: ten waits of 0.2 s and this one.
  co_await eng::wait::seconds(0.2);
  baseRd->setActive(false);
  baseMain->setActive(true);
  // Has to come last: it sets both characters walking and starts fading the name labels.
  CharacterManager::instance->startWalkingDelay();
}

void NpcController::enableRunAnimto() { enableRunAnimation(); }

void NpcController::setEndP() {
  eng::log().error("End Final");
  animator->setBool("final_idle", true);
}

void NpcController::SetRandomPoseFinish(int pose) {
  if (pose == 0) {
    animator->setTrigger("PoseOne");
  } else if (pose == 1) {
    animator->setTrigger("PoseTwo");
  }
}

void NpcController::ShowNpcEmojiPoint() {
  eng::Ref<EmojiController> board = emojiPoint->getComponent<EmojiController>();
  board->SetEmojiScore();
}

void NpcController::OffNpcEmojiPoint() { emojiPoint->setActive(false); }

void NpcController::NpcWin() { animator->setTrigger("NpcWin"); }

void NpcController::cry() { animator->setTrigger("Cry"); }

void NpcController::kicked() {
  emphasisHaptic();
  animator->setBool("get_kick", true);
  // Sends the player's update() back to move(), so the attack step is not run again.
  CharacterManager::instance->kickNpc = false;
  eng::tw::moveX(transform(), -10.f, 1.f);
}

void NpcController::finalIdle() { animator->setBool("final_idle", true); }

void NpcController::mirrored() { transform().setRotation(eng::Quat::euler(0, 80, 0)); }

// Returns true for the two names handled here and false for any other.
bool NpcController::onAnimationEvent(std::string_view function) {
  if (function == "finalIdle") {
    finalIdle();
    return true;
  }
  if (function == "mirrored") {
    mirrored();
    return true;
  }
  return false;
}
