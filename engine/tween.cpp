#include "engine/tween.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/transform.hpp"

namespace eng {

namespace {

enum class Kind : std::uint8_t {
  Move, MoveX, MoveY, LocalMove, LocalMoveX,
  Rotate, LocalRotate,
  Scale, ScaleX,
  PunchScale, PunchRotation,
  AnchorPos, AnchorPosX, AnchorPosY, Size,
  Float, FloatField, Vector2, Vector3, Colour, Custom,
  Sequence,
};

// Ordered so that "still going" is state < Complete. Pending: never updated yet, so options
// read at start may still change; Waiting: inside its delay.
enum class State : std::uint8_t { Pending, Waiting, Running, Complete, Killed, Free };

enum Flag : std::uint8_t {
  kIndependent = 1 << 0,
  kSpeedBased = 1 << 1,
  kRelative = 1 << 2,
  kInSequence = 1 << 3,
  kCurve = 1 << 4,
  kYoyo = 1 << 5,  // only with loops, so the cold record is in use
  kEnding = 1 << 6,  // reading its start or writing its end: kill(true) from there does nothing more
  kCold = 1 << 7,    // has callbacks, an id, a curve, loops or steps: the cold record is in use
};

int dims(Kind k) {
  switch (k) {
    case Kind::MoveX: case Kind::MoveY: case Kind::LocalMoveX: case Kind::ScaleX:
    case Kind::AnchorPosX: case Kind::AnchorPosY: case Kind::Float: case Kind::FloatField: case Kind::Custom:
      return 1;
    case Kind::AnchorPos: case Kind::Size: case Kind::Vector2:
      return 2;
    case Kind::Colour: case Kind::Rotate: case Kind::LocalRotate: case Kind::PunchRotation:
      return 4;
    default:
      return 3;
  }
}

bool isRotation(Kind k) { return k == Kind::Rotate || k == Kind::LocalRotate; }
bool isPunch(Kind k) { return k == Kind::PunchScale || k == Kind::PunchRotation; }
// Keeps values past the first lane (a punch keeps its elasticity in the fourth).
bool wide(Kind k) { return dims(k) > 1 && k != Kind::Sequence; }

using Val = detail::TweenValue;

Vec2 v2(const Val& v) { return {v.v[0], v.v[1]}; }
Vec3 v3(const Val& v) { return {v.v[0], v.v[1], v.v[2]}; }
Quat q4(const Val& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
Color c4(const Val& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
Val packQ(Quat q) { return {{q.x, q.y, q.z, q.w}}; }

// Exact at both ends, so e = 0 and e = 1 land on the stored values.
inline float mix(float a, float b, float e) { return a * (1 - e) + b * e; }
Val mix(const Val& a, const Val& b, float e, int n) {
  Val r;
  for (int i = 0; i < n; ++i) r.v[i] = mix(a.v[i], b.v[i], e);
  return r;
}

Quat turn(const Val& a, const Val& b, float e) {
  if (e == 0) return q4(a);
  if (e == 1) return q4(b);
  return slerp(q4(a), q4(b), e);
}

// Decaying swing: 0 at the ends, exactly 1 at the first peak (t = 1 / 4v), the far side scaled
// by elasticity.
float punchWave(float t, int vibrato, float elasticity) {
  if (!(t > 0) || t >= 1) return 0;
  const float v = float(vibrato);
  const float peak = 1 / (4 * v);
  float s = std::sin(2 * kPi * v * t);
  if (s < 0) s *= elasticity;
  float decay = t <= peak ? 1.f : (1 - t) / (1 - peak);
  return s * decay;
}

std::int64_t toUs(float seconds) {
  double us = double(seconds) * 1e6;
  if (!(us > 0)) return 0;
  if (us > 9e15) return std::int64_t(9e15);
  return std::int64_t(us + 0.5);
}

std::string describe(float f) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(f));
  return text;
}

// Fixed-size chunks: elements never move, so a callback stored here can run in place while the
// pool grows underneath it.
template <class T>
class StableVector {
public:
  static constexpr std::size_t kChunk = 512;
  T& operator[](std::size_t i) { return chunks_[i / kChunk][i % kChunk]; }
  const T& operator[](std::size_t i) const { return chunks_[i / kChunk][i % kChunk]; }
  void growTo(std::size_t n) {
    while (chunks_.size() * kChunk < n) chunks_.push_back(std::make_unique<T[]>(kChunk));
  }

private:
  std::vector<std::unique_ptr<T[]>> chunks_;
};

}  // namespace

// ---- the pool -------------------------------------------------------------------------------

struct Tweens::Impl {
  // The layout. A frame reads one Hot record per tween and nothing else unless the tween needs
  // it: 48 bytes holding all a one-lane tween uses per frame (a field tween's float is `where`),
  // the target checked against the engine's standing table by slot and generation so that a
  // frame never touches a target it does not write. Everything else is kept by slot in arrays
  // of its own: the other lanes of wide values, the cold options (callbacks, id, curve, loops,
  // sequence steps; flagged by kCold), getters and setters. Records stay in their slots for the
  // life of a tween, so handles and callbacks running in place never see one move; `order`
  // gives the creation order the frame runs in, and free slots are reused oldest first, which
  // keeps a burst of new tweens on consecutive slots. The frame's one loop runs plain field
  // tweens in line (stepField) and hands every other kind to advance().
  struct Hot {
    std::int64_t time = 0;      // µs: minus the delay left until the start, then into the leg
    std::int64_t duration = 0;  // µs per leg, from the start on
    float perUs = 0;            // 1 / duration; until the start, the duration argument (s or speed)
    std::uint32_t targetSlot = 0, targetGen = 0;  // slot 0 (always standing) when untargeted
    float from = 0, to = 0;     // the first lane of the values; wide kinds keep the rest in lanes
    Kind kind = Kind::Float;
    Ease ease = kDefaultEase;
    State state = State::Free;
    std::uint8_t flags = 0;
    void* where = nullptr;  // the target; a field tween's float
  };
  static_assert(sizeof(Hot) <= 48, "three quarters of a cache line per tween and frame");
  // Lanes 1..3 of the start and end values of multi-lane kinds.
  struct Lanes {
    float from[3]{}, to[3]{};
  };
  struct Step {
    enum class Type : std::uint8_t { Tween, Interval, Callback } type = Type::Tween;
    bool joined = false;  // runs with the previous step
    bool done = false;
    std::uint32_t slot = 0, gen = 0;
    std::int64_t length = 0, elapsed = 0;
    std::function<void()> call;
  };
  // Options a plain tween does without; only read when kCold is set.
  struct Cold {
    std::function<void()> onStart, onComplete;
    std::string id;
    AnimationCurve curve;
    std::int32_t loops = 1;  // legs in all; -1 endless
    std::int32_t leg = 0;    // the leg under way; always 0 without loops
    int vibrato = 0;         // punches
    // sequences
    std::vector<Step> steps;
    std::size_t cursor = 0;
    bool groupBegun = false;
  };
  // What became of the slot's previous tween.
  struct Past {
    std::uint32_t gen = 0;
    bool completed = false;
  };

