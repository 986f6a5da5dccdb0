#pragma once
// A self-contained reward popup: a pointing hand sweeps over reward segments (triggers tagged
// "rewardNo", named by their multiplier) and shows 500 × the segment's multiplier; a button stops
// the hand and plays a coin burst, after which the counter shows the stored value. Nothing in the
// game refers to it and it credits no coins.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animator.hpp"
#include "engine/engine.hpp"
#include "engine/ui/text.hpp"

class rewardSystem : public eng::Component {
public:
  // Set in the editor.
  eng::Ref<eng::Text> rewardToShow;
  eng::Ref<eng::Transform> Hand;
  eng::Ref<eng::Animator> handAnim;

  static constexpr std::string_view kSegmentTag = "rewardNo";
  static constexpr std::string_view kRewardKey = "reward";

  void start() override;
  void onTriggerEnter(eng::Collider& other) override;
  void GetTheReward();
};

class CoinReward : public eng::Component {
public:
  static inline eng::Ref<CoinReward> CoinRewardInstance;

  // Set in the editor.
  eng::Ref<eng::GameObject> pileOfCoins;
  eng::Ref<eng::Text> counter;
  std::vector<eng::Vec2> initialPos;
  std::vector<eng::Quat> initialRotation;
  int coinsAmount = 0;

  void start() override;
  void CountCoins();
  eng::Routine CountDollars();
};

// A segment's name as a number ("2", "1.5"); throws std::invalid_argument naming the text otherwise.
float ParseSegmentValue(std::string_view name);
// A number as plain text: the shortest form that reads back, with no decimal point for whole values.
std::string PlainNumberText(float value);
