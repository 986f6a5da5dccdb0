#pragma once
// The group of the three judges' signs on the finish platform.
#include <vector>

#include "catwalk/finish/signs_controller.hpp"
#include "engine/engine.hpp"

class SignsManager : public eng::Component {
public:
  std::vector<eng::Ref<SignsController>> signs;  // found at start, hierarchy order
  int childResetY = 0;
  eng::Vec3 playerPos{};     // local position during the player's turn
  eng::Vec3 playerRotate{};  // world Euler angles during the player's turn
  std::vector<int> signValues{0, 0, 0};

  void start() override;

  // grades: the character's per-platform points; score: its score.
  void showUpSigns(const std::vector<int>& grades, int score);
  eng::Routine delayedSigns();
  // Every direct child back to local height childResetY.
  void resetChildPos();
  // The group moves to the player's side; the player's signs and star counter start.
  void changePosToPlayerPos();
};
