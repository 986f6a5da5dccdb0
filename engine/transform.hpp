#pragma once
// Position, rotation and scale in a parent hierarchy; the hierarchy itself lives here.
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace eng {

enum class Space { Self, World };

class Transform : public Component {
public:
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 e) { localRotation_ = Quat::euler(e); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 right() const { return rotation() * Vec3::right(); }

  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::up());
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  Transform& child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform& root();
  bool isChildOf(const Transform& ancestor) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling() { setSiblingIndex(0); }

private:
  friend class Engine;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

// Layout of UI objects: anchors are fractions of the parent rectangle, the anchored position is
// the pivot's offset from the anchor reference point, and the size delta is what the rectangle
// adds to the anchors' span. y grows upwards, as in the world.
class RectTransform final : public Transform {
public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // The rectangle in the parent's space: size resolved against the parent chain.
  Rect rect() const;
  Vec2 size() const { Rect r = rect(); return {r.width, r.height}; }
  // Rectangle in the canvas root's space (origin at the root's lower-left corner).
  Rect rootRect() const;
  RectTransform* parentRect() const;
  void setSizeWithCurrentAnchors(Vec2 size);
};

}  // namespace eng
