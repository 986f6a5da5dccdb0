#pragma once
// The gameplay screen's two outfit feedback bars, built for a scene.
#include "catwalk/feedback/outfit_feedback.hpp"
#include "engine/scene.hpp"

struct OutfitFeedbackBars {
  PlayerOutfitFeedbackController* player = nullptr;
  NpcOutfitFeedbackController* npc = nullptr;
};

// Two empty bars across the top of `canvas` (a screen-space canvas in 1080 × 1920 reference
// units): the player's on the left, the NPC's on the right.
OutfitFeedbackBars buildOutfitFeedbackBars(eng::SceneBuilder& b, eng::GameObject& canvas);
