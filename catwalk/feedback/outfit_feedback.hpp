#pragma once
// The outfit feedback bars of the gameplay screen, one for the player and one for the NPC: a
// filled image that grows by a fifth per step. Nothing in the run raises them; the step is public
// so a scene event can be bound to it.
#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"

template <class Self>
class OutfitFeedbackBar : public eng::Component {
public:
  // The live bar of this class.
  static inline eng::Ref<Self> instance;
  eng::Ref<eng::Image> progressFill;  // filled kind; its starting fill is the scene's

  void awake() override;
  void updateFeedbackProgress();
};

class PlayerOutfitFeedbackController final : public OutfitFeedbackBar<PlayerOutfitFeedbackController> {};
class NpcOutfitFeedbackController final : public OutfitFeedbackBar<NpcOutfitFeedbackController> {};

extern template class OutfitFeedbackBar<PlayerOutfitFeedbackController>;
extern template class OutfitFeedbackBar<NpcOutfitFeedbackController>;
