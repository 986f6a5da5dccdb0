#pragma once
// Praise word effects with their spoken words, for highly graded items.
#include <string_view>
#include <vector>

#include "catwalk/ui/de_active_eff_down.hpp"
#include "core/singleton_mono.hpp"

class EffectManagerController : public SingletonMono<EffectManagerController> {
public:
  std::vector<eng::Ref<DeActiveEffDown>> deActiveEffDowns;
  int effectIndex = 0;

  void SpawRDEffect();
  void SpawnSound();
  // The word of an effect; empty from 26 on.
  static std::string_view soundFor(int effectIndex);
};
