#pragma once
// The ad multiplier bar under the coin reward: a pointer swings middle → left → middle → right →
// middle without pause over nested zones (x5 in the middle, then x4, x3 and x2 at the ends). Every
// frame the zone under the pointer is reported; a watched rewarded ad stops the pointer and
// reports its zone once as the claim.
#include <string>

#include "engine/ease.hpp"
#include "engine/engine.hpp"
#include "levelend/end_panel.hpp"

enum class PointMoveState : std::int32_t { MiddleToLeft = 0, LeftToMiddle = 1, MiddleToRight = 2, RightToMiddle = 3 };

class GetAds : public eng::Component {
public:
  // Set in the editor.
  eng::Ref<eng::GameObject> textNotify;
  eng::Ref<eng::GameObject> btnTapStop;
  eng::Ref<eng::RectTransform> pointMiddle, pointLeft, pointRight;
  eng::Ref<eng::RectTransform> pointUI;
  eng::AnimationCurve curveSlowToFast;
  eng::AnimationCurve curveFastToSlow;
  float timeMoveHalf = 1;
  eng::Ref<eng::RectTransform> rtfRuby, rtfWP, rtfSkin;
  eng::Ref<eng::RectTransform> rtfCurrency;
  EventXCoin eventXCoin;
  EventShowXCoin eventShowXCoin;

  RewardType typeCurrentReward = RewardType::NONE;
  std::string idTweenMovePoint = "movePointUI";
  float widthBar = 0;
  float widthRuby = 0;
  float widthWP = 0;
  float widthSkin = 0;
  float _valuePercentRuby = 10;
  float _valuePercentWP = 20;
  float _valuePercentSkin = 30;
  bool isClaimed = false;
  bool isMoveOut = false;

  void awake() override;
  void start() override;
  void update() override;

  void SetUp();
  void StartMovePointUI();
  void MovePointUI(PointMoveState state);
  void SetRectProgress();
  void GetPointShowTargetFollowBar();
  void GetPointTargetFollowBar();
  void StopPointUI();
  void OnClaimCompleted();

private:
  RewardType zoneNow() const;
};
