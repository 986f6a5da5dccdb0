/*
 * Builds object trees from prefabs, propagates their active state and tears them down again. Flags
 * change first and hooks run afterwards: refreshActive settles a whole subtree, then
 * applyActivation wakes or disables what changed, and while constructing_ is above zero the hooks
 * are held back. Destruction has the same two steps, with destroy marking and queueing an object
 * and processDestroys finalizing it late in the frame. Slot generations tell whether a queued
 * object still exists. Released components stay in the engine's lists until compactLists sweeps
 * them at the end of the frame.
 */
#include <algorithm>
#include <optional>

#include "engine/engine.hpp"

namespace eng {

namespace {
constexpr int kPersistentScene = -1;
}

GameObject& Engine::instantiate(const Prefab& prefab, Transform* parent) {
  return instantiateImpl(prefab, std::nullopt, parent);
}

GameObject& Engine::instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
  return instantiateImpl(prefab, std::make_optional(std::make_pair(position, rotation)), parent);
}

GameObject& Engine::instantiateImpl(const Prefab& prefab, std::optional<std::pair<Vec3, Quat>> place,
                                    Transform* parent) {
  SceneBuilder builder(*this);
  const int depth = constructing_;
  beginConstruction();
  GameObject* root = nullptr;
  try {
    root = &prefab(builder);
    ++constructing_;
    if (parent) root->transform().setParent(parent, false);
    if (place) {
      root->transform().setPosition(place->first);
      root->transform().setRotation(place->second);
    }
    --constructing_;
  } catch (...) {
    // The throw may have left the count at a deeper level, so it is put back to the value on
    // entry. Only the outermost call cleans up; a nested one leaves its objects in built_ for the
    // outer construction.
    constructing_ = depth;
    if (depth == 0) {
      // Drop the half-built objects rather than waking them.
      auto built = std::move(built_);
      built_.clear();
      for (GameObject* g : built) g->newlyBuilt_ = false;
      for (auto it = built.rbegin(); it != built.rend(); ++it) {
        GameObject* g = *it;
        // Children go with their root through finalizeObject, so only parentless objects are
        // destroyed here. Components that were never woken get neither onDisable nor onDestroy.
        if (!g->released_ && !g->parent()) destroyImmediate(*g);
      }
    }
    throw;
  }
  endConstruction();
  return *root;
}

// ---- activation ---------------------------------------------------------------------------

void Engine::refreshActive(GameObject& g, bool parentActive, std::vector<GameObject*>& changed) {
  bool now = parentActive && g.activeSelf_;
  if (now != g.activeInHierarchy_) {
    g.activeInHierarchy_ = now;
    for (Component* c : g.components_) c->refreshLive();
    changed.push_back(&g);
  }
  for (Transform* c : g.transform_->children()) refreshActive(c->gameObject(), now, changed);
}

void Engine::applyActivation(const std::vector<GameObject*>& changed) {
  for (GameObject* o : changed) {
    // Hooks called for earlier entries can destroy or toggle later ones, so the state is read
    // again here instead of trusting the list.
    if (o->released_ || o->dying()) continue;
    if (o->activeInHierarchy_) {
      // Indexed because a hook may add components, which would invalidate iterators.
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        if (!o->activeInHierarchy()) break;
        wakeComponent(*o->components_[i]);
      }
    } else {
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        if (o->activeInHierarchy_) break;  // re-activated by a disable step
        Component& c = *o->components_[i];
        disableComponent(c);
        stopAllRoutines(c);
      }
    }
  }
}

void Engine::setActive(GameObject& g, bool active) {
  if (g.released_ || g.activeSelf_ == active) return;
  g.activeSelf_ = active;
  GameObject* p = g.parent();
  std::vector<GameObject*> changed;
  refreshActive(g, !p || p->activeInHierarchy_, changed);
  if (constructing_ > 0 || g.dying()) return;
  applyActivation(changed);
}

void Engine::onReparented(GameObject& g) {
  if (!hasCurrent()) return;
  Engine& e = current();
  GameObject* p = g.parent();
  if (p) {
    e.roots_.remove(g);
  } else {
    e.roots_.add(g);  // a root that stays one keeps its place
  }
  std::vector<GameObject*> changed;
  e.refreshActive(g, !p || p->activeInHierarchy_, changed);
  if (e.constructing_ > 0 || g.dying()) return;
  e.applyActivation(changed);
}

int Engine::rootIndex(const GameObject& root) const {
  roots_.squeezed();
  const std::uint32_t i = roots_.at(root);
  return i == roots_.kNone ? -1 : int(i);
}

void Engine::disableComponent(Component& c) {
  if (!c.enableCalled_) return;
  // Cleared before the hook, so a hook that disables the component again returns early and
  // onDisable runs once per enable.
  c.enableCalled_ = false;
  callHook(c, "onDisable", &Component::onDisable);
}

void Engine::setEnabled(Component& c, bool on) {
  if (c.released_ || c.enabled_ == on) return;
  c.enabled_ = on;
  c.refreshLive();
  if (constructing_ > 0 || c.dying()) return;
  if (on) {
    if (c.object_->activeInHierarchy()) wakeComponent(c);
  } else {
    disableComponent(c);
  }
}

// Marks the root, whichever object of the tree is passed, because unloadScene tests persistence on
// roots only.
void Engine::dontDestroyOnLoad(GameObject& g) { g.transform_->root().gameObject().scene_ = kPersistentScene; }