  explicit Impl(Engine& e) : engine(e), serial(e.serial()) {}

  Engine& engine;
  std::uint64_t serial;
  std::vector<Hot> hot;
  std::vector<Lanes> lanes;
  std::vector<std::uint32_t> gens;
  std::vector<Past> past;
  StableVector<Cold> cold;
  StableVector<detail::TweenAccess> access;
  // Float getters and setters and custom functions, apart from the rest so that the frame loop
  // reads less.
  StableVector<std::function<float()>> getFloat;
  StableVector<std::function<void(float)>> setFloat;
  std::vector<std::uint32_t> order;  // slots in creation order
  std::vector<std::uint32_t> freeList;
  std::size_t freeHead = 0;  // oldest free slot first
  std::size_t ended = 0;     // ended since the last compaction
  int busy = 0;  // calls into game code under way; no compaction until they return
  bool sweep = false;

  bool valid(std::uint32_t slot, std::uint32_t gen) const { return slot < gens.size() && gens[slot] == gen; }
  bool going(std::uint32_t s) const { return hot[s].state < State::Complete; }

  bool targetAlive(const Hot& h) const { return engine.standing()[h.targetSlot] == h.targetGen; }

  Val fromOf(std::uint32_t s) const {
    if (!wide(hot[s].kind)) return detail::pack(hot[s].from);
    const Lanes& l = lanes[s];
    return {{hot[s].from, l.from[0], l.from[1], l.from[2]}};
  }
  Val toOf(std::uint32_t s) const {
    if (!wide(hot[s].kind)) return detail::pack(hot[s].to);
    const Lanes& l = lanes[s];
    return {{hot[s].to, l.to[0], l.to[1], l.to[2]}};
  }
  void setFrom(std::uint32_t s, const Val& v) {
    hot[s].from = v.v[0];
    if (wide(hot[s].kind)) std::memcpy(lanes[s].from, &v.v[1], sizeof lanes[s].from);
  }
  void setTo(std::uint32_t s, const Val& v) {
    hot[s].to = v.v[0];
    if (wide(hot[s].kind)) std::memcpy(lanes[s].to, &v.v[1], sizeof lanes[s].to);
  }

  // The record is written whole, once: making tweens by the thousand is bound by these stores.
  std::uint32_t allocate(const Hot& init) {
    std::uint32_t s;
    if (freeHead < freeList.size()) {
      s = freeList[freeHead++];
      // Tweens are made by the hundred; asking early for a slot soon reused overlaps its miss.
      if (freeHead + 8 < freeList.size()) __builtin_prefetch(&hot[freeList[freeHead + 8]], 1);
      if (freeHead == freeList.size()) {
        freeList.clear();
        freeHead = 0;
      } else if (freeHead >= 4096 && freeHead * 2 >= freeList.size()) {
        freeList.erase(freeList.begin(), freeList.begin() + std::ptrdiff_t(freeHead));
        freeHead = 0;
      }
    } else {
      s = std::uint32_t(hot.size());
      hot.emplace_back();
      lanes.emplace_back();
      gens.push_back(1);
      past.emplace_back();
      cold.growTo(hot.size());
      access.growTo(hot.size());
      getFloat.growTo(hot.size());
      setFloat.growTo(hot.size());
    }
    hot[s] = init;
    order.push_back(s);
    return s;
  }

  void release(std::uint32_t s) {
    Hot& h = hot[s];
    if (h.flags & kCold) {
      Cold& c = cold[s];
      c.onStart = nullptr;
      c.onComplete = nullptr;
      c.id.clear();
      c.curve.clear();
      c.loops = 1;
      c.leg = 0;
      c.vibrato = 0;
      c.steps.clear();
      c.cursor = 0;
      c.groupBegun = false;
    }
    switch (h.kind) {
      case Kind::Float: getFloat[s] = nullptr; setFloat[s] = nullptr; break;
      case Kind::Custom: setFloat[s] = nullptr; break;
      case Kind::Vector2: case Kind::Vector3: case Kind::Colour: access[s] = std::monostate{}; break;
      default: break;
    }
    past[s] = {gens[s], h.state == State::Complete};
    hot[s].state = State::Free;
    hot[s].where = nullptr;
    if (++gens[s] == 0) gens[s] = 1;
    freeList.push_back(s);
  }

  void compact() {
    if (ended == 0 || busy > 0) return;
    std::size_t w = 0;
    for (std::uint32_t s : order) {
      if (going(s)) {
        order[w++] = s;
      } else {
        release(s);
      }
    }
    order.resize(w);
    ended = 0;
  }

  void markKilled(std::uint32_t s) {
    if (!going(s)) return;
    hot[s].state = State::Killed;
    ++ended;
  }

  std::string where(std::uint32_t s, std::string_view what) const {
    std::string w = hot[s].kind == Kind::Sequence ? "sequence " : "tween ";
    if ((hot[s].flags & kCold) && !cold[s].id.empty()) w += "\"" + cold[s].id + "\" ";
    w += what;
    return w;
  }

