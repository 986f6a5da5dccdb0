#pragma once
// The ranking ladder: a row of blocks along +z, each held by an NPC with a fixed point value and
// every so many a red block with a rank icon. The player starts on the block its stored points
// reach, and after the count-up walks to the block of the new total; ending exactly on a 100th
// block reaches a rank tier.
#include <vector>

#include "engine/animator.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"

class BlockController;
class ShowPointController;

class BlockManager : public eng::Component {
public:
  int _countBlock = 0;
  // Set in the editor.
  int _countBlockNext = 100;
  float _speedMove = 5;
  float _timeDelayMove = 3;
  float _timeRotate = 0.3f;
  eng::Vec3 _offsetRotateStart{};
  eng::Vec3 _offsetRotateEnd{};
  std::vector<int> PointNPC;
  std::vector<eng::Prefab> IconRank;
  int PointPlayerAdd = 0;
  int PointStartPlayer = 0;
  eng::Ref<eng::CameraBrain> cameraBlender;
  eng::Ref<eng::VirtualCamera> followCamera;
  eng::Prefab blockPfb, blockRedPfb;
  std::vector<eng::Prefab> npcPfbs;
  eng::Prefab playerPfbs;

  eng::Ref<ShowPointController> playerPointView;
  eng::Ref<eng::GameObject> npcTarget;
  int startIndex = 0;
  eng::Ref<eng::GameObject> player;
  std::vector<eng::Ref<eng::GameObject>> occupants;
  std::vector<eng::Ref<BlockController>> _block;
  eng::Ref<eng::Animator> playerAnimator;
  int targetIndex = 0;

  // Tiers come every this many blocks, whatever the red-block period.
  static constexpr int kTierBlocks = 100;

  void awake() override;
  void start() override;

  void CreateBlocks();
  void CreatePointNpc() {}
  void StartPos();
  void CheckCurrentValueArchivement();
  void AddPoint(int value);
  void AddPointFinish();
  void ComparePoint();
  void MoveToPointTargetComplated(eng::GameObject& reached);
  void ShowEndArchivement();

  int CountBlock() const { return _countBlock; }
  // The last block whose NPC has at most the new total, or −1 when there is none.
  int IndexPoint() const;
  // The block a point total reaches (block 0 below the first NPC's points).
  int BlockOf(long long total) const;
  // The ladder was built (the authored points cover every block).
  bool ready() const { return ready_; }

private:
  eng::Routine Begin();
  eng::Routine WaitThenCompare();
  eng::GameObject& occupant(int index) const;
  BlockController& block(int index) const;
  bool ready_ = false;
};
