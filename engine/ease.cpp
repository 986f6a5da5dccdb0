/*
 * Computes easing values and samples keyed curves. easeValue() clamps t and answers a few cheap
 * kinds inline, handing the rest to easeAny(); the formulas for those cheap kinds stand in both
 * places and have to agree. A curve keeps its keys sorted by time, on construction and in
 * addKey(), because evaluate() finds the segment by binary search.
 */
#include "engine/ease.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math.hpp"

namespace eng {

namespace {

float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float smoothstep(float t) { return t * t * (3 - 2 * t); }
float flash(float t) { return smoothstep(smoothstep(t)); }
float inFlash(float t) { return t * flash(t); }

}  // namespace

// Needs t inside (0, 1), because some formulas miss the end points: InExpo at 0 would give 2^-10,
// about 0.001, instead of 0. The Circ kinds would take the root of a negative number outside the
// range. Back and Elastic leave 0..1 on purpose of their shape: InBack at 0.5 is about -0.088, so
// callers cannot assume a bounded result.
float detail::easeAny(Ease ease, float t) {
  constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
  constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
    // The second half mirrors the first through u, which runs from 1 down to 0: t = 0.75 gives u =
    // 0.5 and 1 - 0.125 / 2 = 0.9375, while t = 0.25 gives 0.0625. The other InOut power kinds
    // work the same way.
    case Ease::InOutCubic: { float u = 2 - 2 * t; return t < 0.5f ? 4 * t * t * t : 1 - u * u * u / 2; }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = 1 - t; return 1 - u * u * u * u; }
    case Ease::InOutQuart: { float u = 2 - 2 * t; return t < 0.5f ? 8 * t * t * t * t : 1 - u * u * u * u / 2; }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = 1 - t; return 1 - u * u * u * u * u; }
    case Ease::InOutQuint: {
      float u = 2 - 2 * t;
      return t < 0.5f ? 16 * t * t * t * t * t : 1 - u * u * u * u * u / 2;
    }
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
    case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: { float u = t - 1; return 1 + c3 * u * u * u + c1 * u * u; }
    case Ease::InOutBack: {
      if (t < 0.5f) return (2 * t) * (2 * t) * ((c2 + 1) * 2 * t - c2) / 2;
      float u = 2 * t - 2;
      return (u * u * ((c2 + 1) * u + c2) + 2) / 2;
    }
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::Flash: return flash(t);
    case Ease::InFlash: return inFlash(t);
    case Ease::OutFlash: return 1 - inFlash(1 - t);
    // Each half runs at double speed and half height: t = 0.25 gives inFlash(0.5) / 2 = 0.125, and
    // t = 0.75 gives 0.5 + (1 - 0.25) / 2 = 0.875.
    case Ease::InOutFlash: return t < 0.5f ? inFlash(2 * t) / 2 : 0.5f + (1 - inFlash(2 - 2 * t)) / 2;
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

std::string_view toString(Ease ease) {
  static constexpr std::string_view names[] = {
      "Linear",     "InSine",      "OutSine",      "InOutSine",   "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",    "OutCubic",    "InOutCubic",   "InQuart",     "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",   "InOutQuint",  "InExpo",       "OutExpo",     "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc",  "InElastic",   "OutElastic",   "InOutElastic", "InBack",   "OutBack",    "InOutBack",
      "InBounce",   "OutBounce",   "InOutBounce",  "Flash",       "InFlash",   "OutFlash",   "InOutFlash",
  };
  // Checks the count only; the names must also stay in the enum's order, since the value is the
  // index.
  static_assert(std::size(names) == kEaseCount);
  int i = int(ease);
  return i >= 0 && i < kEaseCount ? names[i] : std::string_view("?");
}

// ---- curves ---------------------------------------------------------------------------------

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order; the last of them starts the next
  // segment, which makes a jump.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero. The slope goes on the two tangents that face each other, the
  // only ones evaluate() reads between these keys.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return AnimationCurve{{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

// With both tangents zero the spline becomes a smoothstep between the values: a quarter of the way
// through time it has covered 0.15625 of the change.
AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

int AnimationCurve::addKey(Keyframe key) {
  // Inserts after keys with the same time, matching the stable sort. Indices of later keys move up
  // by one.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  return int(keys_.insert(at, key) - keys_.begin());
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // For a time between the end keys, next is the first key later than it, so the key before it
  // starts the segment.
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float dt = b.time - a.time;
  if (!(dt > 0)) return b.value;
  // An infinite tangent on either side holds the left value until the right key's time, where that
  // key takes over.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. linear(0,
  // 0, 2, 10) at 0.5 has s = 0.25 and adds 1.40625 + 1.5625 - 0.46875 = 2.5, exactly on the line.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace eng