  // Runs a callback that may not stop the tween; the function is moved out first so that a
  // kill or a new tween from inside it cannot touch it.
  void fire(std::uint32_t s, std::function<void()>& slotFn, std::string_view what) {
    if (!slotFn) return;
    std::function<void()> fn = std::move(slotFn);
    slotFn = nullptr;
    try {
      fn();
    } catch (...) {
      logCaught(where(s, what), std::current_exception());
    }
  }

  // ---- values -------------------------------------------------------------------------------

  // The target is stored as the Object it was given as; cast back the same way it came in.
  Transform& transform(const Hot& h) const { return *static_cast<Transform*>(static_cast<Object*>(h.where)); }
  RectTransform& rect(const Hot& h) const {
    return *static_cast<RectTransform*>(static_cast<Object*>(h.where));
  }
  static float* field(const Hot& h) { return static_cast<float*>(h.where); }

  // Current value of the property; may call game code (generic getters).
  Val read(std::uint32_t s) {
    const Hot& h = hot[s];
    switch (h.kind) {
      case Kind::Move: return detail::pack(transform(h).position());
      case Kind::MoveX: return detail::pack(transform(h).position().x);
      case Kind::MoveY: return detail::pack(transform(h).position().y);
      case Kind::LocalMove: return detail::pack(transform(h).localPosition());
      case Kind::LocalMoveX: return detail::pack(transform(h).localPosition().x);
      case Kind::Rotate: return packQ(transform(h).rotation());
      case Kind::LocalRotate: case Kind::PunchRotation: return packQ(transform(h).localRotation());
      case Kind::Scale: case Kind::PunchScale: return detail::pack(transform(h).localScale());
      case Kind::ScaleX: return detail::pack(transform(h).localScale().x);
      case Kind::AnchorPos: return detail::pack(rect(h).anchoredPosition);
      case Kind::AnchorPosX: return detail::pack(rect(h).anchoredPosition.x);
      case Kind::AnchorPosY: return detail::pack(rect(h).anchoredPosition.y);
      case Kind::Size: return detail::pack(rect(h).sizeDelta);
      case Kind::Float: return detail::pack(getFloat[s]());
      case Kind::FloatField: return detail::pack(*field(h));
      case Kind::Vector2: return detail::pack(std::get<detail::TweenAccessor<Vec2>>(access[s]).get());
      case Kind::Vector3: return detail::pack(std::get<detail::TweenAccessor<Vec3>>(access[s]).get());
      case Kind::Colour: return detail::pack(std::get<detail::TweenAccessor<Color>>(access[s]).get());
      case Kind::Custom: case Kind::Sequence: break;
    }
    return {};
  }

  // Writes the value at eased progress e; may call game code (setters, custom functions).
  void write(std::uint32_t s, float e) {
    const Hot& h = hot[s];
    const float x = mix(h.from, h.to, e);  // the first lane, all that one-lane kinds need
    switch (h.kind) {
      case Kind::Move: transform(h).setPosition(v3(mix(fromOf(s), toOf(s), e, 3))); return;
      case Kind::MoveX: {
        Vec3 p = transform(h).position();
        p.x = x;
        transform(h).setPosition(p);
        return;
      }
      case Kind::MoveY: {
        Vec3 p = transform(h).position();
        p.y = x;
        transform(h).setPosition(p);
        return;
      }
      case Kind::LocalMove: transform(h).setLocalPosition(v3(mix(fromOf(s), toOf(s), e, 3))); return;
      case Kind::LocalMoveX: {
        Vec3 p = transform(h).localPosition();
        p.x = x;
        transform(h).setLocalPosition(p);
        return;
      }
      case Kind::Rotate: transform(h).setRotation(turn(fromOf(s), toOf(s), e)); return;
      case Kind::LocalRotate: transform(h).setLocalRotation(turn(fromOf(s), toOf(s), e)); return;
      case Kind::Scale: transform(h).setLocalScale(v3(mix(fromOf(s), toOf(s), e, 3))); return;
      case Kind::ScaleX: {
        Vec3 p = transform(h).localScale();
        p.x = x;
        transform(h).setLocalScale(p);
        return;
      }
      case Kind::PunchScale: {
        const Val from = fromOf(s), to = toOf(s);
        float w = punchWave(e, cold[s].vibrato, to.v[3]);
        transform(h).setLocalScale(w == 0 ? v3(from) : v3(from) + v3(to) * w);
        return;
      }
      case Kind::PunchRotation: {
        const Val from = fromOf(s), to = toOf(s);
        float w = punchWave(e, cold[s].vibrato, to.v[3]);
        transform(h).setLocalRotation(w == 0 ? q4(from) : q4(from) * Quat::euler(v3(to) * w));
        return;
      }
      case Kind::AnchorPos: rect(h).anchoredPosition = v2(mix(fromOf(s), toOf(s), e, 2)); return;
      case Kind::AnchorPosX: rect(h).anchoredPosition.x = x; return;
      case Kind::AnchorPosY: rect(h).anchoredPosition.y = x; return;
      case Kind::Size: rect(h).sizeDelta = v2(mix(fromOf(s), toOf(s), e, 2)); return;
      case Kind::Float: setFloat[s](x); return;
      case Kind::FloatField: *field(h) = x; return;
      case Kind::Vector2:
        std::get<detail::TweenAccessor<Vec2>>(access[s]).set(v2(mix(fromOf(s), toOf(s), e, 2)));
        return;
      case Kind::Vector3:
        std::get<detail::TweenAccessor<Vec3>>(access[s]).set(v3(mix(fromOf(s), toOf(s), e, 3)));
        return;
      case Kind::Colour:
        std::get<detail::TweenAccessor<Color>>(access[s]).set(c4(mix(fromOf(s), toOf(s), e, 4)));
        return;
      case Kind::Custom: setFloat[s](e); return;
      case Kind::Sequence: return;
    }
  }

  // Writes, or kills the tween when game code throws (it would throw every frame).
  bool writeGuarded(std::uint32_t s, float e) {
    try {
      const Hot& h = hot[s];
      if (h.kind == Kind::Float) {
        setFloat[s](mix(h.from, h.to, e));
      } else {
        write(s, e);
      }
      return true;
    } catch (...) {
      logCaught(where(s, "update"), std::current_exception());
      markKilled(s);
      return false;
    }
  }

