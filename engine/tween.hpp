#pragma once
// Tweens: values eased over time, owned by the engine's Tweens subsystem.
//
// Rules
// - A tween is made by a tw:: function and shaped by chained options right after:
//     tw::moveY(t, 2.f, 0.4f).delay(0.1f).ease(Ease::OutBack).onComplete([] { ... });
//   Tween and Sequence are small checked handles; a handle to a tween that has ended reads
//   inactive and every call on it does nothing.
// - Lazy start: the start value is read when the tween starts, which is at its first update
//   after the delay, never at creation. onStart fires then, before the first value is applied.
// - Tweens update in creation order in the Tweens phase, game-time ones by Time's scaled delta,
//   independentOfTimeScale() ones by the real delta. A frame with no time for a tween (time
//   scale 0) leaves it exactly as it was: no start, no value, no callback.
// - A tween made during the Tweens phase (from a callback) first updates in the next frame; one
//   made earlier in the frame updates in this frame's phase.
// - Duration 0 applies the end value at the first update and completes; a later tween on the same
//   property updates after it in the same phase and so starts from that value.
// - delay(s) waits once, before the first loop. loops(n) counts legs: Restart jumps back to the
//   start value at each leg, Yoyo runs every second leg backwards (same ease, reversed time), so an
//   even count ends on the start value. n = -1 loops until killed. Time left over at the end of a
//   delay, leg or sequence step carries into what follows, so nothing drifts.
// - relative(): the end is the start value plus the given offset (rotations: start Euler angles
//   plus the offset). speedBased(): the duration argument is a speed in units (degrees for
//   rotations) per second, and duration = distance / speed when the tween starts. Neither applies
//   to punch or custom tweens.
// - Punch tweens oscillate around the start value: the first swing reaches start + punch, later
//   swings decay linearly to nothing at the end, vibrato is the number of swings over the
//   duration, and elasticity (0..1) scales the swings to the other side of the start. They end
//   exactly on the start value.
// - The target (GameObject or Component) is held as a checked handle. Once it is destroyed, or
//   destroy was requested for it, the tween is killed without completing, waiting tweens too;
//   scene unloads sweep such tweens at the end of the frame. Tweens run while the target is
//   inactive.
// - kill(false) ends a tween where it is and never fires onComplete. kill(true) starts it if it
//   had not started (firing onStart), jumps to its end value (the end of the last leg; an endless
//   tween to its end value) and fires onComplete. Killing, from inside any callback, this tween or
//   any other, is safe.
// - A throwing onStart, onComplete or sequence callback is logged through logCaught and the tween
//   goes on to complete. A throwing getter, setter or custom function would throw every frame, so
//   it is logged once and the tween is killed.
// - Sequences run steps in order: append() starts a step when the previous group is done, join()
//   adds to the previous group, which is done when all of its steps are. A step starts lazily
//   when its group begins, so chained moves on one property start where the previous one ended.
//   Callbacks fire when their group begins. Tweens in a sequence no longer run on their own and
//   use the sequence's clock. When the target of a step still to finish is destroyed, the whole
//   sequence is killed without completing (its callbacks usually belong to the same screen);
//   a step killed by hand is just skipped. tw::sequence(owner) also dies with its owner.
// - isComplete() is true once the tween has completed and stays true until the pool reuses the
//   handle's slot, which it does only after every older free slot.
// - Every tween eases with kDefaultEase unless told otherwise.
// - The pool keeps the per-frame fields of its tweens in one dense array, in creation order,
//   apart from the rarely used ones; once warm, a frame allocates nothing. Floats that are
//   members of their target can use the field form of tw::to, which needs no setter call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/ease.hpp"
#include "engine/engine.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace eng {

class Transform;
class RectTransform;

enum class LoopType : std::uint8_t { Restart, Yoyo };

namespace detail {
// Getter and setter of a generic tween's value.
template <class V>
struct TweenAccessor {
  std::function<V()> get;
  std::function<void(V)> set;
};
using TweenAccess = std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<Vec2>, TweenAccessor<Vec3>,
                                 TweenAccessor<Color>, std::function<void(float)>>;
struct TweenValue {
  float v[4]{};
};
inline TweenValue pack(float f) { return {{f, 0, 0, 0}}; }
inline TweenValue pack(Vec2 p) { return {{p.x, p.y, 0, 0}}; }
inline TweenValue pack(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
inline TweenValue pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
struct TweenFactory;
}  // namespace detail

// Shared by Tween and Sequence: a generation-checked handle into the current engine's pool.
class TweenHandle {
public:
  TweenHandle() = default;
  // Waiting out its delay or running.
  bool active() const;
  bool isComplete() const;
  void kill(bool complete = false) const;
  friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
    return a.serial_ == b.serial_ && a.slot_ == b.slot_ && a.gen_ == b.gen_;
  }

protected:
  friend struct detail::TweenFactory;
  std::uint64_t serial_ = 0;
  std::uint32_t slot_ = 0, gen_ = 0;
};

