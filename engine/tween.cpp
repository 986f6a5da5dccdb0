#include "engine/tween.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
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
enum class State : std::uint8_t { Pending, Waiting, Running, Complete, Killed };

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

// A time that may not be negative (or NaN); logs and uses 0 otherwise.
float notNegative(float seconds, std::string_view what) {
  if (seconds >= 0) return seconds;
  log().error(std::string(what) + " must be 0 or more, got " + describe(seconds) + "; using 0");
  return 0;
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
  // The layout. The frame walks `run`, one 48-byte Hot record per tween, dense and in creation
  // order, and for most tweens reads nothing else: all a one-lane tween uses per frame (a field
  // tween's float is `where`), its target checked against the engine's standing table by slot
  // and generation so that a frame never touches a target it does not write. New tweens are
  // appended, so a burst of them is written in one sequential sweep, and the end of the frame
  // closes the gaps ended tweens leave, keeping the order. Records move only then, when no game
  // code is running; while it runs, a record's position stays put. Everything the frame does not
  // read per tween is kept by slot, the handle's stable index, in arrays of its own: the other
  // lanes of wide values, the cold options (callbacks, id, curve, loops, sequence steps; flagged
  // by kCold), getters and setters. Free slots are reused oldest first. Kind, ease, state and
  // flags sit together as one word: a single compare finds the running plain field tweens with
  // the default ease, most of a busy frame, and they step in a loop of their own (stepQuick)
  // with no call and no switch; every other record goes through advance().
  struct Hot {
    std::int64_t time = 0;      // µs: minus the delay left until the start, then into the leg
    std::int64_t duration = 0;  // µs per leg, from the start on
    float perUs = 0;            // 1 / duration; until the start, the duration argument (s or speed)
    std::uint32_t targetSlot = 0, targetGen = 0;  // slot 0 (always standing) when untargeted
    float from = 0, to = 0;     // the first lane of the values; wide kinds keep the rest in lanes
    Kind kind = Kind::Float;
    Ease ease = kDefaultEase;
    State state = State::Pending;
    std::uint8_t flags = 0;
    void* where = nullptr;  // the target; a field tween's float
  };
  static_assert(sizeof(Hot) <= 48, "three quarters of a cache line per tween and frame");
  static_assert(offsetof(Hot, flags) == offsetof(Hot, kind) + 3, "kind, ease, state and flags make one word");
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
    std::function<void()> call{};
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
    // Back to unused, keeping what the containers hold so that a reused slot allocates nothing.
    void reset() {
      onStart = onComplete = nullptr;
      id.clear();
      curve.clear();
      loops = 1;
      leg = vibrato = 0;
      steps.clear();
      cursor = 0;
      groupBegun = false;
    }
  };
  // Per slot: the handle's generation, where its tween is in `run`, and what became of the
  // slot's previous tween until the slot is reused.
  struct Slot {
    std::uint32_t gen = 1;
    std::uint32_t at = 0;
    std::uint32_t pastGen = 0;
    bool pastCompleted = false;
  };
  static constexpr std::uint32_t kNone = ~0u;

  explicit Impl(Engine& e) : engine(e), serial(e.serial()) {}

  Engine& engine;
  std::uint64_t serial;
  std::vector<Hot> run;
  std::vector<std::uint32_t> slotAt;  // the slot of run[p]
  std::vector<Slot> slots;
  std::vector<Lanes> lanes;
  StableVector<Cold> cold;
  StableVector<detail::TweenAccess> access;
  StableVector<std::function<float()>> getFloat;
  StableVector<std::function<void(float)>> setFloat;  // custom functions too
  std::vector<std::uint32_t> freeList;
  std::size_t freeHead = 0;  // oldest free slot first
  std::size_t ended = 0;     // ended since the last compaction
  int busy = 0;  // calls into game code under way; no compaction until they return
  bool sweep = false;

  // The position of the going tween behind a handle, or kNone.
  std::uint32_t find(std::uint32_t slot, std::uint32_t gen) const {
    if (slot >= slots.size() || slots[slot].gen != gen) return kNone;
    const std::uint32_t p = slots[slot].at;
    return going(p) ? p : kNone;
  }
  bool going(std::uint32_t p) const { return run[p].state < State::Complete; }
  bool targetAlive(const Hot& h) const { return engine.standing()[h.targetSlot] == h.targetGen; }
  Cold& coldAt(std::uint32_t p) { return cold[slotAt[p]]; }
  const Cold& coldAt(std::uint32_t p) const { return cold[slotAt[p]]; }

  Val fromOf(std::uint32_t p) const {
    if (!wide(run[p].kind)) return detail::pack(run[p].from);
    const Lanes& l = lanes[slotAt[p]];
    return {{run[p].from, l.from[0], l.from[1], l.from[2]}};
  }
  Val toOf(std::uint32_t p) const {
    if (!wide(run[p].kind)) return detail::pack(run[p].to);
    const Lanes& l = lanes[slotAt[p]];
    return {{run[p].to, l.to[0], l.to[1], l.to[2]}};
  }
  void setEnds(std::uint32_t p, const Val& from, const Val& to) {
    run[p].from = from.v[0];
    run[p].to = to.v[0];
    if (!wide(run[p].kind)) return;
    Lanes& l = lanes[slotAt[p]];
    std::memcpy(l.from, &from.v[1], sizeof l.from);
    std::memcpy(l.to, &to.v[1], sizeof l.to);
  }

  // Appends the record, whole, under a slot of its own; returns its position.
  std::uint32_t allocate(const Hot& init) {
    std::uint32_t s;
    if (freeHead < freeList.size()) {
      s = freeList[freeHead++];
      if (freeHead == freeList.size()) {
        freeList.clear();
        freeHead = 0;
      } else if (freeHead >= 4096 && freeHead * 2 >= freeList.size()) {
        freeList.erase(freeList.begin(), freeList.begin() + std::ptrdiff_t(freeHead));
        freeHead = 0;
      }
    } else {
      s = std::uint32_t(slots.size());
      slots.emplace_back();
      lanes.emplace_back();
      cold.growTo(slots.size());
      access.growTo(slots.size());
      getFloat.growTo(slots.size());
      setFloat.growTo(slots.size());
    }
    const auto p = std::uint32_t(run.size());
    slots[s].at = p;
    slots[s].pastGen = 0;
    run.push_back(init);
    slotAt.push_back(s);
    return p;
  }

  void release(std::uint32_t p) {
    const Hot& h = run[p];
    const std::uint32_t s = slotAt[p];
    if (h.flags & kCold) cold[s].reset();
    switch (h.kind) {
      case Kind::Float: getFloat[s] = nullptr; setFloat[s] = nullptr; break;
      case Kind::Custom: setFloat[s] = nullptr; break;
      case Kind::Vector2: case Kind::Vector3: case Kind::Colour: access[s] = std::monostate{}; break;
      default: break;
    }
    Slot& slot = slots[s];
    slot.pastGen = slot.gen;
    slot.pastCompleted = h.state == State::Complete;
    if (++slot.gen == 0) slot.gen = 1;
    freeList.push_back(s);
  }

  void compact() {
    if (ended == 0 || busy > 0) return;
    std::size_t w = 0;
    for (std::size_t p = 0; p < run.size(); ++p) {
      if (!going(std::uint32_t(p))) {
        release(std::uint32_t(p));
        continue;
      }
      if (w != p) {
        run[w] = run[p];
        slotAt[w] = slotAt[p];
        slots[slotAt[w]].at = std::uint32_t(w);
      }
      ++w;
    }
    run.resize(w);
    slotAt.resize(w);
    ended = 0;
  }

  void markKilled(std::uint32_t p) {
    if (!going(p)) return;
    run[p].state = State::Killed;
    ++ended;
  }

  std::string where(std::uint32_t p, std::string_view what) const {
    std::string w = run[p].kind == Kind::Sequence ? "sequence " : "tween ";
    if ((run[p].flags & kCold) && !coldAt(p).id.empty()) w += "\"" + coldAt(p).id + "\" ";
    w += what;
    return w;
  }

  // Runs a callback that may not stop the tween; the function is moved out first so that a
  // kill or a new tween from inside it cannot touch it.
  void fire(std::uint32_t p, std::function<void()>& slotFn, std::string_view what) {
    if (!slotFn) return;
    std::function<void()> fn = std::move(slotFn);
    slotFn = nullptr;
    try {
      fn();
    } catch (...) {
      logCaught(where(p, what), std::current_exception());
    }
  }
  void fireCold(std::uint32_t p, std::function<void()> Cold::*fn, std::string_view what) {
    if (run[p].flags & kCold) fire(p, coldAt(p).*fn, what);
  }

  // ---- values -------------------------------------------------------------------------------

  // The target is stored as the Object it was given as; cast back the same way it came in.
  static Transform& transform(const Hot& h) { return *static_cast<Transform*>(static_cast<Object*>(h.where)); }
  static RectTransform& rect(const Hot& h) { return *static_cast<RectTransform*>(static_cast<Object*>(h.where)); }
  static float& field(const Hot& h) { return *static_cast<float*>(h.where); }
  template <class V>
  detail::TweenAccessor<V>& accessor(std::uint32_t p) {
    return std::get<detail::TweenAccessor<V>>(access[slotAt[p]]);
  }

  // Current value of the property; may call game code (generic getters).
  Val read(std::uint32_t p) {
    const Hot& h = run[p];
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
      case Kind::Float: return detail::pack(getFloat[slotAt[p]]());
      case Kind::FloatField: return detail::pack(field(h));
      case Kind::Vector2: return detail::pack(accessor<Vec2>(p).get());
      case Kind::Vector3: return detail::pack(accessor<Vec3>(p).get());
      case Kind::Colour: return detail::pack(accessor<Color>(p).get());
      case Kind::Custom: case Kind::Sequence: break;
    }
    return {};
  }

  // Writes the value at eased progress e; may call game code (setters, custom functions).
  void write(std::uint32_t p, float e) {
    const Hot& h = run[p];
    const float x = mix(h.from, h.to, e);  // the first lane, all that one-lane kinds need
    // One component of a Vec3 property, the others as they are.
    auto setLane = [&](Vec3 v, int lane, void (Transform::*set)(Vec3)) {
      (&v.x)[lane] = x;
      (transform(h).*set)(v);
    };
    auto mixed = [&](int n) { return mix(fromOf(p), toOf(p), e, n); };
    switch (h.kind) {
      case Kind::Move: transform(h).setPosition(v3(mixed(3))); return;
      case Kind::MoveX: setLane(transform(h).position(), 0, &Transform::setPosition); return;
      case Kind::MoveY: setLane(transform(h).position(), 1, &Transform::setPosition); return;
      case Kind::LocalMove: transform(h).setLocalPosition(v3(mixed(3))); return;
      case Kind::LocalMoveX: setLane(transform(h).localPosition(), 0, &Transform::setLocalPosition); return;
      case Kind::Rotate: transform(h).setRotation(turn(fromOf(p), toOf(p), e)); return;
      case Kind::LocalRotate: transform(h).setLocalRotation(turn(fromOf(p), toOf(p), e)); return;
      case Kind::Scale: transform(h).setLocalScale(v3(mixed(3))); return;
      case Kind::ScaleX: setLane(transform(h).localScale(), 0, &Transform::setLocalScale); return;
      case Kind::PunchScale: case Kind::PunchRotation: {
        const Val from = fromOf(p), to = toOf(p);
        const float w = punchWave(e, coldAt(p).vibrato, to.v[3]);
        if (h.kind == Kind::PunchScale) {
          transform(h).setLocalScale(w == 0 ? v3(from) : v3(from) + v3(to) * w);
        } else {
          transform(h).setLocalRotation(w == 0 ? q4(from) : q4(from) * Quat::euler(v3(to) * w));
        }
        return;
      }
      case Kind::AnchorPos: rect(h).anchoredPosition = v2(mixed(2)); return;
      case Kind::AnchorPosX: rect(h).anchoredPosition.x = x; return;
      case Kind::AnchorPosY: rect(h).anchoredPosition.y = x; return;
      case Kind::Size: rect(h).sizeDelta = v2(mixed(2)); return;
      case Kind::Float: setFloat[slotAt[p]](x); return;
      case Kind::FloatField: field(h) = x; return;
      case Kind::Vector2: accessor<Vec2>(p).set(v2(mixed(2))); return;
      case Kind::Vector3: accessor<Vec3>(p).set(v3(mixed(3))); return;
      case Kind::Colour: accessor<Color>(p).set(c4(mixed(4))); return;
      case Kind::Custom: setFloat[slotAt[p]](e); return;
      case Kind::Sequence: return;
    }
  }

  // Writes, or kills the tween when game code throws (it would throw every frame).
  bool writeGuarded(std::uint32_t p, float e) {
    try {
      const Hot& h = run[p];
      if (h.kind == Kind::Float) {  // the most common kind here, without the switch
        setFloat[slotAt[p]](mix(h.from, h.to, e));
      } else {
        write(p, e);
      }
      return true;
    } catch (...) {
      logCaught(where(p, "update"), std::current_exception());
      markKilled(p);
      return false;
    }
  }

  std::int32_t loops(std::uint32_t p) const { return (run[p].flags & kCold) ? coldAt(p).loops : 1; }
  std::int32_t leg(std::uint32_t p) const { return (run[p].flags & kCold) ? coldAt(p).leg : 0; }
  void setLeg(std::uint32_t p, std::int64_t leg) {
    if (run[p].flags & kCold) coldAt(p).leg = std::int32_t(leg);
  }

  [[gnu::always_inline]] float eased(std::uint32_t p, float t) {
    const Hot& h = run[p];
    if ((h.flags & kYoyo) && (coldAt(p).leg & 1)) t = 1 - t;
    return (h.flags & kCurve) ? curveAt(p, t) : easeValue(h.ease, t);
  }
  // Kept out of line so that eased() stays small enough to inline into advance().
  [[gnu::noinline]] float curveAt(std::uint32_t p, float t) const { return coldAt(p).curve.evaluate(t); }

  // ---- running ------------------------------------------------------------------------------

  // Counts the delay down by dt; once it is over, leaves in dt the time past it and returns true.
  static bool waitOut(Hot& h, std::int64_t& dt) {
    h.state = State::Waiting;
    h.time += dt;
    if (h.time < 0) return false;
    dt = h.time;
    h.time = 0;
    return true;
  }

  // Settles the duration (perUs holds the duration argument until now) and starts the clock.
  static void startClock(Hot& h, float seconds) {
    h.duration = toUs(seconds);
    h.perUs = h.duration > 0 ? 1.f / float(h.duration) : 0.f;
    h.state = State::Running;
  }

  // Reads the start value, settles the end and the duration, fires onStart. False when the tween
  // did not survive it.
  bool begin(std::uint32_t p) {
    if (!targetAlive(run[p])) {
      markKilled(p);
      return false;
    }
    Val start{};
    bool readOk = true;
    run[p].flags |= kEnding;
    try {
      start = read(p);
    } catch (...) {
      logCaught(where(p, "start value"), std::current_exception());
      readOk = false;
    }
    run[p].flags &= std::uint8_t(~kEnding);
    if (!readOk) markKilled(p);
    if (!going(p)) return false;  // or a getter killed it
    Hot& h = run[p];
    const Kind k = h.kind;
    const bool shaped = !isPunch(k) && k != Kind::Custom;  // relative and speed apply
    const bool relative = (h.flags & kRelative) && shaped;
    Val from = start, to = toOf(p);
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
    setEnds(p, from, to);
    float seconds = h.perUs;
    if ((h.flags & kSpeedBased) && shaped) {
      float distance = 0;
      if (isRotation(k)) {
        distance = angleBetween(q4(from), q4(to));
      } else {
        float sum = 0;
        for (int i = 0; i < dims(k); ++i) sum += (to.v[i] - from.v[i]) * (to.v[i] - from.v[i]);
        distance = std::sqrt(sum);
      }
      if (!(seconds > 0)) {
        log().error(where(p, "speed must be above 0, got " + describe(seconds)) + "; it ends at once");
        seconds = 0;
      } else {
        seconds = distance / seconds;
      }
    }
    startClock(h, seconds);
    h.time = 0;
    setLeg(p, 0);
    fireCold(p, &Cold::onStart, "onStart");
    return run[p].state == State::Running;
  }

  // Applies the value at the end of the current leg and completes.
  void finish(std::uint32_t p) {
    const bool punch = isPunch(run[p].kind);
    run[p].flags |= kEnding;
    // A punch's wave is 0 at its end: exactly the start value.
    const bool ok = writeGuarded(p, punch ? 0.f : eased(p, 1.f));
    run[p].flags &= std::uint8_t(~kEnding);
    if (!ok || run[p].state != State::Running) return;
    run[p].state = State::Complete;
    ++ended;
    fireCold(p, &Cold::onComplete, "onComplete");
  }

  // Advances by dt µs. When the tween ends in this call, returns the time it did not use.
  std::int64_t advance(std::uint32_t p, std::int64_t dt) {
    if (run[p].kind == Kind::Sequence) return advanceSequence(p, dt);
    if (run[p].state < State::Running) {
      if (!waitOut(run[p], dt)) return 0;
      if (!begin(p)) return dt;
    }
    Hot& h = run[p];
    h.time += dt;
    const std::int64_t dur = h.duration;
    if (h.time < dur) {  // within the leg, as most frames are
      writeGuarded(p, eased(p, float(h.time) * h.perUs));
      return 0;
    }
    const std::int32_t legs = loops(p);
    const bool endless = legs < 0;
    // Legs finished in this call; a zero duration finishes them all at once.
    const std::int64_t passed = dur > 0 ? h.time / dur : (endless ? 0 : legs);
    const std::int32_t at = leg(p);
    if (!endless && at + passed >= legs) {
      const std::int64_t left = h.time - std::int64_t(legs - at) * dur;
      setLeg(p, legs - 1);
      finish(p);
      return left;
    }
    if (dur <= 0) {  // endless at no length: held at its end
      writeGuarded(p, eased(p, 1.f));
      return 0;
    }
    h.time -= passed * dur;
    setLeg(p, endless ? (at + passed) & 1 : at + passed);
    writeGuarded(p, eased(p, float(h.time) * h.perUs));
    return 0;
  }

  static std::size_t groupEnd(const Cold& c, std::size_t first) {
    std::size_t end = first + 1;
    while (end < c.steps.size() && c.steps[end].joined) ++end;
    return end;
  }

  // The position of a step's going tween, or kNone.
  std::uint32_t child(const Step& st) const { return st.type == Step::Type::Tween ? find(st.slot, st.gen) : kNone; }

  // A step's target is gone: the sequence's callbacks likely belong with it, so it ends.
  bool stepTargetGone(std::uint32_t p) const {
    const Cold& c = coldAt(p);
    for (std::size_t i = c.cursor; i < c.steps.size(); ++i) {
      const std::uint32_t q = child(c.steps[i]);
      if (!c.steps[i].done && q != kNone && !targetAlive(run[q])) return true;
    }
    return false;
  }

  std::int64_t advanceSequence(std::uint32_t p, std::int64_t dt) {
    if (stepTargetGone(p)) {
      killSequence(p, false);
      return dt;
    }
    if (run[p].state < State::Running) {
      if (!waitOut(run[p], dt)) return 0;
      run[p].state = State::Running;
      fireCold(p, &Cold::onStart, "onStart");
      if (run[p].state != State::Running) return dt;
    }
    Cold& c = coldAt(p);  // stable; its steps vector may still grow from callbacks
    for (;;) {
      if (c.cursor >= c.steps.size()) {
        run[p].state = State::Complete;
        ++ended;
        fire(p, c.onComplete, "onComplete");
        return dt;
      }
      const std::size_t first = c.cursor;
      if (!c.groupBegun) {
        c.groupBegun = true;
        for (std::size_t i = first; i < groupEnd(c, first); ++i) {
          if (c.steps[i].type != Step::Type::Callback || c.steps[i].done) continue;
          c.steps[i].done = true;
          fire(p, c.steps[i].call, "callback");
          if (run[p].state != State::Running) return 0;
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
            fire(p, st.call, "callback");
            break;
          }
          case Step::Type::Interval: {
            st.elapsed += dt;
            st.done = st.elapsed >= st.length;
            if (st.done) left = std::min(left, st.elapsed - st.length);
            allDone = allDone && st.done;
            break;
          }
          case Step::Type::Tween: {
            const std::uint32_t q = child(st);
            if (q == kNone) {
              st.done = true;
              break;
            }
            if (!targetAlive(run[q])) {
              killSequence(p, false);
              return dt;
            }
            const std::int64_t rest = advance(q, dt);
            if (!going(q)) {
              c.steps[i].done = true;
              left = std::min(left, rest);
            } else {
              allDone = false;
            }
            break;
          }
        }
        if (run[p].state != State::Running) return 0;
      }
      if (!allDone) return 0;
      c.cursor = groupEnd(c, first);
      c.groupBegun = false;
      dt = left;
    }
  }

  void kill(std::uint32_t p, bool complete) {
    if (!going(p)) return;
    if (run[p].kind == Kind::Sequence) {
      killSequence(p, complete);
      return;
    }
    if (complete && (run[p].flags & kEnding)) return;
    if (!complete || !targetAlive(run[p])) {
      markKilled(p);
      return;
    }
    if (run[p].state < State::Running && !begin(p)) return;
    const std::int32_t legs = loops(p);
    setLeg(p, legs < 0 ? 0 : legs - 1);
    finish(p);
  }

  void killSequence(std::uint32_t p, bool complete) {
    Cold& c = coldAt(p);
    if (!complete) {
      markKilled(p);
      for (const Step& st : c.steps) {
        if (const std::uint32_t q = child(st); q != kNone) markKilled(q);
      }
      return;
    }
    if (run[p].state < State::Running) {
      run[p].state = State::Running;
      fire(p, c.onStart, "onStart");
    }
    for (std::size_t i = c.cursor; i < c.steps.size() && run[p].state == State::Running; ++i) {
      Step& st = c.steps[i];
      if (st.done) continue;
      st.done = true;
      if (st.type == Step::Type::Callback) {
        fire(p, st.call, "callback");
      } else if (const std::uint32_t q = child(st); q != kNone) {
        kill(q, true);
      }
    }
    if (run[p].state != State::Running) return;
    c.cursor = c.steps.size();
    run[p].state = State::Complete;
    ++ended;
    fire(p, c.onComplete, "onComplete");
  }

  // A field tween on game time without options read at start or per leg calls no game code, so
  // stepField runs it whole, start included, in place of advance(); most tweens are such.
  static bool plainField(const Hot& h) {
    return h.kind == Kind::FloatField && !(h.flags & (kCold | kSpeedBased | kIndependent));
  }
  static float outQuad(float t) { return t * (2 - t); }  // the default ease, without the switch
  // One frame of a running plain field tween; true when it completed.
  template <class EaseFn>
  static bool stepRunning(Hot& h, std::int64_t dt, EaseFn ease) {
    h.time += dt;
    if (h.time >= h.duration) {
      field(h) = h.to;
      h.state = State::Complete;
      return true;
    }
    field(h) = mix(h.from, h.to, ease(float(h.time) * h.perUs));
    return false;
  }
  void stepField(Hot& h, std::int64_t dt) {
    if (h.state < State::Running) {
      if (!waitOut(h, dt)) return;
      h.from = field(h);
      if (h.flags & kRelative) h.to += h.from;
      h.flags &= std::uint8_t(~kRelative);  // read at start only; cleared so the quick tag can match
      startClock(h, h.perUs);
    }
    auto ease = [&](float t) { return h.ease == Ease::OutQuad ? outQuad(t) : easeValue(h.ease, t); };
    if (stepRunning(h, dt, ease)) ++ended;
  }

  // Kind, ease, state and flags as one word.
  static std::uint32_t tagOf(const Hot& h) {
    std::uint32_t tag;
    std::memcpy(&tag, reinterpret_cast<const unsigned char*>(&h) + offsetof(Hot, kind), sizeof tag);
    return tag;
  }
  static std::uint32_t tagOf(Kind kind, Ease ease, State state, std::uint8_t flags) {
    const std::uint8_t bytes[4] = {std::uint8_t(kind), std::uint8_t(ease), std::uint8_t(state), flags};
    std::uint32_t tag;
    std::memcpy(&tag, bytes, sizeof tag);
    return tag;
  }

  // Steps the quick records from p on; returns the position of the first that needs more.
  static std::uint32_t stepQuick(Hot* hot, std::uint32_t p, std::uint32_t n, std::uint32_t quick,
                                 const std::uint32_t* standing, std::int64_t dt, std::size_t& ended) {
    for (; p < n; ++p) {
      Hot& h = hot[p];
      if (tagOf(h) != quick || standing[h.targetSlot] != h.targetGen) break;
      if (stepRunning(h, dt, outQuad)) ++ended;
    }
    return p;
  }

  void update() {
    ++busy;
    const std::int64_t gameDt = engine.time().deltaUs();
    const std::int64_t realDt = engine.time().realDeltaUs();
    // With no game time, no record can take the quick step.
    const std::uint32_t quick = gameDt > 0 ? tagOf(Kind::FloatField, Ease::OutQuad, State::Running, 0) : ~0u;
    const auto n = std::uint32_t(run.size());  // tweens made from here on wait for the next frame
    for (std::uint32_t p = 0; p < n; ++p) {
      // Read anew after each call into game code, which may make tweens and objects.
      const std::uint32_t* standing = engine.standing().data();
      p = stepQuick(run.data(), p, n, quick, standing, gameDt, ended);
      if (p == n) break;
      const Hot& h = run[p];
      if (h.state >= State::Complete || (h.flags & kInSequence)) continue;
      if (standing[h.targetSlot] != h.targetGen) {
        markKilled(p);
      } else if (plainField(h)) {
        if (gameDt > 0) stepField(run[p], gameDt);
      } else if (const std::int64_t dt = (h.flags & kIndependent) ? realDt : gameDt; dt > 0) {
        advance(p, dt);
      }
    }
    --busy;
    compact();
  }

  void sweepDeadTargets() {
    sweep = false;
    ++busy;
    // Sequences first, while their steps still show whose target went.
    for (std::uint32_t p = 0; p < run.size(); ++p) {
      if (going(p) && run[p].kind == Kind::Sequence && (!targetAlive(run[p]) || stepTargetGone(p))) {
        killSequence(p, false);
      }
    }
    for (std::uint32_t p = 0; p < run.size(); ++p) {
      if (!targetAlive(run[p])) markKilled(p);
    }
    --busy;
    compact();
  }

  // ---- making -------------------------------------------------------------------------------

  std::uint32_t create(Object* target, Kind kind, Val to, float duration, void* where = nullptr) {
    Hot init;
    init.kind = kind;
    init.to = to.v[0];
    init.perUs = notNegative(duration, "tween duration");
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
    const std::uint32_t p = allocate(init);
    if (wide(kind)) std::memcpy(lanes[slotAt[p]].to, &to.v[1], sizeof lanes[0].to);
    if (foreign) {
      log().error("tween target belongs to another engine; the tween is dropped");
      markKilled(p);
    }
    return p;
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

// The going tween behind a handle: its pool and position in the frame's order.
struct Found {
  Tweens::Impl* pool = nullptr;
  std::uint32_t p = 0;
  explicit operator bool() const { return pool != nullptr; }
  Hot& hot() const { return pool->run[p]; }
};

Found resolve(const TweenHandle& handle) {
  using F = detail::TweenFactory;
  Tweens::Impl* pool = poolFor(F::serialOf(handle));
  if (!pool) return {};
  const std::uint32_t p = pool->find(F::slotOf(handle), F::genOf(handle));
  return p == Tweens::Impl::kNone ? Found{} : Found{pool, p};
}

// The handle of the tween at position p.
template <class H = Tween>
H made(Tweens::Impl& pool, std::uint32_t p) {
  const std::uint32_t s = pool.slotAt[p];
  return detail::TweenFactory::handle<H>(pool.serial, s, pool.slots[s].gen);
}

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
  const auto n = std::uint32_t(p.run.size());
  for (std::uint32_t i = 0; i < n; ++i) {
    if (!p.going(i) || !pick(i)) continue;
    ++p.busy;
    p.kill(i, complete);
    --p.busy;
    ++count;
  }
  p.compact();
  return count;
}
}  // namespace

