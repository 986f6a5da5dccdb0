#pragma once
// The engine: owns every object, component, routine and scheduled call, and runs the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/event.hpp"
#include "engine/join_list.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/routine.hpp"
#include "engine/scene.hpp"
#include "engine/settings.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace eng {

// The fixed places in the frame where subsystems (tweens, physics, UI, audio, drawing, …) run.
enum class Phase {
  PlatformEvents,  // step 3: window, input, pause
  Deliveries,      // step 4: after the main-thread queue
  Triggers,        // step 6
  UiInput,         // step 7
  Tweens,          // step 11
  PreDraw,         // after late per-frame: camera rig, layout
  Draw,            // step 13
  EndOfFrame,      // step 14, after deferred destroys
};

class Subsystem {
public:
  virtual ~Subsystem() = default;
  virtual void run(Phase) {}
  // A scene is about to be torn down (non-persistent objects are destroyed right after).
  virtual void onSceneUnload() {}
  // The window was minimised (true) or came back (false); no frame runs in between.
  virtual void onBackground(bool /*background*/) {}
};

class Platform {
public:
  virtual ~Platform() = default;
  virtual void pollEvents(Engine&) {}
  virtual bool quitRequested() const { return false; }
  virtual bool headless() const { return true; }
  // True while the window is minimised or hidden: the app is in the background.
  virtual bool minimized() const { return false; }
  // Blocks until the window has an event, or a short time-out, and handles it.
  virtual void waitEvents(Engine&) {}
};

struct EngineConfig {
  std::unique_ptr<Clock> clock;                // SystemClock when empty
  std::unique_ptr<SettingsBackend> settings;   // memory when empty
  std::unique_ptr<Platform> platform;          // headless when empty
  std::uint64_t seed = 0x5eed;
};

class Engine {
public:
  explicit Engine(EngineConfig config = {});
  virtual ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame, in the documented order. While the platform reports the window minimised it
  // waits on the window's events instead and returns false: no frame runs and no time passes.
  bool runFrame();
  // Between a frame that saw the window minimised and the call that saw it come back.
  bool background() const { return background_; }

