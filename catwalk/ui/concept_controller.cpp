/*
 * Drops the banner into place on each enable. The authored position must be remembered before the
 * jump to (0, 0), as the tween takes its end height from it.
 */
#include "catwalk/ui/concept_controller.hpp"

#include <stdexcept>

#include "engine/tween.hpp"

void ConceptController::onEnable() {
  rect = dynamic_cast<eng::RectTransform*>(&transform());
  if (!rect) throw std::logic_error("ConceptController on " + gameObject().name + ": the banner is not a UI object");
  originalPos = rect->anchoredPosition;
  rect->anchoredPosition = {0, 0};
  eng::tw::anchorPosY(*rect, originalPos.y, SpeedTime).delay(TimeDelay);
}
