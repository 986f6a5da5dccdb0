#pragma once
// Easing functions and authored easing curves, shared by tweens and anything else that eases.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace eng {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  // Quick in-out kinds, built on smoothstep s(t) = t²(3 − 2t):
  //   Flash(t)      = s(s(t))                        steep symmetric in-out
  //   InFlash(t)    = t · Flash(t)                   slow start, snaps in at the end
  //   OutFlash(t)   = 1 − InFlash(1 − t)             snaps out at the start, settles slowly
  //   InOutFlash(t) = InFlash then OutFlash, each over half the time
  Flash, InFlash, OutFlash, InOutFlash,
};

// The one default: whatever says "default easing" uses this.
constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr int kEaseCount = int(Ease::InOutFlash) + 1;

namespace detail {
float easeAny(Ease ease, float t);  // every kind, for t strictly inside (0, 1)
}

// Eased progress for t in [0, 1]; t is clamped, and 0 and 1 map exactly to 0 and 1.
// The cheap polynomial kinds are inline because tweens call this for every value every frame.
inline float easeValue(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
    default: return detail::easeAny(ease, t);
  }
}
std::string_view toString(Ease ease);

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key; an infinite tangent holds the value (a step)
};

// A curve authored as keys; between two keys it is the cubic Hermite spline of their values
// and tangents. Before the first key and after the last the end values hold.
class AnimationCurve {
public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

  float evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  // Adds a key in time order; returns its index.
  int addKey(Keyframe key);
  void clear() { keys_.clear(); }

private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace eng
