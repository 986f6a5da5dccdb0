/*
 * Logs why a scene cannot start and shows the same report on a canvas of its own.
 */
#include "scenes/common/load_error.hpp"

#include "core/palette.hpp"
#include "engine/engine.hpp"
#include "engine/ui/ui_kit.hpp"

namespace scenes {

namespace ui = eng::uikit;

void buildLoadError(eng::SceneBuilder& b, const std::string& scene, const std::string& report) {
  eng::log().error(scene + " cannot start:\n" + report);
  auto& canvas = ui::canvas(b, "LoadError", nullptr, 0);
  ui::image(ui::stretch(b, "Background", canvas), palette::kNight);
  auto& t = ui::text(ui::box(b, "Text", canvas, {60, 600, 960, 700}), "The game data could not be loaded:\n" + report, 36);
  // The report is arbitrary text, so anything in it that looks like a markup tag is shown as
  // written.
  t.richText = false;
}

}  // namespace scenes
