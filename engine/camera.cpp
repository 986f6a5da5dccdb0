/*
 * Projects points between world and screen and, in the PreDraw phase, moves the cameras.
 * Components enter the lists in Cameras when enabled, leave them when disabled, and keep registry_
 * as the way back. Cameras::run works in a fixed order: virtual cameras take their poses, each
 * brain then copies or blends towards the winning one, and listeners are told last, so each stage
 * reads finished results of the one before.
 */
#include "engine/camera.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Drops dead references along with the item and keeps the order of the rest, which cameras_ relies
// on.
template <class T>
void eraseRef(std::vector<Ref<T>>& list, const T* item) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r.alive() || r.get() == item; });
}
}  // namespace

// Input outside 0..1 is clamped. The slope is zero at both ends: 0.25 gives 0.0625 * 2.5 = 0.156.
float easeInOut(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// ---- Camera -------------------------------------------------------------------------------

Camera* Camera::main() {
  if (!hasCurrent()) return nullptr;
  const Cameras* cams = current().findSubsystem<Cameras>();
  return cams ? cams->mainCamera() : nullptr;
}

// The clamp keeps the half angle strictly between 0 and 90 degrees, so the tangent stays positive
// and finite. A 90 degree view gives 1.
float Camera::focal() const {
  float fov = std::clamp(fieldOfView, 1e-3f, 179.9f);
  return 1.f / std::tan(fov * kDeg2Rad * 0.5f);
}

std::optional<Vec3> Camera::worldToScreen(Vec3 world, int screenW, int screenH) const {
  if (screenW <= 0 || screenH <= 0) return std::nullopt;
  const Transform& t = transform();
  Vec3 v = t.rotation().inverse() * (world - t.position());
  // The small floor protects the divisions by v.z even when nearClipPlane is zero or negative.
  if (v.z < std::max(nearClipPlane, 1e-5f)) return std::nullopt;
  const float f = focal(), aspect = float(screenW) / float(screenH);
  // With a 90 degree view on 200 x 100 pixels, view point (2, 0, 2) gives nx = 2 / (2 * 2) = 0.5
  // and ny = 0, so pixel (150, 50). Points beyond the picture's edges are returned as well.
  float nx = v.x * f / (aspect * v.z);
  float ny = v.y * f / v.z;
  return Vec3{(nx + 1) * 0.5f * float(screenW), (ny + 1) * 0.5f * float(screenH), v.z};
}

Ray Camera::screenToRay(float x, float y, int screenW, int screenH) const {
  // Depth 1 is arbitrary: each positive depth at this pixel lies on the same line from the camera.
  Vec3 p = screenToWorld({x, y, 1}, screenW, screenH);
  Vec3 origin = transform().position();
  return {origin, (p - origin).normalized()};
}

Vec3 Camera::screenToWorld(Vec3 screen, int screenW, int screenH) const {
  const Transform& t = transform();
  // Sizes below 1 count as 1, so an empty window does not divide by zero.
  const float w = float(std::max(1, screenW)), h = float(std::max(1, screenH));
  const float f = focal(), aspect = w / h;
  float nx = 2 * screen.x / w - 1, ny = 2 * screen.y / h - 1;
  Vec3 view{nx * aspect / f * screen.z, ny / f * screen.z, screen.z};
  return t.position() + t.rotation() * view;
}

float Camera::pixelsPerUnit(float depth, int screenH) const {
  // Written as a negation so that NaN is turned away together with zero and negative depths.
  if (!(depth > 0)) return 0;
  return focal() * float(screenH) / (2 * depth);
}

void Camera::onEnable() {
  registry_ = &current().subsystem<Cameras>();
  auto& list = registry_->cameras_;
  // Inserts before the first live camera created later: with 1 and 5 listed, 3 goes between them.
  // A camera that is disabled and enabled again thus regains its place, and mainCamera's fallback
  // does not depend on enabling order.
  auto at = std::find_if(list.begin(), list.end(), [&](const Ref<Camera>& r) {
    return r.alive() && r.get()->creationOrder() > creationOrder();
  });
  list.insert(at, Ref<Camera>(*this));
}

void Camera::onDisable() {
  if (registry_) eraseRef(registry_->cameras_, this);
  registry_ = nullptr;
}

// ---- VirtualCamera ------------------------------------------------------------------------

void VirtualCamera::activate() {
  // Without a registry, as when disabled, the serial comes from the current engine's rig.
  Cameras& cams = registry_ ? *registry_ : current().subsystem<Cameras>();
  // Incremented before use, so 0 means never activated and no two activations in one rig share a
  // serial.
  activation_ = ++cams.activations_;
}

void VirtualCamera::updatePose() {
  Transform& t = transform();
  // Position goes first because the look direction below is measured from the new place.
  if (Transform* f = follow.get()) t.setPosition(f->position() + followOffset);
  if (Transform* l = lookAt.get()) {
    Vec3 d = l->position() - t.position();
    // Too short an offset has no usable direction, so the rotation stays.
    if (d.length() > 1e-6f) t.setRotation(Quat::lookRotation(d));
  }
}

void VirtualCamera::onEnable() {
  registry_ = &current().subsystem<Cameras>();
  registry_->virtuals_.emplace_back(*this);
  activate();
}

void VirtualCamera::onDisable() {
  if (registry_) eraseRef(registry_->virtuals_, this);
  registry_ = nullptr;
}

// ---- CameraBrain --------------------------------------------------------------------------

float CameraBrain::blendProgress() const {
  if (!blending_ || blendTime_ <= 0) return blending_ ? 0.f : 1.f;
  return std::min(1.f, elapsed_ / blendTime_);
}

void CameraBrain::step(float dt) {
  Transform& me = transform();
  VirtualCamera* best = registry_ ? registry_->liveVirtualCamera() : nullptr;
  if (best != live_.get()) {
    if (!best) {
      // Nothing to follow: the camera holds where it is.
      live_.reset();
      // hadLive_ stays set, so the next virtual camera is blended to from this held pose instead
      // of being cut to.
      from_.reset();
      blending_ = false;
      return;
    }
    if (!hadLive_ || defaultBlendTime <= 0) {
      blending_ = false;
      from_.reset();
    } else {
      // Interrupting a blend starts the next one from wherever the camera is now.
      if (blending_ || !live_.alive()) {
        from_.reset();
      } else {
        // Must happen before live_ is replaced below. Keeping the reference lets the start of the
        // blend follow the old camera if it still moves.
        from_ = live_;
      }
      fromPos_ = me.position();
      fromRot_ = me.rotation();
      blending_ = true;
      elapsed_ = 0;
      blendTime_ = defaultBlendTime;
    }
    live_.reset(best);
    hadLive_ = true;
  }
  VirtualCamera* live = live_.get();
  if (!live) return;
  const Vec3 toPos = live->transform().position();
  const Quat toRot = live->transform().rotation();
  if (blending_) {
    // A zero dt holds the blend and a negative one cannot run it backwards.
    elapsed_ += std::max(0.f, dt);
    if (VirtualCamera* from = from_.get()) {
      // Refreshed on each step, so if the old camera is destroyed midway the blend goes on from
      // its last pose without a jump.
      fromPos_ = from->transform().position();
      fromRot_ = from->transform().rotation();
    }
    // The step that reaches blendTime_ falls through and lands exactly on the target. Passing this
    // test also means blendTime_ is above zero.
    if (elapsed_ < blendTime_) {
      float e = easeInOut(elapsed_ / blendTime_);
      me.setPosition(keepClear(lerp(fromPos_, toPos, e), fromPos_, toPos));
      me.setRotation(slerp(fromRot_, toRot, e));
      return;
    }
    blending_ = false;
    from_.reset();
  }
  me.setPosition(toPos);
  me.setRotation(toRot);
}

Vec3 CameraBrain::keepClear(Vec3 at, Vec3 from, Vec3 to) const {
  // Spheres may overlap: a few rounds settle a point pushed from one into another.
  for (int round = 0; round < 4; ++round) {
    // A round that moves nothing ends the search; the limit of four bounds the work when
    // overlapping spheres keep pushing the point back and forth.
    bool moved = false;
    for (const Clearance& c : clearances) {
      const Transform* target = c.target.get();
      if (!target || c.radius <= 0) continue;
      const Vec3 centre = target->position() + c.offset;
      // A sphere around either end would push that end away and make the camera jump as the blend
      // starts or finishes.
      if ((from - centre).length() < c.radius || (to - centre).length() < c.radius) continue;
      Vec3 out = at - centre;
      const float distance = out.length();
      if (distance >= c.radius) continue;
      // Straight through the centre: over the top.
      out = distance > 1e-4f ? out * (1.f / distance) : Vec3::up();
      // Keeps the direction from the centre and changes only the distance: a point 0.5 from the
      // centre of a radius 2 sphere moves out to 2.
      at = centre + out * c.radius;
      moved = true;
    }
    if (!moved) break;
  }
  return at;
}

void CameraBrain::onEnable() {
  registry_ = &current().subsystem<Cameras>();
  registry_->brains_.emplace_back(*this);
}

void CameraBrain::onDisable() {
  if (registry_) eraseRef(registry_->brains_, this);
  registry_ = nullptr;
}

// ---- the rig ------------------------------------------------------------------------------

VirtualCamera* Cameras::liveVirtualCamera() const {
  VirtualCamera* best = nullptr;
  for (const auto& r : virtuals_) {
    VirtualCamera* v = r.get();
    if (!v || !v->isActiveAndEnabled()) continue;
    // Among priority 10 serial 3, priority 10 serial 7 and priority 5 serial 9, the second wins.
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activationSerial() > best->activationSerial())) {
      best = v;
    }
  }
  return best;
}

