/*
 * Measures a sprite in world units and keeps the Renderer's lists in step with which drawables are
 * enabled.
 */
#include "engine/render/drawables.hpp"

#include <cmath>

#include "engine/render/renderer.hpp"
#include "engine/transform.hpp"

namespace eng {

Vec2 SpriteRenderer::size() const {
  // 64 pixels at 32 per unit and a scale x of -2 measure 4 units.
  if (!sprite || sprite->pixelsPerUnit <= 0) return {};
  Vec3 s = transform().lossyScale();
  return {float(sprite->width()) / sprite->pixelsPerUnit * std::abs(s.x),
          float(sprite->height()) / sprite->pixelsPerUnit * std::abs(s.y)};
}

void SpriteRenderer::onEnable() { renderer().add(*this); }
void SpriteRenderer::onDisable() {
  // The engine or its Renderer may be gone by now; then there is no list to leave.
  if (auto* r = hasCurrent() ? current().findSubsystem<Renderer>() : nullptr) r->remove(*this);
}

void MeshQuad::onEnable() { renderer().add(*this); }
void MeshQuad::onDisable() {
  if (auto* r = hasCurrent() ? current().findSubsystem<Renderer>() : nullptr) r->remove(*this);
}

void BoxShape::onEnable() { renderer().add(*this); }
void BoxShape::onDisable() {
  if (auto* r = hasCurrent() ? current().findSubsystem<Renderer>() : nullptr) r->remove(*this);
}

}  // namespace eng
