#pragma once
// Keeps the summed mix below full scale. One gain for both channels falls within the attack time
// to what brings the sum's peak down to kThreshold, holds, then rises back towards 1 with the
// release time; a soft knee rounds the first milliseconds of a sudden rise that the gain has not
// caught yet.
// Below the threshold nothing is touched, so music and effects keep their levels relative to
// each other and a quiet mix plays exactly as summed. No look-ahead: it adds no latency.
namespace eng::audio {

class Limiter {
public:
  static constexpr float kThreshold = 0.8f;
  // The soft knee starts here and never reaches kCeiling.
  static constexpr float kKnee = 0.85f;
  static constexpr float kCeiling = 0.98f;
  static constexpr double kAttackSeconds = 0.001;
  // The hold bridges the dips between the crests of a low note, so the gain does not wobble with it.
  static constexpr double kHoldSeconds = 0.012;
  static constexpr double kReleaseSeconds = 0.25;

  Limiter();
  // Interleaved stereo at kSampleRate, in place; neither allocates nor locks.
  void process(float* frames, int count) noexcept;

private:
  // Doubles: a float gain would stall short of 1, its steps near the end smaller than its precision.
  double attack_;   // share of the way down to a lower gain covered per frame
  double release_;  // share of the way back up covered per frame
  int holdFrames_;
  double gain_ = 1.0;
  int hold_ = 0;
};

}  // namespace eng::audio
