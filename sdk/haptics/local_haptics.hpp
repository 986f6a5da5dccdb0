#pragma once
// Desktop stand-in: a desktop has no motor, so calls are only recorded.
#include <vector>

#include "sdk/haptics/haptics.hpp"

namespace sdk::haptics {

struct HapticCall {
  bool isPreset = false;
  Preset kind = Preset::Selection;
  float amplitude = 0, frequency = 0;
};

class LocalHaptics final : public Haptics {
public:
  void emphasis(float amplitude, float frequency) override;
  void preset(Preset kind) override;
  const std::vector<HapticCall>& calls() const { return calls_; }

private:
  std::vector<HapticCall> calls_;
};

}  // namespace sdk::haptics
