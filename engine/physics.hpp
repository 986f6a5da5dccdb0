#pragma once
// Trigger-only physics: box and sphere colliders that raise onTriggerEnter when they start to
// overlap. Objects move by their transforms; there are no rigid bodies, stay or exit events.
#include <cstdint>
#include <vector>

#include "engine/engine.hpp"

namespace eng {

class Physics;

class Collider : public Component {
public:
  bool isTrigger = false;
  // Offset from the object's origin in its own space (scaled and rotated with it).
  Vec3 center{};

  // World-space, axis-aligned box around the shape: the centre follows the transform, the
  // extents its lossy scale only (rotation does not tilt the box).
  virtual Bounds bounds() const = 0;

  void onEnable() final;
  void onDisable() final;

protected:
  Collider() = default;
  Vec3 worldCenter() const;

private:
  friend class Physics;
  Physics* physics_ = nullptr;
};

class BoxCollider final : public Collider {
public:
  Vec3 size{1, 1, 1};
  Bounds bounds() const override;
};

class SphereCollider final : public Collider {
public:
  float radius = 0.5f;
  Bounds bounds() const override;
  // Centre in the world and radius scaled by the largest axis of the lossy scale.
  Vec3 worldSphereCenter() const { return worldCenter(); }
  float worldRadius() const;
};

// Shape tests: spheres against boxes and spheres exactly, boxes against boxes by their bounds.
// Touching counts as overlapping.
bool sphereOverlapsSphere(Vec3 a, float ra, Vec3 b, float rb);
bool sphereOverlapsBox(Vec3 c, float r, const Bounds& box);
bool overlaps(const Collider& a, const Collider& b);

class Physics final : public Subsystem {
public:
  explicit Physics(Engine&) {}
  void run(Phase phase) override;

  // Colliders taking part now (enabled, in an active object).
  std::size_t colliderCount() const;
  // Pairs found overlapping in the last pass.
  std::size_t overlapCount() const { return prev_.size(); }

private:
  friend class Collider;
  struct Entry {
    Ref<Collider> ref;
    std::uint32_t id = 0;
  };
  struct Candidate {
    float minZ, maxZ;
    Bounds bounds;
    std::uint32_t entry;
  };
  struct Enter {
    std::uint64_t orderA, orderB;
    std::uint32_t a, b;  // entry indices, a created first
  };

  void add(Collider& c);
  void remove(Collider& c);
  void step();
  static bool usable(const Ref<Collider>& ref);
  static void deliver(GameObject& receiver, Collider& other);

  std::vector<Entry> entries_;  // removal leaves an empty ref until the next pass
  bool dirty_ = false;
  std::uint32_t nextId_ = 1;
  // Reused between passes so a pass allocates nothing once warm.
  std::vector<Candidate> candidates_;
  std::vector<std::uint64_t> prev_, now_;
  std::vector<Enter> enters_;
};

}  // namespace eng