  std::int32_t loops(std::uint32_t s) const { return (hot[s].flags & kCold) ? cold[s].loops : 1; }
  std::int32_t leg(std::uint32_t s) const { return (hot[s].flags & kCold) ? cold[s].leg : 0; }
  void setLeg(std::uint32_t s, std::int64_t leg) {
    if (hot[s].flags & kCold) cold[s].leg = std::int32_t(leg);
  }

  float eased(std::uint32_t s, float t) {
    const Hot& h = hot[s];
    if ((h.flags & kYoyo) && (cold[s].leg & 1)) t = 1 - t;
    return (h.flags & kCurve) ? curveAt(s, t) : easeValue(h.ease, t);
  }
  // Kept out of line so that eased() stays small enough to inline into the frame loop.
  [[gnu::noinline]] float curveAt(std::uint32_t s, float t) const { return cold[s].curve.evaluate(t); }

  // ---- running ------------------------------------------------------------------------------

  // Reads the start value, settles the end and the duration, fires onStart. False when the tween
  // did not survive it.
  bool begin(std::uint32_t s) {
    if (!targetAlive(hot[s])) {
      markKilled(s);
      return false;
    }
    Val start{};
    hot[s].flags |= kEnding;
    try {
      start = read(s);
    } catch (...) {
      hot[s].flags &= std::uint8_t(~kEnding);
      logCaught(where(s, "start value"), std::current_exception());
      markKilled(s);
      return false;
    }
    hot[s].flags &= std::uint8_t(~kEnding);
    if (!going(s)) return false;  // a getter killed it
    Hot& h = hot[s];
    const Kind k = h.kind;
    const bool relative = (h.flags & kRelative) && !isPunch(k) && k != Kind::Custom;
    Val from = start, to = toOf(s);
    if (k == Kind::Custom) {
      from = detail::pack(0.f);
      to = detail::pack(1.f);
    } else if (isRotation(k)) {
      Vec3 euler = v3(to);
      if (relative) euler = q4(start).eulerAngles() + euler;
      to = packQ(Quat::euler(euler));
    } else if (relative) {
      for (int i = 0; i < dims(k); ++i) to.v[i] += start.v[i];
    }
    setFrom(s, from);
    setTo(s, to);
    float seconds = h.perUs;
    if ((h.flags & kSpeedBased) && !isPunch(k) && k != Kind::Custom) {
      float distance = 0;
      if (isRotation(k)) {
        distance = angleBetween(q4(from), q4(to));
      } else {
        float sum = 0;
        for (int i = 0; i < dims(k); ++i) sum += (to.v[i] - from.v[i]) * (to.v[i] - from.v[i]);
        distance = std::sqrt(sum);
      }
      if (!(seconds > 0)) {
        log().error(where(s, "speed must be above 0, got " + describe(seconds)) + "; it ends at once");
        seconds = 0;
      } else {
        seconds = distance / seconds;
      }
    }
    h.duration = toUs(seconds);
    h.perUs = h.duration > 0 ? 1.f / float(h.duration) : 0.f;
    h.state = State::Running;
    h.time = 0;
    setLeg(s, 0);
    if (h.flags & kCold) fire(s, cold[s].onStart, "onStart");
    return hot[s].state == State::Running;
  }

  // Applies the value at the end of the current leg and completes.
  void finish(std::uint32_t s) {
    const bool punch = isPunch(hot[s].kind);
    hot[s].flags |= kEnding;
    // A punch's wave is 0 at its end: exactly the start value.
    const bool ok = writeGuarded(s, punch ? 0.f : eased(s, 1.f));
    hot[s].flags &= std::uint8_t(~kEnding);
    if (!ok || hot[s].state != State::Running) return;
    hot[s].state = State::Complete;
    ++ended;
    if (hot[s].flags & kCold) fire(s, cold[s].onComplete, "onComplete");
  }

  // Advances by dt µs. When the tween ends in this call, returns the time it did not use.
  std::int64_t advance(std::uint32_t s, std::int64_t dt) {
    if (hot[s].kind == Kind::Sequence) return advanceSequence(s, dt);
    if (hot[s].state < State::Running) {
      Hot& h = hot[s];
      h.state = State::Waiting;
      h.time += dt;
      if (h.time < 0) return 0;
      dt = h.time;
      if (!begin(s)) return dt;
    }
    Hot& h = hot[s];
    h.time += dt;
    const std::int64_t dur = h.duration;
    const std::int32_t legs = loops(s);
    const bool endless = legs < 0;
    if (dur <= 0) {
      if (!endless) {
        const std::int64_t left = h.time;
        setLeg(s, legs - 1);
        finish(s);
        return left;
      }
      writeGuarded(s, eased(s, 1.f));
      return 0;
    }
    if (h.time >= dur) {
      const std::int64_t passed = h.time / dur;  // legs finished in this call
      const std::int32_t at = leg(s);
      if (!endless && at + passed >= legs) {
        const std::int64_t left = h.time - std::int64_t(legs - at) * dur;
        setLeg(s, legs - 1);
        finish(s);
        return left;
      }
      h.time -= passed * dur;
      setLeg(s, endless ? (at + passed) & 1 : at + passed);
    }
    writeGuarded(s, eased(s, float(h.time) * h.perUs));
    return 0;
  }

  static std::size_t groupEnd(const Cold& c, std::size_t first) {
    std::size_t end = first + 1;
    while (end < c.steps.size() && c.steps[end].joined) ++end;
    return end;
  }

  // A step's target is gone: the sequence's callbacks likely belong with it, so it ends.
  bool stepTargetGone(std::uint32_t s) const {
    const Cold& c = cold[s];
    for (std::size_t i = c.cursor; i < c.steps.size(); ++i) {
      const Step& st = c.steps[i];
      if (st.type == Step::Type::Tween && !st.done && valid(st.slot, st.gen) && going(st.slot) &&
          !targetAlive(hot[st.slot])) {
        return true;
      }
    }
    return false;
  }