  Time& time() { return time_; }
  Scenes& scenes() { return scenes_; }
  Settings& settings() { return *settings_; }
  Random& random() { return random_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  Clock& clock() { return *clock_; }
  Platform& platform() { return *platform_; }
  std::uint64_t serial() const { return serial_; }

  // Subsystems are created on first use and run in their phases in creation order.
  template <class T>
  T& subsystem();
  template <class T>
  T* findSubsystem() const;

  // Objects. Outside a builder, creation steps run at once.
  GameObject& createObject(std::string name, Transform* parent = nullptr, bool ui = false);
  GameObject& instantiate(const Prefab& prefab, Transform* parent = nullptr);
  GameObject& instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
  void destroy(Object& object);           // deferred to the end of the frame
  void destroyImmediate(Object& object);  // done when it returns
  void dontDestroyOnLoad(GameObject& object);

  // First active component of the type, in creation order, over every loaded scene,
  // including components whose creation step has not run yet.
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  GameObject* findWithTag(std::string_view tag) const;

  // Routines and scheduled calls belong to a component and die with it.
  RoutineHandle startRoutine(Component& owner, Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines(Component& owner);
  bool routineRunning(RoutineHandle handle) const;
  void invoke(Component& owner, double gameSeconds, std::function<void()> call);
  std::size_t routineCount() const;
  std::size_t scheduledCount() const;
  // Pending scheduled calls of one component.
  std::size_t scheduledCount(const Component& owner) const;

  // Application pause notifications are delivered in the next frame's platform step.
  void notifyPause(bool paused) { pauseEvents_.push_back(paused); }
  // Every active component, persistent ones included, in creation order.
  void forEachActiveComponent(const std::function<void(Component&)>& fn);

  std::size_t objectCount() const { return liveObjects_; }
  // Per object slot: the generation of the object in it while it stands, anything else once
  // destroy was requested for it (or it is gone). Systems that check many objects every frame
  // compare an object's slot and generation against this instead of touching the object.
  // Slot 0 is never used and always reads 0.
  const std::vector<std::uint32_t>& standing() const { return standing_; }
  // Components that draw immediate-mode GUI, in creation order (skip released ones).
  const std::vector<Component*>& guiComponents() const { return guiUsers_; }
  // Objects without a parent, in the order they became roots.
  const std::vector<GameObject*>& rootObjects() const { return roots_.squeezed(); }
  // A root's place in rootObjects(), or -1 for an object with a parent.
  int rootIndex(const GameObject& root) const;
  bool constructing() const { return constructing_ > 0; }

  // Called by Transform when a hierarchy changes.
  static void onReparented(GameObject& object);

  // internal, used by GameObject and Component
  template <class T, class... A>
  T& addComponent(GameObject& object, A&&... args);
  void setActive(GameObject& object, bool active);
  void setEnabled(Component& component, bool on);
  void beginConstruction();
  void endConstruction();

private:
  friend class SceneBuilder;
  struct Slot {
    std::unique_ptr<Object> object;
  };
  struct RoutineSlot {
    Routine::Handle handle{};
    Component* owner = nullptr;
    std::uint32_t ownerSlot = 0, ownerGen = 0;
    bool running = false;        // inside resume now
    bool stopRequested = false;  // stop at the next suspension
    RoutineWait::Kind kind = RoutineWait::Kind::Frame;
    std::int64_t target = 0;
    std::int64_t frame = 0;
  };
  struct Waiting {
    std::uint32_t slot, gen;
    std::uint64_t seq;
  };
  struct Scheduled {
    std::int64_t dueUs;
    std::uint64_t seq;
    std::int64_t frame;
    Component* owner;
    std::uint32_t ownerSlot, ownerGen;
    std::function<void()> call;
  };

  void registerObject(Object* object);
  void releaseObject(Object* object);
  GameObject& newGameObject(std::string name, Transform* parent, bool ui);
  Component& registerComponent(GameObject& object, Component* component, bool update, bool late, bool gui,
                               int order, const std::type_info& type);
  void wakeSubtree(GameObject& root);
  void wakeComponent(Component& c);
  void refreshActive(GameObject& object, bool parentActive, std::vector<GameObject*>& changed);
  void applyActivation(const std::vector<GameObject*>& changed);
  GameObject& instantiateImpl(const Prefab& prefab, std::optional<std::pair<Vec3, Quat>> place, Transform* parent);
  void disableComponent(Component& c);
  void markDying(GameObject& object);
  void setDying(Object& object);
  void finalizeObject(GameObject& object);
  void releaseComponent(Component& c);
  void callHook(Component& c, const char* hook, void (Component::*fn)());
  void processDestroys();
  void applySceneRequests();
  void unloadScene();
  static void returnFreedMemory();
  static void tuneAllocator();
  void buildScene(const Scenes::Entry& entry);
  void runStartPhase();
  void runUpdates(bool late);
  void runRoutines();
  void runScheduled();
  void runPhase(Phase p);
  void setBackground(bool on);
  void resumeRoutine(std::uint32_t slot);
  bool afterResume(std::uint32_t slot);
  bool waitReady(const RoutineSlot& rs) const;
  void killRoutine(std::uint32_t slot);
  bool ownerAlive(const Component* owner, std::uint32_t slot, std::uint32_t gen) const;
  void compactLists();

  std::uint64_t serial_;
  Engine* previous_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Settings> settings_;
  Time time_;
  Scenes scenes_;
  Random random_;
  MainThreadQueue mainThread_;

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> generations_;
  std::vector<std::uint32_t> standing_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t liveObjects_ = 0;
  mutable JoinOrderList<GameObject, GameObject*> roots_;  // squeezed when read whole
  std::vector<Component*> components_;  // creation order; null when gone
  std::unordered_map<std::type_index, std::vector<Component*>> byType_;
  std::vector<Component*> updaters_, lateUpdaters_, guiUsers_;
  std::vector<Component*> startQueue_;
  struct PendingDestroy {
    Object* object;
    std::uint32_t slot, gen;
  };
  std::vector<PendingDestroy> destroyQueue_;
  std::uint64_t componentSeq_ = 0;
  int constructing_ = 0;
  std::vector<GameObject*> built_;  // made in the current construction, in order
  std::vector<std::unique_ptr<Object>> graveyard_;  // released objects, freed at the end of the frame
  int sceneCounter_ = 0;
  bool listsDirty_ = false;
  bool background_ = false;
  std::vector<bool> pauseEvents_;

  std::vector<RoutineSlot> routines_;
  std::vector<std::uint32_t> routineGens_;
  std::vector<std::uint32_t> freeRoutines_;
  std::vector<Waiting> waiting_, resumeBatch_, stillWaiting_;
  std::uint64_t suspendSeq_ = 0;
  std::size_t liveRoutines_ = 0;
  bool inRoutinePhase_ = false;

  std::vector<Scheduled> scheduled_;  // min-heap on (due, seq)
  std::uint64_t scheduleSeq_ = 0;

  std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> subsystems_;

  friend class RoutineHandle;
  friend class EngineScope;
};

namespace detail {
extern Engine* g_current;
[[noreturn]] void throwNoEngine();
}  // namespace detail

// The engine game code runs in; throws std::logic_error when none exists.
inline Engine& current() {
  if (!detail::g_current) detail::throwNoEngine();
  return *detail::g_current;
}
inline bool hasCurrent() { return detail::g_current != nullptr; }

// Makes another engine current for a scope.
class EngineScope {
public:
  explicit EngineScope(Engine& engine);
  ~EngineScope();
  EngineScope(const EngineScope&) = delete;
  EngineScope& operator=(const EngineScope&) = delete;

private:
  Engine* previous_;
};

// Resets of mutable game statics (instance slots, process-wide values); a TestEngine runs them all.
void registerStaticReset(std::function<void()> reset);
void runStaticResets();

// ---- templates -------------------------------------------------------------------------

template <class T>
constexpr bool kOverridesUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
template <class T>
constexpr bool kOverridesLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
template <class T>
constexpr bool kOverridesGui = !std::is_same_v<decltype(&T::onGui), void (Component::*)(Gui&)>;

template <class T, class... A>
T& Engine::addComponent(GameObject& object, A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
  T* c = new T(std::forward<A>(args)...);
  registerComponent(object, c, kOverridesUpdate<T>, kOverridesLateUpdate<T>, kOverridesGui<T>,
                    executionOrderOf<T>(), typeid(T));
  return *c;
}

template <class T, class... A>
T& GameObject::addComponent(A&&... args) {
  return current().addComponent<T>(*this, std::forward<A>(args)...);
}

template <class T>
T* GameObject::getComponent() const {
  for (Component* c : components_) {
    if (c->dying()) continue;
    if (auto* t = castTo<T>(c)) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (Transform* child : transform_->children()) {
    if (auto* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::function<void(const GameObject&)> walk = [&](const GameObject& g) {
    if (g.dying() || (!includeInactive && !g.activeInHierarchy())) return;
    for (Component* c : g.components_) {
      if (c->dying()) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    for (Transform* child : g.transform_->children()) walk(child->gameObject());
  };
  walk(*this);
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent()) {
    if (auto* c = t->gameObject().getComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
  auto usable = [&](Component* c) {
    return c && !c->dying() && (includeInactive || c->gameObject().activeInHierarchy());
  };
  if (auto it = byType_.find(typeid(T)); it != byType_.end()) {
    for (Component* c : it->second) {
      if (usable(c)) return static_cast<T*>(c);
    }
  }
  if constexpr (!std::is_final_v<T>) {
    for (Component* c : components_) {
      if (!usable(c)) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_) {
    if (!c || c->dying() || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

template <class T>
T& Engine::subsystem() {
  for (auto& [type, s] : subsystems_) {
    if (type == typeid(T)) return static_cast<T&>(*s);
  }
  auto owned = std::make_unique<T>(*this);
  T& ref = *owned;
  subsystems_.emplace_back(typeid(T), std::move(owned));
  return ref;
}

template <class T>
T* Engine::findSubsystem() const {
  for (auto& [type, s] : subsystems_) {
    if (type == typeid(T)) return static_cast<T*>(s.get());
  }
  return nullptr;
}

}  // namespace eng