int Tweens::killById(std::string_view id, bool complete) {
  Impl& p = *impl_;
  return killWhere(p, complete, [&](std::uint32_t i) { return (p.run[i].flags & kCold) && p.coldAt(i).id == id; });
}

void Tweens::killAll(bool complete) {
  Impl& p = *impl_;
  killWhere(p, complete, [&](std::uint32_t i) { return !(complete && (p.run[i].flags & kInSequence)); });
}

std::size_t Tweens::activeCount() const {
  std::size_t n = 0;
  for (std::uint32_t p = 0; p < impl_->run.size(); ++p) n += impl_->going(p) ? 1 : 0;
  return n;
}

Tween Sequence::asTween() const { return detail::TweenFactory::handle<Tween>(serial_, slot_, gen_); }

Tween detail::TweenFactory::generic(Object& target, TweenAccess&& access, TweenValue end, float duration) {
  if (access.index() == 0) throw std::invalid_argument("tween without accessor");
  if (auto* f = std::get_if<TweenAccessor<float>>(&access)) {
    return floats(target, std::move(f->get), std::move(f->set), end.v[0], duration);
  }
  constexpr Kind kinds[] = {Kind::Float, Kind::Float, Kind::Vector2, Kind::Vector3, Kind::Colour, Kind::Custom};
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
  const std::uint32_t p = pool.create(&target, kinds[access.index()], end, duration);
  if (auto* fn = std::get_if<std::function<void(float)>>(&access)) {
    pool.setFloat[pool.slotAt[p]] = std::move(*fn);
  } else {
    pool.access[pool.slotAt[p]] = std::move(access);
  }
  return made(pool, p);
}

