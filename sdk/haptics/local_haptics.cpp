#include "sdk/haptics/local_haptics.hpp"

#include <algorithm>

namespace sdk::haptics {

const char* toString(Preset preset) {
  switch (preset) {
    case Preset::Selection: return "Selection";
    case Preset::Success: return "Success";
    case Preset::Warning: return "Warning";
    case Preset::Failure: return "Failure";
    case Preset::LightImpact: return "LightImpact";
    case Preset::MediumImpact: return "MediumImpact";
    case Preset::HeavyImpact: return "HeavyImpact";
    case Preset::RigidImpact: return "RigidImpact";
    case Preset::SoftImpact: return "SoftImpact";
  }
  return "Unknown";
}

void LocalHaptics::emphasis(float amplitude, float frequency) {
  // A real motor clamps too; keep the record to what would be played.
  calls_.push_back({false, Preset::Selection, std::clamp(amplitude, 0.f, 1.f), std::clamp(frequency, 0.f, 1.f)});
}

void LocalHaptics::preset(Preset kind) { calls_.push_back({true, kind, 0, 0}); }

}  // namespace sdk::haptics
