#pragma once
// The scene-singleton rule shared by the gameplay managers: the first live component keeps the
// static slot; a later copy destroys its own scene object. A slot holding a destroyed component
// counts as empty.
#include "engine/engine.hpp"

// Returns false when `self` was a duplicate and its object is being destroyed.
template <class T>
bool claimSceneInstance(eng::Ref<T>& slot, T& self) {
  static const bool once = (eng::registerStaticReset([&slot] { slot = nullptr; }), true);
  (void)once;
  if (!slot) {
    slot = &self;
    return true;
  }
  if (slot.get() == &self) return true;
  eng::current().destroy(self.gameObject());
  return false;
}