  std::int64_t advanceSequence(std::uint32_t s, std::int64_t dt) {
    if (stepTargetGone(s)) {
      killSequence(s, false);
      return dt;
    }
    if (hot[s].state < State::Running) {
      Hot& h = hot[s];
      h.state = State::Waiting;
      h.time += dt;
      if (h.time < 0) return 0;
      dt = h.time;
      h.state = State::Running;
      h.time = 0;
      fire(s, cold[s].onStart, "onStart");
      if (hot[s].state != State::Running) return dt;
    }
    Cold& c = cold[s];  // stable; its steps vector may still grow from callbacks
    for (;;) {
      if (c.cursor >= c.steps.size()) {
        hot[s].state = State::Complete;
        ++ended;
        fire(s, c.onComplete, "onComplete");
        return dt;
      }
      const std::size_t first = c.cursor;
      if (!c.groupBegun) {
        c.groupBegun = true;
        for (std::size_t i = first; i < groupEnd(c, first); ++i) {
          if (c.steps[i].type != Step::Type::Callback || c.steps[i].done) continue;
          c.steps[i].done = true;
          fire(s, c.steps[i].call, "callback");
          if (hot[s].state != State::Running) return 0;
        }
      }
      std::int64_t left = dt;
      bool allDone = true;
      for (std::size_t i = first; i < groupEnd(c, first); ++i) {
        Step& st = c.steps[i];
        if (st.done) continue;
        switch (st.type) {
          case Step::Type::Callback: {  // joined after the group began
            st.done = true;
            fire(s, st.call, "callback");
            break;
          }
          case Step::Type::Interval: {
            st.elapsed += dt;
            if (st.elapsed >= st.length) {
              st.done = true;
              left = std::min(left, st.elapsed - st.length);
            } else {
              allDone = false;
            }
            break;
          }
          case Step::Type::Tween: {
            const std::uint32_t child = st.slot;
            if (!valid(child, st.gen) || !going(child)) {
              st.done = true;
              break;
            }
            if (!targetAlive(hot[child])) {
              killSequence(s, false);
              return dt;
            }
            std::int64_t rest = advance(child, dt);
            if (!going(child)) {
              c.steps[i].done = true;
              left = std::min(left, rest);
            } else {
              allDone = false;
            }
            break;
          }
        }
        if (hot[s].state != State::Running) return 0;
      }
      if (!allDone) return 0;
      c.cursor = groupEnd(c, first);
      c.groupBegun = false;
      dt = left;
    }
  }

  void kill(std::uint32_t s, bool complete) {
    if (!going(s)) return;
    if (hot[s].kind == Kind::Sequence) {
      killSequence(s, complete);
      return;
    }
    if (complete && (hot[s].flags & kEnding)) return;
    if (!complete || !targetAlive(hot[s])) {
      markKilled(s);
      return;
    }
    if (hot[s].state < State::Running && !begin(s)) return;
    const std::int32_t legs = loops(s);
    setLeg(s, legs < 0 ? 0 : legs - 1);
    finish(s);
  }

  void killSequence(std::uint32_t s, bool complete) {
    Cold& c = cold[s];
    if (!complete) {
      markKilled(s);
      for (const Step& st : c.steps) {
        if (st.type == Step::Type::Tween && valid(st.slot, st.gen)) markKilled(st.slot);
      }
      return;
    }
    if (hot[s].state < State::Running) {
      hot[s].state = State::Running;
      fire(s, c.onStart, "onStart");
    }
    for (std::size_t i = c.cursor; i < c.steps.size() && hot[s].state == State::Running; ++i) {
      Step& st = c.steps[i];
      if (st.done) continue;
      st.done = true;
      if (st.type == Step::Type::Callback) {
        fire(s, st.call, "callback");
      } else if (st.type == Step::Type::Tween && valid(st.slot, st.gen)) {
        const std::uint32_t child = st.slot;
        kill(child, true);
      }
    }
    if (hot[s].state != State::Running) return;
    c.cursor = c.steps.size();
    hot[s].state = State::Complete;
    ++ended;
    fire(s, c.onComplete, "onComplete");
  }

  // What advance() does for a field tween without options read at start or per leg: there is no
  // game code to call, so the whole run stays in line, most tweens of a frame being such.
  void stepField(Hot& h, std::int64_t dt) {
    h.time += dt;
    if (h.state < State::Running) {
      h.state = State::Waiting;
      if (h.time < 0) return;  // still in its delay
      const float start = *field(h);
      h.from = start;
      if (h.flags & kRelative) h.to += start;
      h.duration = toUs(h.perUs);
      h.perUs = h.duration > 0 ? 1.f / float(h.duration) : 0.f;
      h.state = State::Running;
    }
    if (h.time >= h.duration) {
      *field(h) = h.to;
      h.state = State::Complete;
      ++ended;
      return;
    }
    const float t = float(h.time) * h.perUs;
    // The default ease, written out: the switch over the others costs more than the ease itself.
    *field(h) = mix(h.from, h.to, h.ease == Ease::OutQuad ? t * (2 - t) : easeValue(h.ease, t));
  }

  void update() {
    ++busy;
    const std::int64_t gameDt = engine.time().deltaUs();
    const std::int64_t realDt = engine.time().realDeltaUs();
    const std::size_t n = order.size();  // tweens made from here on wait for the next frame
    // Held across the loop; only game code (behind advance) can make objects and move it.
    const std::uint32_t* standing = engine.standing().data();
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t s = order[i];
      const Hot& h = hot[s];
      if (h.state >= State::Complete || (h.flags & kInSequence)) continue;
      if (standing[h.targetSlot] != h.targetGen) {
        markKilled(s);
        continue;
      }
      const std::int64_t dt = (h.flags & kIndependent) ? realDt : gameDt;
      if (dt <= 0) continue;
      if (h.kind == Kind::FloatField && !(h.flags & (kCold | kSpeedBased))) {
        stepField(hot[s], dt);
        continue;
      }
      advance(s, dt);
      standing = engine.standing().data();
    }
    --busy;
    compact();
  }

