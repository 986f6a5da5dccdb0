/*
 * Shows one entry per preview, picked by id. Models and effects are all switched off before one is
 * switched on, so two never show together, while a finisher state plays on every animator in its
 * list.
 */
#include "home/shop/previews.hpp"

#include <string>

#include "core/checked_index.hpp"
#include "engine/input.hpp"

void DragRotate::onDrag(const eng::PointerEvent&) {
  // The angle comes from the input axis, not from the pointer event.
  objDrag->transform().rotate({0, -1, 0}, eng::input().axis("Mouse X") * rotateSpeed, eng::Space::Self);
}

void DragRotate::ChangeModel(int id) {
  for (auto& model : models) model->setActive(false);
  // An id outside the models shows the first one (the stored id stays as it is).
  if (!indexInRange("DragRotate.models", id, models.size())) {
    // With no models even the fallback index 0 would be out of bounds.
    if (models.empty()) return;
    id = 0;
  }
  models[std::size_t(id)]->setActive(true);
}

void DragRotate::ChangeEffect(int) {}

void DragRotate::ChangeFinish(int) {}

void EffectController::ChangeEffect(int id) {
  for (auto& effect : effects) effect->stop();
  if (!indexInRange("EffectController.effects", id, effects.size())) {
    if (effects.empty()) return;
    id = 0;
  }
  effects[std::size_t(id)]->play();
}

void FinisherController::ShowAnimFinisher(int id) {
  if (id < 0 || id > 4) return;
  PlayAnimFinish("win" + std::to_string(id + 1));
}

void FinisherController::PlayAnimFinish(std::string_view state) {
  for (auto& animator : animators) animator->play(state);
}
