/*
 * Shows one skin model at a time on the home screen, starting with the skin the catalogue gives as
 * in use.
 */
#include "home/character/character_home_manager.hpp"

#include <stdexcept>

#include "core/checked_index.hpp"
#include "core/data_manager.hpp"

void CharacterHomeManager::start() {
  const auto& skins = DataManager::Instance()->Shop().skinItems;
  if (skins.empty()) throw std::runtime_error("CharacterHomeManager: the catalogue has no skins");
  ChangeSkin(skins.front().GetIDUsing());
}

void CharacterHomeManager::ChangeSkin(int id) {
  for (auto& skin : modelSkin) skin->setActive(false);
  if (!indexInRange("CharacterHomeManager.modelSkin", id, modelSkin.size())) {
    if (modelSkin.empty()) return;
    // With three models, an id of 7 ends up showing model 0.
    id = 0;
  }
  modelSkin[std::size_t(id)]->setActive(true);
}