Tween detail::TweenFactory::floats(Object& target, std::function<float()>&& get, std::function<void(float)>&& set,
                                   float end, float duration) {
  if (!get || !set) throw std::invalid_argument("tw::to needs both a getter and a setter");
  Tweens::Impl& pool = currentPool();
  const std::uint32_t p = pool.create(&target, Kind::Float, detail::pack(end), duration);
  pool.getFloat[pool.slotAt[p]] = std::move(get);
  pool.setFloat[pool.slotAt[p]] = std::move(set);
  return made(pool, p);
}

// ---- handles --------------------------------------------------------------------------------

bool TweenHandle::active() const { return bool(resolve(*this)); }

bool TweenHandle::isComplete() const {
  Tweens::Impl* pool = poolFor(serial_);
  if (!pool || slot_ >= pool->slots.size()) return false;
  const Tweens::Impl::Slot& slot = pool->slots[slot_];
  if (slot.gen == gen_) return pool->run[slot.at].state == State::Complete;
  return slot.pastGen == gen_ && slot.pastCompleted;
}

void TweenHandle::kill(bool complete) const {
  const Found f = resolve(*this);
  if (!f) return;
  ++f.pool->busy;
  f.pool->kill(f.p, complete);
  --f.pool->busy;
  f.pool->compact();
}

