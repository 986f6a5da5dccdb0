#pragma once
// The player's model on the home screen, standing in the skin equipped in the shop. It switches
// skins by the same rule as the catwalk characters, without being one.
#include <vector>

#include "engine/engine.hpp"

class CharacterHomeManager : public eng::Component {
public:
  // One model per skin of the shop catalogue, in id order.
  std::vector<eng::Ref<eng::GameObject>> modelSkin;

  void start() override;
  // Hides every skin model, then shows skin `id` (the first one for an id outside the list).
  virtual void ChangeSkin(int id);
};
