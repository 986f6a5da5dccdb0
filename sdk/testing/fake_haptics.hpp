/*
 * Stands in for the haptics service, keeping presets and emphases apart so a test can check either
 * one or their sum.
 */
#pragma once
// Haptics fake: counts what was played.
#include <map>
#include <vector>

#include "sdk/haptics/haptics.hpp"
#include "sdk/testing/fake_base.hpp"

namespace sdk::testing {

class FakeHaptics final : public haptics::Haptics, public FakeBase {
public:
  explicit FakeHaptics(eng::Engine& engine) : FakeBase(engine) {}
  void emphasis(float amplitude, float frequency) override;
  void preset(haptics::Preset kind) override;

  int presetCount(haptics::Preset kind) const;
  int emphasisCount() const { return int(emphases_.size()); }
  const std::vector<std::pair<float, float>>& emphases() const { return emphases_; }
  int total() const { return emphasisCount() + presets_; }

private:
  // clearCalls() empties only the call record; these tallies go on counting for the life of the
  // object.
  std::map<haptics::Preset, int> byKind_;
  std::vector<std::pair<float, float>> emphases_;
  // Sum of the counts in byKind_; preset() must raise both together or total() drifts.
  int presets_ = 0;
};

}  // namespace sdk::testing
