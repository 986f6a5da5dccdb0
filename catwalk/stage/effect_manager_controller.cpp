/*
 * Plays a random praise effect and the spoken word that belongs to it. The drawn index is kept in
 * effectIndex, where SpawnSound finds it, so the draw must come first.
 */
#include "catwalk/stage/effect_manager_controller.hpp"

#include <array>

#include "core/player_data.hpp"
#include "home/audio/audio_manager.hpp"

std::string_view EffectManagerController::soundFor(int index) {
  // Effects come in pairs per word.
  static constexpr std::array<std::string_view, 13> words = {"Amazing", "Awesome",   "Cool",     "Greate", "Like",
                                                              "Nice",    "Wow",       "Pretty",   "Fancy",  "Glamorous",
                                                              "Stunning", "Awesome", "Fabulous"};
  // Effects 0 and 1 share word 0, and 24 and 25 share word 12; 26 gives 13 and falls out. The sign
  // is tested on its own because -1 / 2 is 0 and would pass.
  if (index < 0 || index / 2 >= int(words.size())) return {};
  return words[std::size_t(index / 2)];
}

void EffectManagerController::SpawRDEffect() {
  if (deActiveEffDowns.empty()) {
    eng::log().error("EffectManagerController: deActiveEffDowns is empty, no praise effect");
    return;
  }
  effectIndex = eng::current().random().range(0, int(deActiveEffDowns.size()));
  deActiveEffDowns[std::size_t(effectIndex)]->PlayEff();
  SpawnSound();
}

void EffectManagerController::SpawnSound() {
  if (!PlayerData::IsSoundOn()) return;
  const std::string_view word = soundFor(effectIndex);
  if (!word.empty()) AudioManager::Instance()->Play(std::string(word));
}
