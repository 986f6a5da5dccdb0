#pragma once
// Perspective cameras, the virtual-camera rig that drives the main one, and scene render settings.
// Left-handed, y up: a camera looks along its own +z, with +x to the right of the picture.
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace eng {

class Cameras;

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.192f, 0.302f, 0.475f, 1};

  // The first active camera tagged "MainCamera", else the first active camera, in creation order;
  // nullptr when there is none (or no engine).
  static Camera* main();

  // Pixel x and y (origin at the lower-left corner) and the depth along the view axis in world
  // units. Empty for points nearer than the near plane (behind the camera included); points past
  // the far plane are returned, the caller culls them by depth.
  std::optional<Vec3> worldToScreen(Vec3 world, int screenW, int screenH) const;
  // Ray from the camera's position through a pixel (origin lower-left).
  Ray screenToRay(float x, float y, int screenW, int screenH) const;
  // The world point at a pixel and a depth along the view axis: the inverse of worldToScreen.
  Vec3 screenToWorld(Vec3 screen, int screenW, int screenH) const;
  // On-screen pixels per world unit for something facing the camera at this depth.
  float pixelsPerUnit(float depth, int screenH) const;

  void onEnable() override;
  void onDisable() override;

private:
  float focal() const;  // 1 / tan(fov / 2)
  Cameras* registry_ = nullptr;
};

// A pose the brain can put the main camera in. Each pre-draw step it places its own transform:
// at follow's world position plus followOffset (a world-space offset, so turning the target does
// not swing the camera), turned to face lookAt. Without follow it stays where its transform is;
// without lookAt it keeps its transform's rotation.
class VirtualCamera final : public Component {
public:
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  Vec3 followOffset{};
  int priority = 10;

  // Makes this the most recently activated camera: it wins ties of priority. Enabling it does too.
  void activate();
  std::uint64_t activationSerial() const { return activation_; }
  // Places the transform from the targets (done by the rig before the brains run).
  void updatePose();

  void onEnable() override;
  void onDisable() override;

private:
  std::uint64_t activation_ = 0;
  Cameras* registry_ = nullptr;
};

// On the main camera's object: picks the live virtual camera (highest priority among the active
// ones, ties to the most recently activated) and puts its own transform there. When the live one
// changes it blends position (lerp) and rotation (slerp) from the previous one with an ease in and
// out over defaultBlendTime, then follows exactly. The first camera it ever takes is a cut. Runs on
// scaled time, so a paused game holds a blend where it is, unless ignoreTimeScale is set.
// A blend keeps the camera out of each clearance sphere (a point on a target and a radius): where
// the straight path would enter one, the camera goes round its surface. A sphere that holds the
// blend's start or end is left out, so the shots themselves never change.
class CameraBrain final : public Component {
public:
  struct Clearance {
    Ref<Transform> target;
    Vec3 offset{};  // from the target's position, in world space
    float radius = 1;
  };
  float defaultBlendTime = 2;  // seconds; 0 cuts
  bool ignoreTimeScale = false;
  std::vector<Clearance> clearances;

  VirtualCamera* activeVirtualCamera() const { return live_.get(); }
  bool isBlending() const { return blending_; }
  // 0 … 1 through the current blend, before easing.
  float blendProgress() const;

  // One step of dt seconds; called by Cameras.
  void step(float dt);

  void onEnable() override;
  void onDisable() override;

private:
  Vec3 keepClear(Vec3 at, Vec3 from, Vec3 to) const;
  Ref<VirtualCamera> live_;
  Ref<VirtualCamera> from_;  // blended away from while it lives
  Vec3 fromPos_{};
  Quat fromRot_{};
  bool blending_ = false;
  bool hadLive_ = false;
  float elapsed_ = 0, blendTime_ = 0;
  Cameras* registry_ = nullptr;
};

// Smooth 0 … 1 ease in and out (3t² − 2t³).
float easeInOut(float t);

// Told each frame once the rig has placed the cameras, before the draw: for what depends on where
// a moving camera shows it, so it is not a frame behind.
class CameraPlacedListener : public Component {
public:
  virtual void onCamerasPlaced() = 0;
  void onEnable() override;
  void onDisable() override;

private:
  Cameras* registry_ = nullptr;
};

// Keeps the cameras, virtual cameras and brains; runs the rig in the pre-draw phase.
class Cameras final : public Subsystem {
public:
  explicit Cameras(Engine& engine) : engine_(engine) {}
  void run(Phase phase) override;
  // Highest priority among active virtual cameras, ties to the most recently activated.
  VirtualCamera* liveVirtualCamera() const;
  Camera* mainCamera() const;

private:
  friend class Camera;
  friend class VirtualCamera;
  friend class CameraBrain;
  friend class CameraPlacedListener;
  Engine& engine_;
  std::vector<Ref<Camera>> cameras_;  // creation order
  std::vector<Ref<VirtualCamera>> virtuals_;
  std::vector<Ref<CameraBrain>> brains_;
  std::vector<Ref<CameraPlacedListener>> listeners_;
  std::uint64_t activations_ = 0;
};

struct Skybox {
  Color top{0.45f, 0.62f, 0.86f, 1};
  Color bottom{0.85f, 0.89f, 0.95f, 1};
  std::string material;  // named sky art; empty draws the colour pair
};

// What a scene's world is drawn with. Reset to these defaults when a scene is unloaded.
class RenderSettings final : public Subsystem {
public:
  explicit RenderSettings(Engine&) {}
  Skybox skybox;
  bool fogEnabled = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStart = 0;
  float fogEnd = 300;

  // How much of the fog colour covers something at this depth: 0 … 1, linear from start to end.
  float fogAmount(float depth) const;
  void onSceneUnload() override;
};

RenderSettings& renderSettings();

}  // namespace eng
