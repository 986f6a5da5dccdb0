#pragma once
// Scenes are C++ builders registered by name and build index; object templates are factories.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/waitable.hpp"

namespace eng {

class Engine;
class GameObject;
class Transform;

// Construction mode: objects and components made through a builder get no callbacks until
// the outermost build ends; then creation and enable steps run in hierarchy order.
class SceneBuilder {
public:
  explicit SceneBuilder(Engine& engine) : engine_(engine) {}
  GameObject& create(std::string name, Transform* parent = nullptr, bool ui = false);
  GameObject& instantiate(const std::function<GameObject&(SceneBuilder&)>& prefab, Transform* parent = nullptr);
  Engine& engine() { return engine_; }

private:
  Engine& engine_;
};

using SceneBuild = std::function<void(SceneBuilder&)>;
using Prefab = std::function<GameObject&(SceneBuilder&)>;

class AsyncOp final : public Waitable {
public:
  float progress() const { return progress_; }
  bool done() const { return done_; }
  bool ready() const override { return done_; }

private:
  friend class Scenes;
  friend class Engine;
  float progress_ = 0.f;
  bool done_ = false;
};

class Scenes {
public:
  void registerScene(int buildIndex, std::string name, SceneBuild build);
  bool has(std::string_view name) const;
  std::vector<std::string> names() const;

  // Plain single-mode loads: applied at the start of the next frame.
  void load(std::string_view name);
  void load(int buildIndex);
  // Reports progress each frame and activates at the start of a later frame (never the next one
  // before a frame has shown progress below 1); done() is true once the new scene is built.
  std::shared_ptr<AsyncOp> loadAsync(std::string_view name);
  // Minimum real time an asynchronous load takes (0 still keeps it one frame below 1).
  void setAsyncMinimum(double seconds) { asyncMinimumUs_ = std::int64_t(seconds * 1e6); }

  std::string_view activeName() const { return activeName_; }
  int activeBuildIndex() const { return activeIndex_; }
  bool changePending() const { return !requests_.empty(); }
  int loadCount() const { return loads_; }

private:
  friend class Engine;
  struct Entry {
    int buildIndex;
    std::string name;
    SceneBuild build;
  };
  // By name, looked up when applied: registering scenes meanwhile moves the entries.
  struct Request {
    std::string name;
    std::shared_ptr<AsyncOp> op;
    std::int64_t requestedAtUs = 0;
    std::int64_t requestFrame = 0;
  };
  const Entry* find(std::string_view name) const;
  const Entry* find(int index) const;
  std::vector<Entry> entries_;
  std::vector<Request> requests_;
  std::string activeName_;
  int activeIndex_ = -1;
  int activeHandle_ = 0;
  int loads_ = 0;
  std::int64_t asyncMinimumUs_ = 0;
};

}  // namespace eng
