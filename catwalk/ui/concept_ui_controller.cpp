/*
 * Fills the banner's label once at start, so LevelManager::instance must be set by then.
 */
#include "catwalk/ui/concept_ui_controller.hpp"

#include "catwalk/level/level_manager.hpp"

void ConceptUiController::start() {
  const LevelManager& level = *LevelManager::instance;
  eng::Text& label = *conceptName;
  label.text = level.getConceptName();
  label.color = level.getConceptColor().toColor();
}
