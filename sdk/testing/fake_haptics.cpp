/*
 * Logs each haptic call and keeps its data: the raw pair for an emphasis, a counter per kind for a
 * preset.
 */
#include "sdk/testing/fake_haptics.hpp"

namespace sdk::testing {

void FakeHaptics::emphasis(float amplitude, float frequency) {
  record("emphasis");
  emphases_.emplace_back(amplitude, frequency);
}

void FakeHaptics::preset(haptics::Preset kind) {
  record(std::string("preset ") + haptics::toString(kind));
  ++byKind_[kind];
  ++presets_;
}

int FakeHaptics::presetCount(haptics::Preset kind) const {
  auto it = byKind_.find(kind);
  return it == byKind_.end() ? 0 : it->second;
}

}  // namespace sdk::testing
