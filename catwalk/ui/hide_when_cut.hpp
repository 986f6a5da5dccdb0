#pragma once
// Hides a world-space row over a character (a world canvas, or a group of sprites) for the frames
// the camera would show it cut by the screen's edge or under the coin counter. Decided once the
// cameras have moved, so a moving close-up never shows a frame of it cut.
#include <optional>
#include <vector>

#include "engine/camera.hpp"
#include "engine/render/drawables.hpp"
#include "engine/ui/canvas.hpp"

class HideWhenCut : public eng::CameraPlacedListener {
public:
  float margin = 2;  // screen pixels the row keeps from each edge

  void onCamerasPlaced() override;
  void onDisable() override;

  // The screen pixels (lower-left origin) the whole row covers as the main camera sees it now,
  // faded parts included; empty when there is no camera or the row is behind it.
  std::optional<eng::Rect> screenRect() const;
  bool hidden() const { return hidden_; }

private:
  void show(bool shown);
  bool hidden_ = false;
};
