/*
 * Builds the ladder once, then runs the player's climb as a chain of delayed steps. awake checks
 * the editor data and fills _block and occupants, two lists that share one index; start goes on
 * only if that succeeded. Begin puts the player on its starting block, and AddPointFinish later
 * leads through ComparePoint and a tween sequence to MoveToPointTargetComplated. StartPos must run
 * before ComparePoint, which compares against startIndex. With or without a walk, the climb ends
 * in ShowEndArchivement.
 */
#include "levelend/ladder/block_manager.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/checked_index.hpp"
#include "core/player_data.hpp"
#include "core/remote_config.hpp"
#include "engine/tween.hpp"
#include "levelend/ladder/archivement_manager.hpp"
#include "levelend/ladder/block_controller.hpp"
#include "levelend/ladder/player_rank_controller.hpp"
#include "levelend/ladder/ui_controller.hpp"
#include "levelend/reward_rules.hpp"
#include "sdk/services.hpp"

namespace {

template <class T>
T& partOf(eng::GameObject& object, const char* what) {
  T* found = object.getComponentInChildren<T>(true);
  // A prefab lacking the component stops the build by exception, so callers get a reference they
  // need not test, and awake does not reach the line that sets ready_.
  if (!found) throw std::logic_error("BlockManager: the " + std::string(what) + " \"" + object.name + "\" has no " + what);
  return *found;
}

// On the block's spot, at the object's own height.
void standOn(eng::GameObject& object, const eng::Transform& block) {
  const eng::Vec3 at = block.position();
  object.transform().setPosition({at.x, object.transform().position().y, at.z});
}

float depthOf(BlockController& block) { return block.collider->bounds().size.z; }

}  // namespace

void BlockManager::awake() {
  _countBlock = RemoteConfig::Instance()->limitArchivement;
  PointPlayerAdd = PlayerData::levelStarValue;
  PointStartPlayer = PlayerData::NumberArchivement();

  // The authored ladder must cover every block; otherwise the scene shows no ladder at all.
  std::string problem;
  // Only the first problem found is reported. The size test lets CreateBlocks index PointNPC with
  // any block index, and the npcPfbs test gives its random pick something to choose from.
  if (_countBlock <= 0) problem = "limitArchivement is " + std::to_string(_countBlock) + ", the ladder needs a block";
  else if (int(PointNPC.size()) < _countBlock)
    problem = "PointNPC has " + std::to_string(PointNPC.size()) + " entries, limitArchivement asks for " +
              std::to_string(_countBlock) + " blocks";
  else if (!blockPfb || !blockRedPfb || !playerPfbs) problem = "blockPfb, blockRedPfb and playerPfbs must all be set";
  else if (npcPfbs.empty()) problem = "npcPfbs is empty";
  else if (IconRank.empty() || !IconRank.front()) problem = "IconRank has no first template";
  if (!problem.empty()) {
    eng::log().error("BlockManager: " + problem + "; no ladder is built");
    return;
  }
  CreateBlocks();
  CreatePointNpc();
  ready_ = true;
}

void BlockManager::start() {
  if (ready_) startRoutine(Begin());
}

eng::Routine BlockManager::Begin() {
  co_await eng::wait::seconds(0.5);
  StartPos();
  co_await eng::wait::seconds(0.5);
  CheckCurrentValueArchivement();
}