namespace {
// Options that are read at start only apply while the tween has not begun.
bool unstarted(const Hot& h) { return h.state == State::Pending; }

void setFlag(Hot& h, std::uint8_t flag, bool on) {
  h.flags = on ? std::uint8_t(h.flags | flag) : std::uint8_t(h.flags & ~flag);
}

// The cold record of a going tween, marked in use.
Tweens::Impl::Cold& coldOf(const Found& f) {
  f.hot().flags |= kCold;
  return f.pool->coldAt(f.p);
}
}  // namespace

Tween& Tween::delay(float seconds) {
  if (const Found f = resolve(*this); f && unstarted(f.hot())) {
    if (!(seconds >= 0)) seconds = notNegative(seconds, f.pool->where(f.p, "delay"));  // named only when wrong
    f.hot().time = -toUs(seconds);
  }
  return *this;
}

Tween& Tween::ease(Ease ease) {
  if (const Found f = resolve(*this)) {
    f.hot().ease = ease;
    setFlag(f.hot(), kCurve, false);
  }
  return *this;
}

Tween& Tween::ease(AnimationCurve curve) {
  if (const Found f = resolve(*this)) {
    if (curve.empty()) {
      log().error(f.pool->where(f.p, "ease curve has no keys; keeping the ease"));
      return *this;
    }
    coldOf(f).curve = std::move(curve);
    setFlag(f.hot(), kCurve, true);
  }
  return *this;
}

