#pragma once
// Picks one of the stage environments at random for each level and gives the scene its sky and
// fog colour.
#include <vector>

#include "core/singleton_mono.hpp"
#include "engine/engine.hpp"

class EnviromentManager : public SingletonMono<EnviromentManager> {
public:
  // The stage environments, hidden in the scene, in the order of the environment catalogue.
  std::vector<eng::Ref<eng::GameObject>> lstEnvi;

  // Its own creation step in place of the base one: duplicates are not removed.
  void awake() override;
  void ShowEnvi(int index);
};