void BlockManager::CreateBlocks() {
  eng::Engine& e = eng::current();
  eng::Transform* parent = &transform();
  eng::GameObject& startObject = e.instantiate(blockPfb, eng::Vec3::zero(), eng::Quat::identity(), parent);
  BlockController& startBlock = partOf<BlockController>(startObject, "block");

  eng::GameObject& p = e.instantiate(playerPfbs, parent);
  player = &p;
  playerAnimator = p.getComponentInChildren<eng::Animator>(true);
  followCamera->follow = &p.transform();
  standOn(p, startObject.transform());
  playerPointView = &partOf<ShowPointController>(p, "player");
  playerPointView->SetTxtPoint(std::to_string(PointStartPlayer));
  startBlock.SetTextName(PlayerData::Name());
  startBlock.SetTextRank(std::to_string(_countBlock));

  _block.clear();
  occupants.clear();
  // c counts blocks since the last red one. With _countBlockNext at 100 it reaches 100 at index
  // 99, is reset to 0 and becomes 1 again below, so the next red block is index 199.
  int c = 1;
  for (int index = 0; index < _countBlock; ++index) {
    if (c == _countBlockNext) {
      eng::GameObject& object = e.instantiate(blockRedPfb, parent);
      BlockController& red = partOf<BlockController>(object, "block");
      // Red blocks are spaced by the start block's depth, not their own, to stay in step with the
      // normal blocks: at a depth of 4, index 99 lies at z 396.
      object.transform().setPosition({0, 0.02f, float(index) * depthOf(startBlock)});
      _block.emplace_back(&red);
      eng::GameObject& icon = e.instantiate(IconRank.front(), parent);
      standOn(icon, object.transform());
      occupants.emplace_back(&icon);
      c = 0;
    } else {
      eng::GameObject& object = e.instantiate(blockPfb, parent);
      BlockController& normal = partOf<BlockController>(object, "block");
      object.transform().setPosition({0, 0.02f, float(index) * depthOf(normal)});
      _block.emplace_back(&normal);
      const int pick = e.random().range(0, int(npcPfbs.size()));
      eng::GameObject& npc = e.instantiate(npcPfbs[std::size_t(pick)], parent);
      standOn(npc, object.transform());
      occupants.emplace_back(&npc);
      partOf<ShowPointController>(npc, "NPC").SetTxtPoint(std::to_string(PointNPC[std::size_t(index)]));
      // Ranks fall as the index rises: of 300 blocks, index 0 shows 300 and index 298 shows 2. Red
      // blocks are given no number here.
      normal.SetTextRank(std::to_string(_countBlock - index));
    }
    c = c + 1;
  }
}

int BlockManager::BlockOf(long long total) const { return blockReachedBy(total, PointNPC, _countBlock); }

int BlockManager::IndexPoint() const {
  // The sum is taken in long long so that two large ints cannot overflow. Searching from the top
  // finds the highest match first: for points 10, 20, 30 a total of 25 returns 1, and a total of 5
  // returns -1.
  const long long total = (long long)PointPlayerAdd + PointStartPlayer;
  const int count = std::min(_countBlock, int(PointNPC.size()));
  for (int i = count - 1; i >= 0; --i) {
    if (PointNPC[std::size_t(i)] <= total) return i;
  }
  return -1;
}

eng::GameObject& BlockManager::occupant(int index) const {
  if (!indexInRange("BlockManager.occupants", index, occupants.size())) {
    throw std::out_of_range("BlockManager: no occupant " + std::to_string(index));
  }
  return *occupants[std::size_t(index)];
}

BlockController& BlockManager::block(int index) const {
  if (!indexInRange("BlockManager._block", index, _block.size())) {
    throw std::out_of_range("BlockManager: no block " + std::to_string(index));
  }
  return *_block[std::size_t(index)];
}

void BlockManager::StartPos() {
  if (PointStartPlayer <= 0) {
    startIndex = 0;
    block(0).gameObject().setActive(false);  // the start block stands on the same spot
  } else {
    startIndex = BlockOf(PointStartPlayer);
  }
  // The occupant gives up its place: its position, height included, is copied to the player before
  // it is hidden.
  npcTarget = &occupant(startIndex);
  player->transform().setPosition(npcTarget->transform().position());
  npcTarget->setActive(false);
  block(startIndex).SetTextName(PlayerData::Name());
}

