/*
 * Derives world placement from local values by walking the parent links, and UI rectangles from
 * anchors, pivots and sizes over the same hierarchy. No world value is cached, so a change to a
 * parent shows in its descendants at the next read, and the world setters convert into the
 * parent's space as it stands at the call. A transform's parent_ and its place in that parent's
 * children_ must always agree; setParent changes both together.
 */
#include "engine/transform.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/rect_of.hpp"

namespace eng {

RectTransform& rectOf(GameObject& object) {
  auto* rect = castTo<RectTransform>(&object.transform());
  if (!rect) throw std::logic_error("\"" + object.name + "\" is not a UI object");
  return *rect;
}

Vec3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 p) { localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p; }

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quat q) {
  // Solves parent * local = q for local, hence the inverse on the left.
  localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
}

Vec3 Transform::lossyScale() const {
  return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  // One walk down from the root, each level's position, rotation and scale from its parent's,
  // by the same sums as position(), rotation() and lossyScale(); asking each of those in turn
  // at every level walks the chain once per level.
  constexpr int kChain = 64;
  const Transform* chain[kChain];
  int n = 0;
  for (const Transform* t = this; t; t = t->parent_) {
    // 64 levels fit in the array; a deeper chain falls back to the separate getters, which climb
    // the parents themselves.
    if (n == kChain) return position() + rotation() * scale(lossyScale(), local);  // deeper than any scene here
    chain[n++] = t;
  }
  const Transform* root = chain[n - 1];
  Vec3 p = root->localPosition_, s = root->localScale_;
  Quat r = root->localRotation_;
  // Starts at n - 2 because the root has already seeded p, r and s. The position comes first in
  // each step, as it needs the parent's r and s: under an unrotated parent at x = 10 with scale 2,
  // a local x of 3 lands at 16.
  for (int i = n - 2; i >= 0; --i) {
    const Transform* t = chain[i];
    p = p + r * scale(s, t->localPosition_);
    r = (r * t->localRotation_).normalized();
    s = scale(s, t->localScale_);
  }
  return p + r * scale(s, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec3 s = lossyScale();
  // Undoes transformPoint in reverse order: the move, then the rotation, then the scale.
  Vec3 v = rotation().inverse() * (world - position());
  // An axis scaled to nearly zero has no inverse; it yields 0 instead of an infinity or NaN.
  auto div = [](float a, float b) { return std::abs(b) > 1e-8f ? a / b : 0.f; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::translate(Vec3 delta, Space space) {
  if (space == Space::Self) {
    // The delta is turned by the rotation but not scaled, so its length stays in world units.
    setPosition(position() + rotation() * delta);
  } else {
    setPosition(position() + delta);
  }
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  Quat r = Quat::axisAngle(axis, degrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes, which needs no parent; the world
    // case multiplies on the left of the world rotation.
    localRotation_ = (localRotation_ * r).normalized();
  } else {
    setRotation(r * rotation());
  }
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 dir = worldPoint - position();
  // A point at the transform's own position gives no direction, so the rotation is kept.
  if (dir.length() < 1e-6f) return;
  setRotation(Quat::lookRotation(dir, worldUp));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Runs before anything changes, so a throw leaves the hierarchy intact. It starts at newParent
  // itself, which also rejects parenting to oneself; a cycle would make the loops that climb
  // parent_ endless.
  for (Transform* p = newParent; p; p = p->parent_) {
    if (p == this) throw std::invalid_argument("setParent: a transform cannot become its own descendant");
  }
  // Read before relinking, since all three are computed through the old parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's axis is
    // nearly zero, the world value is stored as the local one.
    auto div = [](float a, float b) { return std::abs(b) > 1e-8f ? a / b : a; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  Engine::onReparented(gameObject());
}

Transform& Transform::child(int index) const {
  if (index < 0 || index >= int(children_.size())) {
    throw std::out_of_range("child index " + std::to_string(index) + " out of range (" +
                            std::to_string(children_.size()) + " children) on \"" + gameObject().name + "\"");
  }
  return *children_[std::size_t(index)];
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

int Transform::siblingIndex() const {
  // A transform without a parent reports 0, and setSiblingIndex does nothing for it.
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  std::erase(s, this);
  // Clamped after the removal, so the list is one shorter: with 4 children, index 4 becomes 3, the
  // end. setAsLastSibling passes the full count and relies on this.
  index = std::clamp(index, 0, int(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::setAsLastSibling() {
  if (parent_) setSiblingIndex(int(parent_->children_.size()));
}

RectTransform* RectTransform::parentRect() const { return castTo<RectTransform>(parent()); }

Rect RectTransform::rect() const {
  Vec2 parentSize{0, 0};
  if (auto* p = parentRect()) parentSize = p->size();
  // With a parent 400 wide, anchors at 0.25 and 0.75 and a sizeDelta of -20, the width is 180.
  // Without a parent rectangle, sizeDelta alone is the size.
  float w = parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

Rect RectTransform::rootRect() const {
  Rect r = rect();
  auto* p = parentRect();
  // The topmost rectangle defines the origin, so its own pivot, anchors and anchored position play
  // no part.
  if (!p) return {0, 0, r.width, r.height};
  Rect pr = p->rootRect();
  // Anchor reference point: the pivot-weighted point between the anchors.
  float ax = pr.x + pr.width * lerp(anchorMin.x, anchorMax.x, pivot.x);
  float ay = pr.y + pr.height * lerp(anchorMin.y, anchorMax.y, pivot.y);
  float px = ax + anchoredPosition.x;
  float py = ay + anchoredPosition.y;
  // r.x is already minus the pivot's share of the width, which leads from the pivot to the left
  // edge: an anchor point at 200, offset 30 and a centred width of 100 give 180.
  return {px + r.x, py + r.y, r.width, r.height};
}

void RectTransform::setSizeWithCurrentAnchors(Vec2 s) {
  Vec2 parentSize{0, 0};
  if (auto* p = parentRect()) parentSize = p->size();
  // Inverts the sum in rect(): a width of 180 over half of a 400 wide parent stores -20. With
  // anchors apart, the size follows later changes of the parent's size.
  sizeDelta = {s.x - parentSize.x * (anchorMax.x - anchorMin.x), s.y - parentSize.y * (anchorMax.y - anchorMin.y)};
}

}  // namespace eng