class Tween : public TweenHandle {
public:
  Tween() = default;
  // Options; the ones read at start (delay, speedBased, relative) do nothing once it has started.
  Tween& delay(float seconds);
  Tween& ease(Ease ease);
  // An authored curve over each leg's time 0..1, giving the progress (0 start, 1 end value).
  Tween& ease(AnimationCurve curve);
  Tween& loops(int count, LoopType type = LoopType::Restart);
  Tween& id(std::string id);
  Tween& independentOfTimeScale(bool on = true);
  Tween& speedBased(bool on = true);
  Tween& relative(bool on = true);
  Tween& onStart(std::function<void()> fn);
  Tween& onComplete(std::function<void()> fn);
};

class Sequence : public TweenHandle {
public:
  Sequence() = default;
  // Only a tween that has not started yet and is in no other sequence can be added.
  Sequence& append(const Tween& tween);
  Sequence& join(const Tween& tween);
  Sequence& appendInterval(float seconds);
  Sequence& appendCallback(std::function<void()> fn);
  Sequence& delay(float seconds);
  Sequence& id(std::string id);
  Sequence& independentOfTimeScale(bool on = true);
  Sequence& onStart(std::function<void()> fn);
  Sequence& onComplete(std::function<void()> fn);

private:
  Tween asTween() const;
};

class Tweens final : public Subsystem {
public:
  explicit Tweens(Engine& engine);
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  void run(Phase phase) override;
  void onSceneUnload() override;

  // Ids are global to the engine; returns how many tweens and sequences were killed.
  int killById(std::string_view id, bool complete = false);
  void killAll(bool complete = false);
  // Tweens and sequences waiting or running, sequence steps included.
  std::size_t activeCount() const;

  struct Impl;

private:
  friend struct detail::TweenFactory;
  friend class TweenHandle;
  std::unique_ptr<Impl> impl_;
};

namespace detail {
struct TweenFactory {
  static Tween generic(Object& target, TweenAccess&& access, TweenValue end, float duration);
  static Tween floats(Object& target, std::function<float()>&& get, std::function<void(float)>&& set, float end,
                      float duration);
  static Tweens::Impl* pool(Tweens& tweens) { return tweens.impl_.get(); }
  template <class Handle>
  static Handle handle(std::uint64_t serial, std::uint32_t slot, std::uint32_t gen) {
    Handle h;
    h.serial_ = serial;
    h.slot_ = slot;
    h.gen_ = gen;
    return h;
  }
  static std::uint64_t serialOf(const TweenHandle& h) { return h.serial_; }
  static std::uint32_t slotOf(const TweenHandle& h) { return h.slot_; }
  static std::uint32_t genOf(const TweenHandle& h) { return h.gen_; }
};
}  // namespace detail

namespace tw {

// Transform positions: world, and local.
Tween move(Transform& target, Vec3 to, float duration);
Tween moveX(Transform& target, float to, float duration);
Tween moveY(Transform& target, float to, float duration);
Tween localMove(Transform& target, Vec3 to, float duration);
Tween localMoveX(Transform& target, float to, float duration);
// Rotations to Euler angles (degrees), interpolated along the shortest arc.
Tween rotate(Transform& target, Vec3 euler, float duration);
Tween localRotate(Transform& target, Vec3 euler, float duration);
// Local scale.
Tween scale(Transform& target, float uniform, float duration);
Tween scaleX(Transform& target, float to, float duration);
Tween scaleTo(Transform& target, Vec3 to, float duration);
// Oscillations that end on the start value (local scale, local rotation).
Tween punchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween punchRotation(Transform& target, Vec3 punchEuler, float duration, int vibrato = 10, float elasticity = 1.f);
// UI rectangles.
Tween anchorPos(RectTransform& target, Vec2 to, float duration);
Tween anchorPosX(RectTransform& target, float to, float duration);
Tween anchorPosY(RectTransform& target, float to, float duration);
Tween size(RectTransform& target, Vec2 to, float duration);

// Any float, Vec2, Vec3 or Color reached through a getter and a setter; the tween lives while
// `target` does.
template <class V>
Tween to(Object& target, std::function<std::type_identity_t<V>()> get, std::function<void(std::type_identity_t<V>)> set,
         V end, float duration) {
  static_assert(std::is_same_v<V, float> || std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> ||
                    std::is_same_v<V, Color>,
                "tw::to tweens float, Vec2, Vec3 or Color");
  if constexpr (std::is_same_v<V, float>) {
    return detail::TweenFactory::floats(target, std::move(get), std::move(set), end, duration);
  } else {
    return detail::TweenFactory::generic(
        target, detail::TweenAccess(detail::TweenAccessor<V>{std::move(get), std::move(set)}), detail::pack(end),
        duration);
  }
}

// The fast path for a float that is a member of `target` (or owned by it): no getter or setter
// call, just the field, written only while `target` lives.
Tween to(Object& target, float& field, float end, float duration);

// Calls fn with the eased progress (0..1) every update; for typewriters and the like.
Tween custom(Object& target, float duration, std::function<void(float eased01)> fn);

// Steps run one group after another; with an owner, the sequence is killed when it goes.
Sequence sequence();
Sequence sequence(Object& owner);

int killById(std::string_view id, bool complete = false);

}  // namespace tw

}  // namespace eng
