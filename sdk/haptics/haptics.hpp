#pragma once
// Haptic feedback: a free-form emphasis or a named preset.
namespace sdk::haptics {

enum class Preset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };
const char* toString(Preset preset);

class Haptics {
public:
  virtual ~Haptics() = default;
  // Both from 0 to 1.
  virtual void emphasis(float amplitude, float frequency) = 0;
  virtual void preset(Preset kind) = 0;
};

}  // namespace sdk::haptics
