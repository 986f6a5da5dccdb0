#pragma once
// Desktop stand-in: a desktop has no motor, so calls are only counted, and the last few kept
// for a look (the stand-in runs for the whole session, so it keeps no record per call).
#include <array>
#include <cstdint>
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
  static constexpr std::size_t kKeptCalls = 32;

  void emphasis(float amplitude, float frequency) override;
  void preset(Preset kind) override;
  // Every call since the start.
  std::uint64_t count() const { return count_; }
  // The last calls (at most kKeptCalls), oldest first.
  std::vector<HapticCall> calls() const;
  // Calls held in memory: never more than kKeptCalls.
  std::size_t recorded() const { return count_ < kKeptCalls ? std::size_t(count_) : kKeptCalls; }

private:
  void record(const HapticCall& call);
  std::array<HapticCall, kKeptCalls> ring_{};
  std::uint64_t count_ = 0;
};

}  // namespace sdk::haptics