void BlockManager::CheckCurrentValueArchivement() {
  ArchivementManager& flow = *ArchivementManager::Instance();
  flow.FillBarStar(float(PointStartPlayer) / float(_countBlock));
  const int tier = PlayerData::LevelArchivementNumber();
  if (tier < 0) return;
  // A stored tier of 2 lights icons 0, 1 and 2. The cap keeps the loop inside the icon lists; with
  // no icons last is -1 and nothing is lit.
  const int last = std::min(tier, flow.uIController->iconCount() - 1);
  for (int i = 0; i <= last; ++i) flow.uIController->FillIcon(i);
}

void BlockManager::AddPoint(int value) { playerPointView->SetTxtPoint(std::to_string(value)); }

void BlockManager::AddPointFinish() { startRoutine(WaitThenCompare()); }

eng::Routine BlockManager::WaitThenCompare() {
  co_await eng::wait::realSeconds(_timeDelayMove);
  ComparePoint();
}

void BlockManager::ComparePoint() {
  targetIndex = BlockOf((long long)PointPlayerAdd + PointStartPlayer);
  if (targetIndex == startIndex) {
    ShowEndArchivement();
    return;
  }
  eng::GameObject& target = occupant(targetIndex);
  npcTarget = &target;
  PlayerRankController::instance->PlayVfx();
  playerAnimator->setBool("walk", true);

  eng::Transform& body = player->transform();
  const eng::Vec3 goal = target.transform().position();
  auto turn = [&](float yaw) { return eng::tw::rotate(body, {0, yaw, 0}, _timeRotate).ease(eng::Ease::Linear); };
  auto walk = [&](eng::Vec3 to) { return eng::tw::move(body, to, _speedMove).speedBased().ease(eng::Ease::Linear); };
  // The player turns, steps aside relative to where it stands, walks to a point offset from the
  // goal while turning to 180, turns again and takes the last step onto the goal. The callback
  // runs long after this function has returned, so it holds Refs and tests self first.
  eng::tw::sequence(*this)
      .append(turn(70))
      .append(walk(_offsetRotateStart).relative())
      .append(walk(goal + _offsetRotateEnd))
      .join(turn(180))
      .append(turn(-45))
      .append(walk(goal))
      .appendCallback([self = eng::Ref<BlockManager>(this), reached = eng::Ref<eng::GameObject>(&target)] {
        if (self) self->MoveToPointTargetComplated(*reached);
      });
}

void BlockManager::MoveToPointTargetComplated(eng::GameObject& reached) {
  reached.setActive(false);
  eng::tw::rotate(player->transform(), eng::Vec3::zero(), _timeRotate).ease(eng::Ease::Linear);
  playerAnimator->setBool("walk", false);
  playerAnimator->setBool("win", true);
  // Index 99 is the 100th block: 100 / 100 - 1 gives tier 0, and index 199 gives tier 1. Comparing
  // with the stored tier keeps the ceremony from repeating for a tier the player already holds.
  const int tier = (targetIndex + 1) / kTierBlocks - 1;
  if ((targetIndex + 1) % kTierBlocks == 0 && PlayerData::LevelArchivementNumber() != tier) {
    cameraBlender->defaultBlendTime = 1;
    block(targetIndex).ShowEffect();
    // Clears the reached spot and up to nine occupants beyond it: from index 99 that is 99 to 108,
    // cut short at the ladder's end.
    for (int i = targetIndex; i <= targetIndex + 9 && i < int(occupants.size()); ++i) occupants[std::size_t(i)]->setActive(false);
    playerPointView->OffNameAndPoint();
    ArchivementManager::Instance()->ShowCongrulation(tier);
    // Stored before ShowRanking, because the badge shown is that of the stored tier.
    PlayerData::LevelArchivementNumber(tier);
    PlayerRankController::instance->ShowRanking();
  }
  ShowEndArchivement();
}

void BlockManager::ShowEndArchivement() {
  ArchivementManager::Instance()->ShowBtnBattle();
  if (PlayerData::IsVibrateOn()) sdk::services().haptics().emphasis(0.85f, 0.05f);
  PlayerRankController::instance->PlayVfx();
}
