/*
 * A click raises onClick only if the button's own flag and the walk up through enabled
 * CanvasGroups that aren't dying both allow it; the first blocking group ends the walk.
 */
#include "engine/ui/button.hpp"

#include "engine/ui/canvas.hpp"

namespace eng {

bool groupsInteractable(const GameObject& object) {
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    for (Component* c : t->gameObject().components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c);
      if (g && g->enabled() && !g->dying() && !g->interactable) return false;
    }
  }
  return true;
}

bool Button::isInteractable() const { return interactable && groupsInteractable(gameObject()); }

void Button::onPointerClick(const PointerEvent&) {
  if (!isInteractable()) return;
  ++clicks_;
  onClick.invoke();
}

}  // namespace eng
