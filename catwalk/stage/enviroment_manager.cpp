/*
 * Shows one stage environment drawn at random and applies its sky and fog to the render settings.
 * One index serves both lists, so lstEnvi and the catalogue's elements must keep the same order.
 */
#include "catwalk/stage/enviroment_manager.hpp"

#include <stdexcept>

#include "core/checked_index.hpp"
#include "core/data_manager.hpp"
#include "engine/camera.hpp"

void EnviromentManager::awake() {
  if (lstEnvi.empty()) {
    eng::log().error("EnviromentManager: lstEnvi is empty, no environment shown");
    return;
  }
  ShowEnvi(eng::current().random().range(0, int(lstEnvi.size())));
}

void EnviromentManager::ShowEnvi(int index) {
  // An index outside lstEnvi still goes on to set sky and fog if the catalogue has it.
  if (indexInRange("lstEnvi", index, lstEnvi.size())) lstEnvi[std::size_t(index)]->setActive(true);
  const auto& catalogue = DataManager::Instance()->enviroment;
  if (!catalogue) throw std::runtime_error("DataManager has no enviroment asset");
  const auto& elements = catalogue->enviromentElements;
  if (!indexInRange("enviromentElements", index, elements.size())) return;
  const EnviromentElement& element = elements[std::size_t(index)];
  eng::RenderSettings& render = eng::renderSettings();
  render.skybox.material = element.skyMaterial;
  render.fogColor = element.colorFog;
}