Camera* Cameras::mainCamera() const {
  Camera* first = nullptr;
  for (const auto& r : cameras_) {
    Camera* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void Cameras::run(Phase phase) {
  if (phase != Phase::PreDraw) return;
  // Targets have moved in the per-frame and late steps; place the virtual cameras, then blend.
  for (const auto& r : virtuals_) {
    VirtualCamera* v = r.get();
    if (v && v->isActiveAndEnabled()) v->updatePose();
  }
  const Time& time = engine_.time();
  for (std::size_t i = 0; i < brains_.size(); ++i) {
    CameraBrain* b = brains_[i].get();
    if (b && b->isActiveAndEnabled()) b->step(b->ignoreTimeScale ? time.unscaledDelta() : time.delta());
  }
  // Indexed with size() read again each time: a callback that enables another listener appends to
  // this vector, which would invalidate iterators.
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    CameraPlacedListener* l = listeners_[i].get();
    if (l && l->isActiveAndEnabled()) l->onCamerasPlaced();
  }
}

// A derived class that overrides onEnable or onDisable has to call this version too, or its
// registration is not kept up.
void CameraPlacedListener::onEnable() {
  registry_ = &current().subsystem<Cameras>();
  registry_->listeners_.emplace_back(*this);
}

void CameraPlacedListener::onDisable() {
  if (registry_) eraseRef(registry_->listeners_, this);
  registry_ = nullptr;
}

// ---- render settings ----------------------------------------------------------------------

float RenderSettings::fogAmount(float depth) const {
  if (!fogEnabled) return 0;
  // An empty or reversed range becomes a hard edge at fogStart, which also avoids dividing by
  // zero.
  if (fogEnd <= fogStart) return depth >= fogStart ? 1.f : 0.f;
  // From 10 to 30, depth 15 gives 5 / 20 = 0.25.
  return std::clamp((depth - fogStart) / (fogEnd - fogStart), 0.f, 1.f);
}

void RenderSettings::onSceneUnload() {
  // A temporary instance supplies the defaults, so they are stated only in the class. Fields are
  // copied one by one: a new setting must be added here or it survives the unload.
  const RenderSettings fresh(current());
  skybox = fresh.skybox;
  fogEnabled = fresh.fogEnabled;
  fogColor = fresh.fogColor;
  fogStart = fresh.fogStart;
  fogEnd = fresh.fogEnd;
}

RenderSettings& renderSettings() { return current().subsystem<RenderSettings>(); }

}  // namespace eng