Tween& Tween::loops(int count, LoopType type) {
  if (const Found f = resolve(*this)) {
    if (count == 0 || count < -1) {
      log().error(f.pool->where(f.p, "loops must be -1 (endless) or 1 or more, got " + std::to_string(count)) +
                  "; using 1");
      count = 1;
    }
    coldOf(f).loops = count;
    setFlag(f.hot(), kYoyo, type == LoopType::Yoyo);
  }
  return *this;
}

Tween& Tween::id(std::string id) {
  if (const Found f = resolve(*this)) coldOf(f).id = std::move(id);
  return *this;
}

Tween& Tween::independentOfTimeScale(bool on) {
  if (const Found f = resolve(*this)) setFlag(f.hot(), kIndependent, on);
  return *this;
}

Tween& Tween::speedBased(bool on) {
  if (const Found f = resolve(*this); f && unstarted(f.hot())) setFlag(f.hot(), kSpeedBased, on);
  return *this;
}

Tween& Tween::relative(bool on) {
  if (const Found f = resolve(*this); f && unstarted(f.hot())) setFlag(f.hot(), kRelative, on);
  return *this;
}

Tween& Tween::onStart(std::function<void()> fn) {
  if (const Found f = resolve(*this)) coldOf(f).onStart = std::move(fn);
  return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
  if (const Found f = resolve(*this)) coldOf(f).onComplete = std::move(fn);
  return *this;
}