  void sweepDeadTargets() {
    sweep = false;
    ++busy;
    // Sequences first, while their steps still show whose target went.
    for (std::uint32_t s : order) {
      if (going(s) && hot[s].kind == Kind::Sequence && (!targetAlive(hot[s]) || stepTargetGone(s))) {
        killSequence(s, false);
      }
    }
    for (std::uint32_t s : order) {
      if (going(s) && !targetAlive(hot[s])) markKilled(s);
    }
    --busy;
    compact();
  }

  // ---- making -------------------------------------------------------------------------------

  Hot* live(std::uint32_t slot, std::uint32_t gen) {
    if (!valid(slot, gen) || !going(slot)) return nullptr;
    return &hot[slot];
  }

  std::uint32_t create(Object* target, Kind kind, Val to, float duration, void* where = nullptr) {
    if (!(duration >= 0)) {
      log().error("tween duration must be 0 or more, got " + describe(duration) + "; using 0");
      duration = 0;
    }
    Hot init;
    init.kind = kind;
    init.state = State::Pending;
    init.to = to.v[0];
    init.perUs = duration;
    bool foreign = false;
    if (target) {
      init.where = where ? where : target;
      if (target->engineSerial() != serial) {
        init.targetGen = 1;  // slot 0 always stands at 0: reads gone
        foreign = true;
      } else {
        init.targetSlot = target->slot();
        init.targetGen = target->generation();
      }
    }
    const std::uint32_t s = allocate(init);
    setTo(s, to);
    if (foreign) {
      log().error("tween target belongs to another engine; the tween is dropped");
      markKilled(s);
    }
    return s;
  }
};

// ---- subsystem ------------------------------------------------------------------------------

namespace {
// The last pool looked up, by engine serial (serials are never reused, so a stale entry can
// only miss).
struct PoolCache {
  std::uint64_t serial = 0;
  Tweens::Impl* impl = nullptr;
};
thread_local PoolCache t_cache;

// The pool behind a handle, when its engine is the current one.
Tweens::Impl* poolFor(std::uint64_t serial) {
  if (serial == 0) return nullptr;
  if (t_cache.serial == serial) return hasCurrent() && current().serial() == serial ? t_cache.impl : nullptr;
  if (!hasCurrent()) return nullptr;
  Engine& e = current();
  if (e.serial() != serial) return nullptr;
  Tweens* t = e.findSubsystem<Tweens>();
  if (!t) return nullptr;
  t_cache = {serial, detail::TweenFactory::pool(*t)};
  return t_cache.impl;
}

// The current engine's pool, made on first use.
Tweens::Impl& currentPool() {
  Engine& e = current();
  if (t_cache.serial == e.serial()) return *t_cache.impl;
  Tweens::Impl* impl = detail::TweenFactory::pool(e.subsystem<Tweens>());
  t_cache = {e.serial(), impl};
  return *impl;
}

using Hot = Tweens::Impl::Hot;
using Step = Tweens::Impl::Step;

// The live tween behind a handle, or null.
std::pair<Tweens::Impl*, Hot*> resolve(const TweenHandle& handle) {
  using F = detail::TweenFactory;
  Tweens::Impl* pool = poolFor(F::serialOf(handle));
  if (!pool) return {nullptr, nullptr};
  Hot* h = pool->live(F::slotOf(handle), F::genOf(handle));
  return {h ? pool : nullptr, h};
}

Tween made(Tweens::Impl& pool, std::uint32_t s) { return detail::TweenFactory::tween(pool.serial, s, pool.gens[s]); }

}  // namespace

Tweens::Tweens(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

Tweens::~Tweens() {
  if (t_cache.impl == impl_.get()) t_cache = {};
}

void Tweens::run(Phase phase) {
  if (phase == Phase::Tweens) {
    impl_->update();
  } else if (phase == Phase::EndOfFrame && impl_->sweep) {
    impl_->sweepDeadTargets();
  }
}

void Tweens::onSceneUnload() { impl_->sweep = true; }

namespace {
// Kills the going tweens `pick` chooses, in creation order; returns how many.
template <class Pick>
int killWhere(Tweens::Impl& p, bool complete, Pick pick) {
  int count = 0;
  const std::size_t n = p.order.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t s = p.order[i];
    if (!p.going(s) || !pick(s)) continue;
    ++p.busy;
    p.kill(s, complete);
    --p.busy;
    ++count;
  }
  p.compact();
  return count;
}
}  // namespace

int Tweens::killById(std::string_view id, bool complete) {
  Impl& p = *impl_;
  return killWhere(p, complete, [&](std::uint32_t s) { return (p.hot[s].flags & kCold) && p.cold[s].id == id; });
}

void Tweens::killAll(bool complete) {
  Impl& p = *impl_;
  killWhere(p, complete, [&](std::uint32_t s) { return !(complete && (p.hot[s].flags & kInSequence)); });
}

std::size_t Tweens::activeCount() const {
  std::size_t n = 0;
  for (std::uint32_t s : impl_->order) n += impl_->going(s) ? 1 : 0;
  return n;
}

Tween detail::TweenFactory::tween(std::uint64_t serial, std::uint32_t slot, std::uint32_t gen) {
  Tween t;
  t.serial_ = serial;
  t.slot_ = slot;
  t.gen_ = gen;
  return t;
}

Sequence detail::TweenFactory::sequence(std::uint64_t serial, std::uint32_t slot, std::uint32_t gen) {
  Sequence t;
  t.serial_ = serial;
  t.slot_ = slot;
  t.gen_ = gen;
  return t;
}

Tween Sequence::asTween() const { return detail::TweenFactory::tween(serial_, slot_, gen_); }

