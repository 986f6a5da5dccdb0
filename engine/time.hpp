#pragma once
// One clock in integer microseconds: scaled (game) time and real time.
#include <chrono>
#include <cstdint>
#include <utility>

namespace eng {

class Clock {
public:
  virtual ~Clock() = default;
  // Real time since the previous call, in microseconds.
  virtual std::int64_t nextRealDeltaUs() = 0;
  virtual std::chrono::system_clock::time_point localNow() = 0;
  // Forgets the time since the previous call (the app was away): the next delta is one plain frame.
  virtual void restart() = 0;
};

class SystemClock final : public Clock {
public:
  std::int64_t nextRealDeltaUs() override;
  std::chrono::system_clock::time_point localNow() override { return std::chrono::system_clock::now(); }
  void restart() override { first_ = true; }

private:
  std::chrono::steady_clock::time_point last_{};
  bool first_ = true;
};

// Test clock: every frame lasts `delta`; the local date only moves when told.
class ManualClock final : public Clock {
public:
  void setDelta(double seconds) { deltaUs_ = toUs(seconds); }
  // Real time that passes outside any frame (a stall, a minimised window): the next delta
  // includes it unless the clock is restarted first.
  void pass(double seconds) { awayUs_ += toUs(seconds); }
  std::int64_t nextRealDeltaUs() override { return deltaUs_ + std::exchange(awayUs_, 0); }
  void restart() override { awayUs_ = 0; }
  std::chrono::system_clock::time_point localNow() override { return local_; }
  void setLocalNow(std::chrono::system_clock::time_point t) { local_ = t; }
  void advanceLocal(std::chrono::microseconds d) { local_ += d; }
  static std::int64_t toUs(double seconds);

private:
  std::int64_t deltaUs_ = 16667, awayUs_ = 0;
  std::chrono::system_clock::time_point local_{std::chrono::sys_days{std::chrono::year{2026} / 1 / 1}};
};

class Time {
public:
  // Frame values are fixed for the whole frame.
  float delta() const { return float(deltaUs_) * 1e-6f; }
  float unscaledDelta() const { return float(realDeltaUs_) * 1e-6f; }
  double now() const { return double(nowUs_) * 1e-6; }
  double unscaledNow() const { return double(realNowUs_) * 1e-6; }
  std::int64_t deltaUs() const { return deltaUs_; }
  std::int64_t realDeltaUs() const { return realDeltaUs_; }
  std::int64_t nowUs() const { return nowUs_; }
  std::int64_t realNowUs() const { return realNowUs_; }
  std::int64_t frame() const { return frame_; }
  // A change applies to the frames that begin after it.
  float scale() const { return scale_; }
  void setScale(float s) { scale_ = s < 0 ? 0 : s; }
  std::chrono::system_clock::time_point localNow() const { return localNow_; }

  static constexpr std::int64_t kMaxDeltaUs = 333333;  // a stall counts as a third of a second

private:
  friend class Engine;
  std::int64_t deltaUs_ = 0, realDeltaUs_ = 0, nowUs_ = 0, realNowUs_ = 0, frame_ = 0;
  float scale_ = 1.f;
  std::chrono::system_clock::time_point localNow_{};
};

}  // namespace eng