GameObject* Engine::findWithTag(std::string_view tag) const {
  for (GameObject* root : roots_.entries()) {
    if (!root) continue;
    GameObject* found = nullptr;
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
      if (found || g.dying() || !g.activeInHierarchy()) return;
      if (g.tag == tag) {
        found = &g;
        return;
      }
      for (Transform* t : g.transform_->children()) walk(t->gameObject());
    };
    walk(*root);
    if (found) return found;
  }
  return nullptr;
}

void Engine::forEachActiveComponent(const std::function<void(Component&)>& fn) {
  // The count is fixed up front: components added by fn are not visited in this pass.
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->released_ || !c->isActiveAndEnabled()) continue;
    fn(*c);
  }
}

// ---- destroying ---------------------------------------------------------------------------

void Engine::setDying(Object& o) {
  o.dying_ = true;
  // The generation it will have once released: no handle to this object matches it.
  if (o.serial_ == serial_ && o.slot_ != 0 && generations_[o.slot_] == o.gen_) standing_[o.slot_] = o.gen_ + 1;
}

void Engine::markDying(GameObject& g) {
  setDying(g);
  for (Component* c : g.components_) {
    setDying(*c);
    c->refreshLive();
  }
  for (Transform* t : g.transform_->children()) markDying(t->gameObject());
}

static bool isTransform(const Component& c) { return dynamic_cast<const Transform*>(&c) != nullptr; }

void Engine::destroy(Object& o) {
  if (o.dying()) return;
  if (auto* g = dynamic_cast<GameObject*>(&o)) {
    markDying(*g);
  } else if (auto* c = dynamic_cast<Component*>(&o)) {
    // Refused before anything is marked, since the object's code dereferences transform_ without a
    // null check.
    if (isTransform(*c)) {
      log().error("Destroying the transform of \"" + c->gameObject().name + "\" is not allowed");
      return;
    }
    setDying(*c);
    c->refreshLive();
  }
  destroyQueue_.push_back({&o, o.slot(), o.generation()});
}

void Engine::destroyImmediate(Object& o) {
  // Tests the generation and not dying(), because processDestroys passes objects that destroy has
  // already marked.
  if (generations_[o.slot()] != o.generation()) return;
  if (auto* g = dynamic_cast<GameObject*>(&o)) {
    markDying(*g);
    finalizeObject(*g);
  } else if (auto* c = dynamic_cast<Component*>(&o)) {
    if (isTransform(*c)) {
      log().error("Destroying the transform of \"" + c->gameObject().name + "\" is not allowed");
      return;
    }
    setDying(*c);
    c->refreshLive();
    disableComponent(*c);
    if (c->awoken_) callHook(*c, "onDestroy", &Component::onDestroy);
    std::erase(c->object_->components_, c);
    releaseComponent(*c);
  }
}

void Engine::releaseComponent(Component& c) {
  if (c.released_) return;
  // Keeps the rule runRoutines relies on, that released owners have no waiting routines. A routine
  // that is running right now is only flagged, and afterResume kills it once it suspends or ends.
  stopAllRoutines(c);
  c.released_ = true;
  setDying(c);
  c.live_ = false;
  releaseObject(&c);
}

// Hooks run over the whole tree before anything is released. For a parent A with child B:
// onDisable on A then B, onDestroy on A then B, then release of B before A.
void Engine::finalizeObject(GameObject& root) {
  std::vector<GameObject*> all;
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    all.push_back(&g);
    for (Transform* t : g.transform_->children()) collect(t->gameObject());
  };
  collect(root);
  for (GameObject* g : all) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) disableComponent(*g->components_[i]);
  }
  for (GameObject* g : all) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      if (c.awoken_) callHook(c, "onDestroy", &Component::onDestroy);
    }
  }
  // A destroy step may have made children under the dying root; take them too.
  all.clear();
  collect(root);
  if (Transform* p = root.transform_->parent_) std::erase(p->children_, root.transform_);
  root.transform_->parent_ = nullptr;
  roots_.remove(root);
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    GameObject* g = *it;
    setDying(*g);
    for (auto c = g->components_.rbegin(); c != g->components_.rend(); ++c) releaseComponent(**c);
    g->released_ = true;
    releaseObject(g);
  }
}

void Engine::processDestroys() {
  // Hooks may queue further destroys, which the next round takes. After 64 rounds the rest stays
  // queued for the next frame.
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& d : queue) {
      // Compared with the stored slot before the pointer is touched. If a parent and its child are
      // both queued, finalizing the parent releases the child, and the child's own entry is then
      // skipped.
      if (generations_[d.slot] == d.gen) destroyImmediate(*d.object);
    }
  }
}

void Engine::compactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  auto gone = [](Component* c) { return c->released_; };
  std::erase_if(components_, gone);
  std::erase_if(updaters_, gone);
  std::erase_if(lateUpdaters_, gone);
  std::erase_if(guiUsers_, gone);
  std::erase_if(startQueue_, gone);
  for (auto it = byType_.begin(); it != byType_.end();) {
    std::erase_if(it->second, gone);
    it = it->second.empty() ? byType_.erase(it) : std::next(it);
  }
  // Cleared last, because the sweeps above read released_ through the pointers they drop.
  graveyard_.clear();
}

}  // namespace eng
