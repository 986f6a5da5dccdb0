#pragma once
// Objects, components and the checked handles between them.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <functional>

#include "engine/log.hpp"
#include "engine/routine.hpp"

namespace eng {

class Engine;
class GameObject;
class Component;
class Transform;
template <class T, class P>
class JoinOrderList;

namespace detail {
// The live table of the current engine; a handle is alive when its engine is current and
// its slot still carries the generation it was made with.
struct LiveTable {
  std::uint64_t serial = 0;
  const std::vector<std::uint32_t>* generations = nullptr;
};
extern LiveTable g_live;
inline bool isLive(std::uint64_t serial, std::uint32_t slot, std::uint32_t gen) {
  return serial != 0 && serial == g_live.serial && g_live.generations && slot < g_live.generations->size() &&
         (*g_live.generations)[slot] == gen;
}
[[noreturn]] void throwMissing(std::string_view typeName);
std::string prettyTypeName(const char* mangled);
}  // namespace detail

class Object {
public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return gen_; }
  std::uint64_t engineSerial() const { return serial_; }
  // Destroy was requested; the object is gone for the game but alive until the frame ends.
  bool dying() const { return dying_; }

protected:
  Object() = default;

private:
  friend class Engine;
  template <class T, class P>
  friend class JoinOrderList;
  std::uint32_t slot_ = 0;
  std::uint32_t gen_ = 0;
  std::uint64_t serial_ = 0;
  bool dying_ = false;
  std::uint32_t listPlace_ = 0xffffffffu;  // in the one JoinOrderList that holds it
};

// Weak, checked handle: reads empty once its object is destroyed or its engine is gone.
// Using an empty handle throws MissingReference instead of touching memory.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* live) { reset(live); }
  Ref(T& live) { reset(&live); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), slot_(other.slot_), gen_(other.gen_), serial_(other.serial_) {}

  bool alive() const { return ptr_ && detail::isLive(serial_, slot_, gen_); }
  explicit operator bool() const { return alive(); }
  T* get() const { return alive() ? ptr_ : nullptr; }
  T* operator->() const { return &checked(); }
  T& operator*() const { return checked(); }
  T& checked() const {
    if (!alive()) detail::throwMissing(typeid(T).name());
    return *ptr_;
  }
  void reset(T* live = nullptr) {
    ptr_ = live;
    if (live) {
      const Object& o = *live;
      slot_ = o.slot();
      gen_ = o.generation();
      serial_ = o.engineSerial();
    } else {
      slot_ = gen_ = 0;
      serial_ = 0;
    }
  }
  // Same object (both empty counts as equal).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }

private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t gen_ = 0;
  std::uint64_t serial_ = 0;
};

// p as a T, as dynamic_cast gives it. A final T is matched by its exact type: one comparison,
// where a cast that fails walks the whole class tree comparing type names.
template <class T, class From>
T* castTo(From* p) {
  if constexpr (std::is_final_v<T>) {
    return p && typeid(*p) == typeid(T) ? static_cast<T*>(p) : nullptr;
  } else {
    return dynamic_cast<T*>(p);
  }
}

struct PointerEvent {
  struct Vec2f {
    float x{}, y{};
  } position, delta;
  int pointerId = 0;
};
class Collider;
class Gui;

class Component : public Object {
public:
  GameObject& gameObject() const { return *object_; }
  Transform& transform() const { return *transform_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Simple runtime class name ("SkinItem") and the dotted qualified one ("corvane.tev.TevAdBridge").
  std::string className() const;
  std::string qualifiedClassName() const;
  // "<object name> (<qualified class>)"
  std::string toString() const;

  // Lifecycle hooks, all no-ops by default. update, lateUpdate and onGui are only called for
  // classes that override them.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onRectSizeChanged() {}
  virtual void onDrag(const PointerEvent& /*event*/) {}
  virtual void onPointerClick(const PointerEvent& /*event*/) {}
  virtual void onGui(Gui& /*gui*/) {}
  // Animation events call operations by name; return false when the name is unknown.
  virtual bool onAnimationEvent(std::string_view /*function*/) { return false; }

  // Routines and scheduled calls owned by this component.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();
  void invoke(double gameSeconds, std::function<void()> call);
  template <class C>
  void invoke(double gameSeconds, void (C::*method)()) {
    C* self = static_cast<C*>(this);
    invoke(gameSeconds, [self, method] { (self->*method)(); });
  }

  bool started() const { return started_; }
  std::uint64_t creationOrder() const { return seq_; }
  int executionOrder() const { return order_; }

protected:
  Component() = default;

private:
  friend class Engine;
  friend class GameObject;
  GameObject* object_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, kept here: per-frame walks over thousands read it
  std::uint64_t seq_ = 0;
  int order_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool wantsUpdate_ = false;
  bool wantsLateUpdate_ = false;
  bool wantsGui_ = false;
  bool released_ = false;
  bool live_ = false;  // cached isActiveAndEnabled(); the engine refreshes it on every change
  void refreshLive();
};

// Classes may declare `static constexpr int kExecutionOrder = -10;` to start (and wake) earlier
// than the default 0 within one pass.
template <class T>
constexpr int executionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; }) {
    return T::kExecutionOrder;
  } else {
    return 0;
  }
}

class GameObject final : public Object {
  // Hot flags first: the per-frame step reads them for every component.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool newlyBuilt_ = false;
  bool released_ = false;
  int scene_ = 0;
  Transform* transform_ = nullptr;

public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() const { return *transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_ && !dying(); }
  // Runs creation and enable steps (or disable steps) synchronously, in hierarchy order.
  void setActive(bool active);
  bool compareTag(std::string_view t) const { return tag == t; }

  template <class T, class... A>
  T& addComponent(A&&... args);
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  const std::vector<Component*>& components() const { return components_; }

  GameObject* parent() const;
  void setLayerRecursively(int layer);
  bool persistent() const;
  int scene() const;  // handle of the scene the root belongs to

private:
  friend class Engine;
  friend class Transform;
  GameObject() = default;
  std::vector<Component*> components_;
};

inline bool Component::isActiveAndEnabled() const { return live_; }
inline void Component::refreshLive() { live_ = enabled_ && !dying() && object_ && object_->activeInHierarchy(); }

}  // namespace eng