Tween detail::TweenFactory::generic(Object& target, TweenAccess&& access, TweenValue end, float duration) {
  Kind kind = Kind::Float;
  switch (access.index()) {
    case 1: kind = Kind::Float; break;
    case 2: kind = Kind::Vector2; break;
    case 3: kind = Kind::Vector3; break;
    case 4: kind = Kind::Colour; break;
    case 5: kind = Kind::Custom; break;
    default: throw std::invalid_argument("tween without accessor");
  }
  const bool complete = std::visit(
      [](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, std::monostate>) {
          return false;
        } else if constexpr (std::is_same_v<A, std::function<void(float)>>) {
          return bool(a);
        } else {
          return a.get && a.set;
        }
      },
      access);
  if (!complete) throw std::invalid_argument("tw::to needs both a getter and a setter");
  Tweens::Impl& pool = currentPool();
  const std::uint32_t s = pool.create(&target, kind, end, duration);
  if (auto* f = std::get_if<TweenAccessor<float>>(&access)) {
    pool.getFloat[s] = std::move(f->get);
    pool.setFloat[s] = std::move(f->set);
  } else if (auto* fn = std::get_if<std::function<void(float)>>(&access)) {
    pool.setFloat[s] = std::move(*fn);
  } else {
    pool.access[s] = std::move(access);
  }
  return made(pool, s);
}

Tween detail::TweenFactory::floats(Object& target, std::function<float()>&& get, std::function<void(float)>&& set,
                                   float end, float duration) {
  if (!get || !set) throw std::invalid_argument("tw::to needs both a getter and a setter");
  Tweens::Impl& pool = currentPool();
  const std::uint32_t s = pool.create(&target, Kind::Float, detail::pack(end), duration);
  pool.getFloat[s] = std::move(get);
  pool.setFloat[s] = std::move(set);
  return made(pool, s);
}

// ---- handles --------------------------------------------------------------------------------

bool TweenHandle::active() const { return resolve(*this).second != nullptr; }

bool TweenHandle::isComplete() const {
  Tweens::Impl* pool = poolFor(serial_);
  if (!pool || slot_ >= pool->gens.size()) return false;
  if (pool->gens[slot_] == gen_) return pool->hot[slot_].state == State::Complete;
  const auto& past = pool->past[slot_];
  return pool->hot[slot_].state == State::Free && past.gen == gen_ && past.completed;
}

void TweenHandle::kill(bool complete) const {
  auto [pool, h] = resolve(*this);
  if (!h) return;
  ++pool->busy;
  pool->kill(slot_, complete);
  --pool->busy;
  pool->compact();
}

namespace {
// Options that are read at start only apply while the tween has not begun.
bool unstarted(const Hot& h) { return h.state == State::Pending; }

void setDelay(Tweens::Impl& pool, std::uint32_t s, float seconds) {
  if (!unstarted(pool.hot[s])) return;
  if (!(seconds >= 0)) {
    log().error(pool.where(s, "delay must be 0 or more, got " + describe(seconds)) + "; using 0");
    seconds = 0;
  }
  pool.hot[s].time = -toUs(seconds);
}

void setFlag(Hot& h, std::uint8_t flag, bool on) {
  h.flags = on ? std::uint8_t(h.flags | flag) : std::uint8_t(h.flags & ~flag);
}

// The cold record of a live tween, marked in use.
Tweens::Impl::Cold& coldOf(Tweens::Impl& pool, std::uint32_t s) {
  pool.hot[s].flags |= kCold;
  return pool.cold[s];
}
}  // namespace

Tween& Tween::delay(float seconds) {
  if (auto [pool, h] = resolve(*this); h) setDelay(*pool, slot_, seconds);
  return *this;
}

Tween& Tween::ease(Ease ease) {
  if (auto [pool, h] = resolve(*this); h) {
    h->ease = ease;
    setFlag(*h, kCurve, false);
  }
  return *this;
}

Tween& Tween::ease(AnimationCurve curve) {
  if (auto [pool, h] = resolve(*this); h) {
    if (curve.empty()) {
      log().error(pool->where(slot_, "ease curve has no keys; keeping the ease"));
      return *this;
    }
    coldOf(*pool, slot_).curve = std::move(curve);
    setFlag(*h, kCurve, true);
  }
  return *this;
}

Tween& Tween::loops(int count, LoopType type) {
  if (auto [pool, h] = resolve(*this); h) {
    if (count == 0 || count < -1) {
      log().error(pool->where(slot_, "loops must be -1 (endless) or 1 or more, got " + std::to_string(count)) +
                  "; using 1");
      count = 1;
    }
    coldOf(*pool, slot_).loops = count;
    setFlag(*h, kYoyo, type == LoopType::Yoyo);
  }
  return *this;
}

Tween& Tween::id(std::string id) {
  if (auto [pool, h] = resolve(*this); h) coldOf(*pool, slot_).id = std::move(id);
  return *this;
}

Tween& Tween::independentOfTimeScale(bool on) {
  if (auto [pool, h] = resolve(*this); h) setFlag(*h, kIndependent, on);
  return *this;
}

Tween& Tween::speedBased(bool on) {
  if (auto [pool, h] = resolve(*this); h && unstarted(*h)) setFlag(*h, kSpeedBased, on);
  return *this;
}

Tween& Tween::relative(bool on) {
  if (auto [pool, h] = resolve(*this); h && unstarted(*h)) setFlag(*h, kRelative, on);
  return *this;
}

Tween& Tween::onStart(std::function<void()> fn) {
  if (auto [pool, h] = resolve(*this); h) coldOf(*pool, slot_).onStart = std::move(fn);
  return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
  if (auto [pool, h] = resolve(*this); h) coldOf(*pool, slot_).onComplete = std::move(fn);
  return *this;
}

// ---- sequences ------------------------------------------------------------------------------

namespace {
void addStep(Tweens::Impl& pool, std::uint32_t seq, Step step) {
  auto& steps = pool.cold[seq].steps;
  if (step.joined && steps.empty()) step.joined = false;  // nothing to join yet
  steps.push_back(std::move(step));
}

void addTween(Tweens::Impl& pool, std::uint32_t seq, const Tween& tween, bool joined, const char* op) {
  using F = detail::TweenFactory;
  Hot* child = pool.live(F::slotOf(tween), F::genOf(tween));
  if (!child || F::serialOf(tween) != pool.serial) {
    log().error(std::string("Sequence.") + op + ": the tween has already ended");
    return;
  }
  if (child->flags & kInSequence) {
    log().error(std::string("Sequence.") + op + ": the tween is already in a sequence");
    return;
  }
  if (!unstarted(*child)) {
    log().error(std::string("Sequence.") + op + ": the tween has already started");
    return;
  }
  child->flags |= kInSequence;
  Step st;
  st.type = Step::Type::Tween;
  st.joined = joined;
  st.slot = F::slotOf(tween);
  st.gen = F::genOf(tween);
  addStep(pool, seq, std::move(st));
}
}  // namespace

