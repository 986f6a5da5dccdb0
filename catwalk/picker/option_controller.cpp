/*
 * Turns a tap into an outfit change first and a notification second, so listeners run after
 * changeOutfit returns.
 */
#include "catwalk/picker/option_controller.hpp"

#include <string>

#include "catwalk/outfits/character_outfit_manager.hpp"

void OptionController::optionSelected() {
  eng::log().error("Hereeeee " + std::to_string(index));
  CharacterOutfitManager::instance->changeOutfit(index, currentIndex, false);
  eventClickChose.invoke(index);
}