// ---- sequences ------------------------------------------------------------------------------

namespace {
void addStep(const Found& seq, Step step) {
  auto& steps = seq.pool->coldAt(seq.p).steps;
  if (step.joined && steps.empty()) step.joined = false;  // nothing to join yet
  steps.push_back(std::move(step));
}

void addTween(const Found& seq, const Tween& tween, bool joined, const char* op) {
  using F = detail::TweenFactory;
  const Found child = resolve(tween);
  const char* fault = !child || child.pool != seq.pool    ? "the tween has already ended"
                      : (child.hot().flags & kInSequence) ? "the tween is already in a sequence"
                      : !unstarted(child.hot())           ? "the tween has already started"
                                                          : nullptr;
  if (fault) {
    log().error(std::string("Sequence.") + op + ": " + fault);
    return;
  }
  child.hot().flags |= kInSequence;
  addStep(seq, {.type = Step::Type::Tween, .joined = joined, .slot = F::slotOf(tween), .gen = F::genOf(tween)});
}
}  // namespace

Sequence& Sequence::append(const Tween& tween) {
  if (const Found f = resolve(*this)) addTween(f, tween, false, "append");
  return *this;
}

Sequence& Sequence::join(const Tween& tween) {
  if (const Found f = resolve(*this)) addTween(f, tween, true, "join");
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  if (const Found f = resolve(*this)) {
    const float length = notNegative(seconds, "Sequence.appendInterval: interval");
    addStep(f, {.type = Step::Type::Interval, .length = toUs(length)});
  }
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
  if (const Found f = resolve(*this)) {
    addStep(f, {.type = Step::Type::Callback, .call = std::move(fn)});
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
  const std::uint32_t p = pool.create(&target, kind, to, duration);
  coldOf({&pool, p}).vibrato = vibrato;
  return made(pool, p);
}

Sequence makeSequence(Object* owner) {
  Tweens::Impl& pool = currentPool();
  const std::uint32_t p = pool.create(owner, Kind::Sequence, {}, 0);
  pool.run[p].flags |= kCold;
  return made<Sequence>(pool, p);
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
