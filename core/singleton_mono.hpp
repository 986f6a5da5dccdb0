#pragma once
// Scene-object finders: the singleton base of manager components, a lazily found component held
// in a field, and a lazily made plain object.
#include <memory>

#include "engine/engine.hpp"

// Base of a manager component of which a scene holds one. Instance() is found lazily in the loaded
// scenes and reads empty once that component is destroyed (a scene unload included); at creation
// the first one keeps the slot and a later duplicate destroys its whole scene object.
template <class T>
class SingletonMono : public eng::Component {
public:
  // Empty when no active T is loaded; using an empty handle throws MissingReference.
  static eng::Ref<T> Instance() {
    registerReset();
    if (!instance) instance = eng::current().findObjectOfType<T>();
    return instance;
  }

  // The base creation step. A subclass with its own step calls this first.
  void awake() override {
    registerReset();
    T* self = static_cast<T*>(this);
    if (!instance) {
      instance = self;
    } else if (instance.get() != self) {
      eng::current().destroy(gameObject());
    }
  }

protected:
  static inline eng::Ref<T> instance;

private:
  static void registerReset() {
    static const bool once = (eng::registerStaticReset([] { instance = nullptr; }), true);
    (void)once;
  }
};

// A plain object made on first use; Instance() and instance() give the same one.
template <class T>
class Singleton {
public:
  static T& Instance() {
    static const bool once = (eng::registerStaticReset([] { createdInstance.reset(); }), true);
    (void)once;
    if (!createdInstance) createdInstance = std::make_unique<T>();
    return *createdInstance;
  }
  static T& instance() { return Instance(); }

private:
  static inline std::unique_ptr<T> createdInstance;
};

// The same lookup as SingletonMono::Instance, held in a field.
template <class T>
class LazyObject {
public:
  LazyObject() = default;
  eng::Ref<T> GetItem() {
    if (!item) item = eng::current().findObjectOfType<T>();
    return item;
  }

private:
  eng::Ref<T> item;
};
