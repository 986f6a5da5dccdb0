/*
 * Finds overlapping collider pairs in the trigger phase and raises onTriggerEnter for those that
 * did not overlap in the pass before. Colliders join and leave through their enable hooks. A step
 * gathers bounds, sweeps them along z, looks each pair up in the sorted keys of the last pass, and
 * calls handlers only once the sweep is finished, so they cannot disturb it. Each registration
 * gets a new id, so a collider switched off and on again enters afresh.
 */
#include "engine/physics.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
Vec3 absVec(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
// The smaller id goes in the high half, so both orders give one key: (7, 3) and (3, 7) become 3 <<
// 32 | 7.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (std::uint64_t(a) << 32) | b;
}
}  // namespace

// ---- colliders ----------------------------------------------------------------------------

Vec3 Collider::worldCenter() const { return transform().transformPoint(center); }

void Collider::onEnable() { current().subsystem<Physics>().add(*this); }

void Collider::onDisable() {
  if (physics_) physics_->remove(*this);
}

// A mirrored object has a negative scale; without absVec the box would get negative extents.
Bounds BoxCollider::bounds() const { return {worldCenter(), absVec(scale(transform().lossyScale(), size))}; }

float SphereCollider::worldRadius() const {
  Vec3 s = absVec(transform().lossyScale());
  return std::abs(radius) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::bounds() const {
  float r = worldRadius();
  return {worldCenter(), Vec3{r, r, r} * 2.f};
}

bool sphereOverlapsSphere(Vec3 a, float ra, Vec3 b, float rb) {
  Vec3 d = a - b;
  float r = ra + rb;
  return dot(d, d) <= r * r;
}

bool sphereOverlapsBox(Vec3 c, float r, const Bounds& box) {
  Vec3 lo = box.min(), hi = box.max();
  // The point of the box closest to the centre. A centre inside the box is its own nearest point,
  // so the distance is 0 and the two overlap.
  Vec3 nearest{std::clamp(c.x, lo.x, hi.x), std::clamp(c.y, lo.y, hi.y), std::clamp(c.z, lo.z, hi.z)};
  Vec3 d = c - nearest;
  return dot(d, d) <= r * r;
}

bool overlaps(const Collider& a, const Collider& b) {
  auto* sa = dynamic_cast<const SphereCollider*>(&a);
  auto* sb = dynamic_cast<const SphereCollider*>(&b);
  if (sa && sb) return sphereOverlapsSphere(sa->worldSphereCenter(), sa->worldRadius(), sb->worldSphereCenter(), sb->worldRadius());
  if (sa) return sphereOverlapsBox(sa->worldSphereCenter(), sa->worldRadius(), b.bounds());
  if (sb) return sphereOverlapsBox(sb->worldSphereCenter(), sb->worldRadius(), a.bounds());
  return a.bounds().intersects(b.bounds());
}

// ---- the pass -----------------------------------------------------------------------------

void Physics::add(Collider& c) {
  // Keeps a collider to one filled entry at a time, even if it is added twice.
  if (c.physics_ == this) remove(c);
  c.physics_ = this;
  entries_.push_back({Ref<Collider>(c), nextId_++});
}

void Physics::remove(Collider& c) {
  for (auto& e : entries_) {
    if (e.ref.get() == &c) {
      // Emptied, not erased: a handler may disable a collider while step() is still going through
      // enters_, which holds indices into entries_.
      e.ref.reset();
      dirty_ = true;
    }
  }
  c.physics_ = nullptr;
}

std::size_t Physics::colliderCount() const {
  return std::size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return usable(e.ref); }));
}

bool Physics::usable(const Ref<Collider>& ref) {
  Collider* c = ref.get();
  return c && c->isActiveAndEnabled();
}

void Physics::run(Phase phase) {
  if (phase == Phase::Triggers) step();
}

void Physics::step() {
  if (dirty_) {
    // The only place entries shrink, and it has to come before candidates take their indices.
    std::erase_if(entries_, [](const Entry& e) { return !e.ref.alive(); });
    dirty_ = false;
  }
  candidates_.clear();
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    if (!usable(entries_[i].ref)) continue;
    Bounds b = entries_[i].ref.get()->bounds();
    candidates_.push_back({b.min().z, b.max().z, b, i});
  }
  // Sweep along z, the catwalk axis: only boxes whose z spans meet can overlap.
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& a, const Candidate& b) { return a.minZ < b.minZ; });
  now_.clear();
  enters_.clear();
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    const Candidate& ci = candidates_[i];
    Collider& a = *entries_[ci.entry].ref.get();
    // Sorted by minZ, so the first box that starts past ci.maxZ ends the search. For spans [0, 2],
    // [1, 3] and [2.5, 4], the first is tested against the second only, the second against the
    // third.
    for (std::size_t j = i + 1; j < candidates_.size() && candidates_[j].minZ <= ci.maxZ; ++j) {
      const Candidate& cj = candidates_[j];
      Collider& b = *entries_[cj.entry].ref.get();
      if (!a.isTrigger && !b.isTrigger) continue;
      if (&a.gameObject() == &b.gameObject()) continue;
      if (!ci.bounds.intersects(cj.bounds) || !overlaps(a, b)) continue;
      std::uint64_t key = pairKey(entries_[ci.entry].id, entries_[cj.entry].id);
      // Recorded before the lookup in prev_, because a pair that goes on overlapping must be in
      // this pass's set too, or it would enter again in the next one.
      now_.push_back(key);
      if (std::binary_search(prev_.begin(), prev_.end(), key)) continue;
      if (a.creationOrder() < b.creationOrder()) {
        enters_.push_back({a.creationOrder(), b.creationOrder(), ci.entry, cj.entry});
      } else {
        enters_.push_back({b.creationOrder(), a.creationOrder(), cj.entry, ci.entry});
      }
    }
  }
  std::sort(now_.begin(), now_.end());
  // Sorted first, since the next pass searches prev_ by bisection. The swap comes before delivery
  // and hands the old buffer back for reuse.
  prev_.swap(now_);
  // Deliver in creation order, independent of where things stand on the axis.
  std::sort(enters_.begin(), enters_.end(), [](const Enter& x, const Enter& y) {
    return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
  });
  // Handlers may add colliders (entries_ grows) or disable them (refs stay, usable() says no).
  for (const Enter& e : enters_) {
    // Copies, because a handler that adds a collider can reallocate entries_, and one that
    // disables a collider empties its entry.
    Ref<Collider> ra = entries_[e.a].ref, rb = entries_[e.b].ref;
    // A collider destroyed or switched off by an earlier handler takes part in nothing more.
    if (!usable(ra) || !usable(rb)) continue;
    deliver(ra.get()->gameObject(), *rb.get());
    // The first collider need only be alive here: if its own handler switched it off, the second
    // object still hears of the contact.
    if (usable(rb) && ra.alive()) deliver(rb.get()->gameObject(), *ra.get());
  }
}

void Physics::deliver(GameObject& receiver, Collider& other) {
  // Index and size are read anew each turn, as a handler may change the component list.
  for (std::size_t i = 0; i < receiver.components().size(); ++i) {
    if (receiver.dying()) return;
    Component* c = receiver.components()[i];
    if (!c->isActiveAndEnabled()) continue;
    try {
      c->onTriggerEnter(other);
    } catch (...) {
      // Logged and swallowed, so one throwing handler does not keep the event from the remaining
      // components or pairs.
      logCaught("onTriggerEnter of " + c->toString(), std::current_exception());
    }
  }
}

}  // namespace eng
