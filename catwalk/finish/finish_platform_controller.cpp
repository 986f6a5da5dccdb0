/*
 * Runs the finish show as a chain of routines. startShow starts the turn routine and puts up the
 * NPC's signs and star counter; the routine waits, advances currentShowIndex and starts itself
 * again until both turns are over, when chooseWinner compares the scores. start has to run before
 * startShow, since it fills characters and signsManager.
 */
#include "catwalk/finish/finish_platform_controller.hpp"

#include <string>

#include "catwalk/characters/character_manager.hpp"
#include "catwalk/characters/npc_controller.hpp"
#include "catwalk/level/scene_instance.hpp"
#include "catwalk/outfits/character_outfit_manager.hpp"
#include "catwalk/outfits/npc_outfit_controller.hpp"
#include "catwalk/stage/cam_controller.hpp"
#include "home/audio/audio_manager.hpp"

void FinishPlatformController::awake() { claimSceneInstance(instance, *this); }

void FinishPlatformController::start() {
  characters.clear();
  // The order of these two lines lets currentShowIndex double as the index into characters.
  characters.emplace_back(eng::current().findObjectOfType<NpcController>());
  characters.emplace_back(eng::current().findObjectOfType<CharacterManager>());
  signsManager = gameObject().getComponentInChildren<SignsManager>();
  // The upper bound is exclusive, so the pose is 0 or 1.
  playerFinishPose = eng::current().random().range(0, 2);
}

void FinishPlatformController::startShow() {
  startRoutine(selectedCharacterForShow());
  const NpcOutfitController& npc = NpcOutfitController::instance.checked();
  const int score = npc.getOutfitScore();
  signsManager->showUpSigns(npc.numberScore, score);
  characters.at(0)->ShowCoutStar(score);
}

eng::Routine FinishPlatformController::selectedCharacterForShow() {
  // changePosToPlayerPos also starts the player's signs and stars, as startShow does for the NPC.
  if (currentShowIndex == 1) {
    startRoutine(WaitPlayPoseAnim());
    CharacterManager::instance->ShowPlayerEmojiPoint();
    signsManager->changePosToPlayerPos();
  }
  if (currentShowIndex == 0 || currentShowIndex == 1) {
    const auto turn = std::size_t(currentShowIndex);
    characters.at(turn)->startShowPos();
    CamController::instance->selecteModel(characterPos.at(turn).get());
  }
  co_await eng::wait::seconds(5);
  // 0 becomes 1 and the routine starts again for the player; 1 becomes 2, which picks the winner
  // and ends the chain.
  currentShowIndex += 1;
  if (currentShowIndex > 1) {
    chooseWinner();
    co_return;
  }
  // Lowers the signs after the NPC's turn, before the next routine moves the group to the player.
  if (currentShowIndex == 1) signsManager->resetChildPos();
  eng::log().info("Current Character is : " + std::to_string(currentShowIndex));
  startRoutine(selectedCharacterForShow());
}

void FinishPlatformController::chooseWinner() {
  NpcController& npc = NpcController::instance.checked();
  CharacterManager& player = CharacterManager::instance.checked();
  npc.OffNpcEmojiPoint();
  player.OffEmojiPoint();
  // The totals are read from the outfit controllers, so capped sign values cannot change the
  // result.
  const int p = CharacterOutfitManager::instance->getScorevalue();
  const int n = NpcOutfitController::instance->getOutfitScore();
  characters.at(0)->HideCountStar();
  characters.at(1)->HideCountStar();
  if (p < n) {
    signsManager->gameObject().setActive(false);
    CamController::instance->moveBack(false, transform());
    npc.NpcWin();
    AudioManager::Instance()->Play("Lose");
    player.cry();
  } else {
    // A tie goes to the player.
    npc.cry();
    player.kick();
    signsManager->gameObject().setActive(false);
    CamController::instance->moveBack(true, transform());
    startRoutine(WaitPlayParticle());
  }
}

eng::Routine FinishPlatformController::WaitPlayPoseAnim() {
  // Runs beside the 5 s wait of the player's turn, so the pose comes one second into it.
  co_await eng::wait::seconds(1);
  CharacterManager::instance->SetRandomPoseFinish(playerFinishPose);
}

eng::Routine FinishPlatformController::WaitPlayParticle() {
  co_await eng::wait::seconds(1);
  AudioManager::Instance()->Play("Greet");
  for (auto& effect : particles) effect->play();
}

eng::Vec3 FinishPlatformController::getMyPos() const { return transform().position(); }