Sequence& Sequence::append(const Tween& tween) {
  if (auto [pool, h] = resolve(*this); h) addTween(*pool, slot_, tween, false, "append");
  return *this;
}

Sequence& Sequence::join(const Tween& tween) {
  if (auto [pool, h] = resolve(*this); h) addTween(*pool, slot_, tween, true, "join");
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  if (auto [pool, h] = resolve(*this); h) {
    if (!(seconds >= 0)) {
      log().error("Sequence.appendInterval: interval must be 0 or more, got " + describe(seconds) + "; using 0");
      seconds = 0;
    }
    Step st;
    st.type = Step::Type::Interval;
    st.length = toUs(seconds);
    addStep(*pool, slot_, std::move(st));
  }
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
  if (auto [pool, h] = resolve(*this); h) {
    Step st;
    st.type = Step::Type::Callback;
    st.call = std::move(fn);
    addStep(*pool, slot_, std::move(st));
  }
  return *this;
}

// Options a sequence shares with tweens live in the same record fields.
Sequence& Sequence::delay(float seconds) { return (asTween().delay(seconds), *this); }
Sequence& Sequence::id(std::string id) { return (asTween().id(std::move(id)), *this); }
Sequence& Sequence::independentOfTimeScale(bool on) { return (asTween().independentOfTimeScale(on), *this); }
Sequence& Sequence::onStart(std::function<void()> fn) { return (asTween().onStart(std::move(fn)), *this); }
Sequence& Sequence::onComplete(std::function<void()> fn) { return (asTween().onComplete(std::move(fn)), *this); }

// ---- makers ---------------------------------------------------------------------------------

namespace tw {

namespace {
Tween make(Object& target, Kind kind, Val to, float duration) {
  Tweens::Impl& pool = currentPool();
  return made(pool, pool.create(&target, kind, to, duration));
}

Tween makePunch(Transform& target, Kind kind, Vec3 punch, float duration, int vibrato, float elasticity) {
  Tweens::Impl& pool = currentPool();
  if (vibrato < 1) {
    log().error("punch vibrato must be 1 or more, got " + std::to_string(vibrato) + "; using 1");
    vibrato = 1;
  }
  if (!(elasticity >= 0 && elasticity <= 1)) {
    log().error("punch elasticity must be within 0..1, got " + describe(elasticity) + "; clamping");
    elasticity = elasticity > 1 ? 1.f : 0.f;
  }
  Val to = detail::pack(punch);
  to.v[3] = elasticity;
  const std::uint32_t s = pool.create(&target, kind, to, duration);
  coldOf(pool, s).vibrato = vibrato;
  return made(pool, s);
}

Sequence makeSequence(Object* owner) {
  Tweens::Impl& pool = currentPool();
  const std::uint32_t s = pool.create(owner, Kind::Sequence, {}, 0);
  pool.hot[s].flags |= kCold;
  return detail::TweenFactory::sequence(pool.serial, s, pool.gens[s]);
}
}  // namespace

Tween move(Transform& t, Vec3 to, float d) { return make(t, Kind::Move, detail::pack(to), d); }
Tween moveX(Transform& t, float to, float d) { return make(t, Kind::MoveX, detail::pack(to), d); }
Tween moveY(Transform& t, float to, float d) { return make(t, Kind::MoveY, detail::pack(to), d); }
Tween localMove(Transform& t, Vec3 to, float d) { return make(t, Kind::LocalMove, detail::pack(to), d); }
Tween localMoveX(Transform& t, float to, float d) { return make(t, Kind::LocalMoveX, detail::pack(to), d); }
Tween rotate(Transform& t, Vec3 euler, float d) { return make(t, Kind::Rotate, detail::pack(euler), d); }
Tween localRotate(Transform& t, Vec3 euler, float d) { return make(t, Kind::LocalRotate, detail::pack(euler), d); }
Tween scale(Transform& t, float u, float d) { return make(t, Kind::Scale, detail::pack(Vec3{u, u, u}), d); }
Tween scaleX(Transform& t, float to, float d) { return make(t, Kind::ScaleX, detail::pack(to), d); }
Tween scaleTo(Transform& t, Vec3 to, float d) { return make(t, Kind::Scale, detail::pack(to), d); }
Tween punchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  return makePunch(t, Kind::PunchScale, punch, d, vibrato, elasticity);
}
Tween punchRotation(Transform& t, Vec3 punchEuler, float d, int vibrato, float elasticity) {
  return makePunch(t, Kind::PunchRotation, punchEuler, d, vibrato, elasticity);
}
Tween anchorPos(RectTransform& t, Vec2 to, float d) { return make(t, Kind::AnchorPos, detail::pack(to), d); }
Tween anchorPosX(RectTransform& t, float to, float d) { return make(t, Kind::AnchorPosX, detail::pack(to), d); }
Tween anchorPosY(RectTransform& t, float to, float d) { return make(t, Kind::AnchorPosY, detail::pack(to), d); }
Tween size(RectTransform& t, Vec2 to, float d) { return make(t, Kind::Size, detail::pack(to), d); }

Tween to(Object& target, float& field, float end, float duration) {
  Tweens::Impl& pool = currentPool();
  return made(pool, pool.create(&target, Kind::FloatField, detail::pack(end), duration, &field));
}

Tween custom(Object& target, float duration, std::function<void(float)> fn) {
  if (!fn) throw std::invalid_argument("tw::custom needs a function");
  return detail::TweenFactory::generic(target, detail::TweenAccess(std::move(fn)), detail::pack(1.f), duration);
}

Sequence sequence() { return makeSequence(nullptr); }
Sequence sequence(Object& owner) { return makeSequence(&owner); }

int killById(std::string_view id, bool complete) {
  if (!hasCurrent()) return 0;
  Tweens* t = current().findSubsystem<Tweens>();
  return t ? t->killById(id, complete) : 0;
}

}  // namespace tw

}  // namespace eng
