/*
 * Adds 0.2 to a bar's fill per step, with one template serving both bars.
 */
#include "catwalk/feedback/outfit_feedback.hpp"

#include "catwalk/level/scene_instance.hpp"

template <class Self>
void OutfitFeedbackBar<Self>::awake() {
  claimSceneInstance(instance, static_cast<Self&>(*this));
}

template <class Self>
void OutfitFeedbackBar<Self>::updateFeedbackProgress() {
  // Both bars write the same line.
  eng::log().info("Update Player Feedback Ui");
  eng::Image& fill = *progressFill;
  // The test looks at the old fill, so 0.9 still takes a step and passes 1.1.
  if (fill.fillAmount() < 1.f) fill.setFillAmount(fill.fillAmount() + 0.2f);
}

// These match the extern template lines in the header; without them the member definitions here
// would not be available to other sources.
template class OutfitFeedbackBar<PlayerOutfitFeedbackController>;
template class OutfitFeedbackBar<NpcOutfitFeedbackController>;
