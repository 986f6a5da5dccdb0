/*
 * Records haptic calls in a fixed ring: count_ grows with each call and its remainder by
 * kKeptCalls picks the slot, so the oldest entry is overwritten first.
 */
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
  record({false, Preset::Selection, std::clamp(amplitude, 0.f, 1.f), std::clamp(frequency, 0.f, 1.f)});
}

void LocalHaptics::preset(Preset kind) { record({true, kind, 0, 0}); }

void LocalHaptics::record(const HapticCall& call) { ring_[std::size_t(count_++ % kKeptCalls)] = call; }

std::vector<HapticCall> LocalHaptics::calls() const {
  std::vector<HapticCall> out;
  out.reserve(recorded());
  // With count_ at 40 and 32 kept, i runs from 8 to 39 and reads slots 8 to 31, then 0 to 7. Up to
  // 32 calls, it starts at 0.
  for (std::uint64_t i = count_ - recorded(); i < count_; ++i) out.push_back(ring_[std::size_t(i % kKeptCalls)]);
  return out;
}

}  // namespace sdk::haptics
