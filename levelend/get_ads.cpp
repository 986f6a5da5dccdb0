/*
 * Swings a pointer over the reward bar and turns its position into a reward type. Each finished
 * leg of the swing starts the next, while update() reports the current zone as a preview. The
 * rewarded ad's callback ends this: it sets isClaimed, stops the tween and sends the zone once
 * through the claim event. The bar width must be measured in awake(), since start() derives the
 * zone widths from it.
 */
#include "levelend/get_ads.hpp"

#include "engine/tween.hpp"
#include "home/audio/audio_manager.hpp"
#include "services/ads/tev_ad_bridge.hpp"

void GetAds::awake() { widthBar = rtfCurrency->size().x; }

void GetAds::start() { SetUp(); }

void GetAds::update() {
  if (!isClaimed) GetPointShowTargetFollowBar();
}

void GetAds::SetUp() {
  StartMovePointUI();
  SetRectProgress();
}

void GetAds::StartMovePointUI() {
  // Pointer tweens share this id; an earlier swing is killed so that two never pull the pointer at
  // once.
  eng::tw::killById(idTweenMovePoint);
  MovePointUI(PointMoveState::MiddleToLeft);
}

void GetAds::MovePointUI(PointMoveState state) {
  // Targets and curves are held as member pointers, so one static table serves every instance.
  struct Leg {
    eng::Ref<eng::RectTransform> GetAds::*target;
    bool out;
    eng::AnimationCurve GetAds::*curve;
    PointMoveState next;
  };
  // Rows are indexed by the enum's value and must stay in its order. Outward legs use the
  // fast-to-slow curve, inward legs the slow-to-fast one.
  static const Leg kLegs[] = {
      {&GetAds::pointLeft, true, &GetAds::curveFastToSlow, PointMoveState::LeftToMiddle},
      {&GetAds::pointMiddle, false, &GetAds::curveSlowToFast, PointMoveState::MiddleToRight},
      {&GetAds::pointRight, true, &GetAds::curveFastToSlow, PointMoveState::RightToMiddle},
      {&GetAds::pointMiddle, false, &GetAds::curveSlowToFast, PointMoveState::MiddleToLeft},
  };
  const int index = int(state);
  if (index < 0 || index > 3) throw std::out_of_range("GetAds: no swing leg " + std::to_string(index));
  const Leg& leg = kLegs[index];
  isMoveOut = leg.out;
  const float targetX = (this->*leg.target)->anchoredPosition.x;
  eng::Tween move = eng::tw::anchorPosX(*pointUI, targetX, timeMoveHalf).id(idTweenMovePoint);
  // A bar authored without curves still swings, evenly.
  const eng::AnimationCurve& curve = this->*leg.curve;
  if (curve.empty()) {
    move.ease(eng::Ease::Linear);
  } else {
    move.ease(curve);
  }
  move.onComplete([self = eng::Ref<GetAds>(this), next = leg.next] {
        if (self) self->MovePointUI(next);
      });
}

void GetAds::SetRectProgress() {
  const RewardZoneWidths zones = rewardZones(widthBar, _valuePercentRuby, _valuePercentWP, _valuePercentSkin);
  widthRuby = zones.widthRuby;
  widthWP = zones.widthWP;
  widthSkin = zones.widthSkin;
  // Only the pictures take 0.1 s to resize; zoneNow() uses the width fields, which already hold
  // their final values.
  eng::tw::size(*rtfWP, {widthWP, rtfWP->sizeDelta.y}, 0.1f);
  eng::tw::size(*rtfSkin, {widthSkin, rtfSkin->sizeDelta.y}, 0.1f);
  eng::tw::size(*rtfRuby, {widthRuby, rtfRuby->sizeDelta.y}, 0.1f);
}

RewardType GetAds::zoneNow() const {
  return rewardZoneAt(pointUI->anchoredPosition.x, RewardZoneWidths{widthRuby, widthWP, widthSkin});
}

void GetAds::GetPointShowTargetFollowBar() {
  typeCurrentReward = zoneNow();
  eventShowXCoin.invoke(typeCurrentReward);
}

void GetAds::GetPointTargetFollowBar() {
  typeCurrentReward = zoneNow();
  eventXCoin.invoke(typeCurrentReward);
}

void GetAds::StopPointUI() {
  // The zone is read when the callback arrives, not when the button is tapped.
  corvane::tev::TevAdBridge::instance->LoadAdRewarded([self = eng::Ref<GetAds>(this)] {
    AudioManager::Instance()->Pause("GamePlay");
    self->OnClaimCompleted();
  });
}

void GetAds::OnClaimCompleted() {
  if (isClaimed) return;
  // Set first, so update() sends no more previews; the tween is then killed before the zone is
  // read. A repeated callback returns above and claims nothing more.
  isClaimed = true;
  eng::tw::killById(idTweenMovePoint);
  GetPointTargetFollowBar();
  btnTapStop->setActive(false);
  textNotify->setActive(false);
}
