/*
 * Creates, registers and wakes objects, and tracks which engine is current. An object sits in a
 * numbered slot with a generation, and releasing it raises the generation so that older handles
 * stop matching. While constructing_ is above zero new components are registered but not woken;
 * the outermost endConstruction() then wakes the finished hierarchies, parents before children.
 * g_current and g_live describe the same engine and have to change together.
 */
#include "engine/engine.hpp"

#include <algorithm>
#include <atomic>
#include <cxxabi.h>
#include <stdexcept>

namespace eng {

namespace detail {
LiveTable g_live;
Engine* g_current = nullptr;
void throwNoEngine() { throw std::logic_error("no engine is running"); }

void throwMissing(std::string_view typeName) {
  // The copy into a std::string supplies the terminating null that a string_view need not have.
  throw MissingReference("MissingReference: the object of type " + prettyTypeName(std::string(typeName).c_str()) +
                         " has been destroyed or was never assigned");
}

std::string prettyTypeName(const char* mangled) {
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : mangled;
  // __cxa_demangle allocates its result with malloc, so it is freed here; on failure d is null and
  // free does nothing.
  std::free(d);
  return out;
}

std::uint64_t nextConnectionId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace detail

namespace {
using detail::g_current;
// Starts at 1, leaving serial 0 to mean that no engine's table is installed; the destructor tests
// for that.
std::atomic<std::uint64_t> g_serial{1};
constexpr int kPersistentScene = -1;

std::vector<std::function<void()>>& staticResets() {
  // A function-local static exists from its first use, so registering from another file's static
  // initialiser works whatever the initialisation order.
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void registerStaticReset(std::function<void()> reset) { staticResets().push_back(std::move(reset)); }
void runStaticResets() {
  // Runs in order of registration. A reset must not register another one, as growing the vector
  // would invalidate this loop.
  for (auto& r : staticResets()) r();
}


EngineScope::EngineScope(Engine& engine) : previous_(g_current) {
  g_current = &engine;
  // Points at the vector object, not its elements, so the table stays valid when generations_
  // grows.
  detail::g_live = {engine.serial_, &engine.generations_};
}

EngineScope::~EngineScope() {
  g_current = previous_;
  detail::g_live = previous_ ? detail::LiveTable{previous_->serial_, &previous_->generations_} : detail::LiveTable{};
}

bool RoutineHandle::running() const {
  // current() throws without an engine; asking about a routine then simply answers false.
  if (!hasCurrent()) return false;
  return current().routineRunning(*this);
}

// ---- Component ----------------------------------------------------------------------------

void Component::setEnabled(bool on) { current().setEnabled(*this, on); }

// Uses the dynamic type, so a derived component reports its own name: "eng::Foo" becomes
// "eng.Foo". The extra ++i skips the second colon.
std::string Component::qualifiedClassName() const {
  std::string name = detail::prettyTypeName(typeid(*this).name());
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, 2, "::") == 0) {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

std::string Component::className() const {
  std::string q = qualifiedClassName();
  auto dot = q.rfind('.');
  return dot == std::string::npos ? q : q.substr(dot + 1);
}

std::string Component::toString() const {
  return (object_ ? object_->name : std::string("?")) + " (" + qualifiedClassName() + ")";
}

// This and the calls below go to the current engine, which an EngineScope may have changed, and
// throw when there is none.
RoutineHandle Component::startRoutine(Routine routine) { return current().startRoutine(*this, std::move(routine)); }
void Component::stopRoutine(RoutineHandle handle) { current().stopRoutine(handle); }
void Component::stopAllRoutines() { current().stopAllRoutines(*this); }
void Component::invoke(double gameSeconds, std::function<void()> call) {
  current().invoke(*this, gameSeconds, std::move(call));
}

// ---- GameObject ---------------------------------------------------------------------------

void GameObject::setActive(bool active) { current().setActive(*this, active); }

GameObject* GameObject::parent() const {
  Transform* p = transform_->parent();
  return p ? &p->gameObject() : nullptr;
}

void GameObject::setLayerRecursively(int l) {
  layer = l;
  for (Transform* c : transform_->children()) c->gameObject().setLayerRecursively(l);
}

// The scene is read from the root, so a child follows whatever hierarchy it is attached to,
// whatever its own scene_ says.
bool GameObject::persistent() const { return transform_->root().gameObject().scene_ == kPersistentScene; }
int GameObject::scene() const { return transform_->root().gameObject().scene_; }

// ---- SceneBuilder -------------------------------------------------------------------------

GameObject& SceneBuilder::create(std::string name, Transform* parent, bool ui) {
  // Holds back the hooks until createObject() has attached the object and set its active flag.
  // Inside an outer construction the count stays above zero, and waking waits for that one to end.
  engine_.beginConstruction();
  GameObject& g = engine_.createObject(std::move(name), parent, ui);
  engine_.endConstruction();
  return g;
}

GameObject& SceneBuilder::instantiate(const Prefab& prefab, Transform* parent) {
  return engine_.instantiate(prefab, parent);
}

// ---- Engine: objects ----------------------------------------------------------------------

Engine::Engine(EngineConfig config)
    : serial_(g_serial++),
      previous_(g_current),
      clock_(config.clock ? std::move(config.clock) : std::make_unique<SystemClock>()),
      platform_(config.platform ? std::move(config.platform) : std::make_unique<Platform>()),
      settings_(std::make_unique<Settings>(config.settings ? std::move(config.settings)
                                                           : std::make_unique<MemorySettings>())),
      random_(config.seed) {
  tuneAllocator();
  g_current = this;
  detail::g_live = {serial_, &generations_};
  slots_.emplace_back();  // slot 0 is never used, so a zeroed handle never matches
  generations_.push_back(0);
  standing_.push_back(0);
  routines_.emplace_back();
  routineGens_.push_back(0);
}

Engine::~Engine() {
  Engine* saved = g_current;
  auto savedLive = detail::g_live;
  // Makes this engine current during teardown, so destructors that call current() reach it even if
  // another engine was current.
  g_current = this;
  detail::g_live = {serial_, &generations_};
  // Routines go first, while the objects their frames may refer to still exist.
  for (std::uint32_t i = 1; i < routines_.size(); ++i) {
    if (routines_[i].handle) killRoutine(i);
  }
  // Tear down without callbacks: the process or test is ending.
  for (auto& g : generations_) ++g;
  subsystems_.clear();
  slots_.clear();
  graveyard_.clear();
  // If this engine was current, the one before it takes over; otherwise the other engine stays.
  // The live table follows the same choice, and is refilled below when it belonged to this engine.
  g_current = saved == this ? previous_ : saved;
  detail::g_live = savedLive.serial == serial_ ? detail::LiveTable{} : savedLive;
  if (g_current && detail::g_live.serial == 0) detail::g_live = {g_current->serial_, &g_current->generations_};
}

void Engine::registerObject(Object* object) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    // slots_, generations_ and standing_ share one index and must grow together.
    slot = std::uint32_t(slots_.size());
    slots_.emplace_back();
    generations_.push_back(0);
    standing_.push_back(0);
  }
  // The slot owns the object from here on.
  slots_[slot].object.reset(object);
  object->slot_ = slot;
  object->gen_ = generations_[slot];
  standing_[slot] = generations_[slot];
  object->serial_ = serial_;
  ++liveObjects_;
}

void Engine::releaseObject(Object* object) {
  std::uint32_t slot = object->slot_;
  // Suppose slot 7 is at generation 2: it moves to 3, the next object there gets 3, and a handle
  // holding 7 and 2 no longer matches.
  ++generations_[slot];
  standing_[slot] = generations_[slot];  // no object has that generation yet
  // Moved rather than deleted, so code still running inside the object keeps valid memory although
  // the slot can be reused at once.
  graveyard_.push_back(std::move(slots_[slot].object));
  freeSlots_.push_back(slot);
  --liveObjects_;
  listsDirty_ = true;
}

GameObject& Engine::newGameObject(std::string name, Transform* parent, bool ui) {
  auto* g = new GameObject();
  registerObject(g);
  g->name = std::move(name);
  g->scene_ = scenes_.activeHandle_;
  if (constructing_ > 0) {
    // Marks the object so that endConstruction() can tell new roots from children of new objects.
    g->newlyBuilt_ = true;
    built_.push_back(g);
  }
  Transform* t = ui ? static_cast<Transform*>(new RectTransform()) : new Transform();
  // Set before registerComponent(), which reads object.transform() for every component, this one
  // included.
  g->transform_ = t;
  registerComponent(*g, t, false, false, false, 0, ui ? typeid(RectTransform) : typeid(Transform));
  roots_.add(*g);
  if (parent) {
    ++constructing_;  // no callbacks while the new object is attached
    t->setParent(parent, false);
    --constructing_;
  }
  return *g;
}

GameObject& Engine::createObject(std::string name, Transform* parent, bool ui) {
  GameObject& g = newGameObject(std::move(name), parent, ui);
  g.activeInHierarchy_ = !parent || parent->gameObject().activeInHierarchy();
  // The components were registered before the active flag was settled, so their live state is
  // brought up to date here.
  for (Component* c : g.components_) c->refreshLive();
  return g;
}

Component& Engine::registerComponent(GameObject& object, Component* c, bool update, bool late, bool gui, int order,
                                     const std::type_info& type) {
  c->object_ = &object;
  c->transform_ = &object.transform();
  registerObject(c);
  c->seq_ = ++componentSeq_;
  c->order_ = order;
  c->wantsUpdate_ = update;
  c->wantsLateUpdate_ = late;
  c->wantsGui_ = gui;
  object.components_.push_back(c);
  components_.push_back(c);
  byType_[std::type_index(type)].push_back(c);
  c->refreshLive();
  if (update) updaters_.push_back(c);
  if (late) lateUpdaters_.push_back(c);
  if (gui) guiUsers_.push_back(c);
  // Comes last, because awake may add or look up components and must find this one fully listed.
  // During construction or on an inactive object nothing is woken here.
  if (constructing_ == 0 && object.activeInHierarchy()) wakeComponent(*c);
  return *c;
}

// An exception from a hook is logged and stops here, so one failing component does not keep the
// others from waking.
void Engine::callHook(Component& c, const char* hook, void (Component::*fn)()) {
  try {
    (c.*fn)();
  } catch (...) {
    logCaught(std::string(hook) + " of " + c.toString(), std::current_exception());
  }
}

void Engine::wakeComponent(Component& c) {
  if (c.dying()) return;
  if (!c.awoken_) {
    // Set before the call, so a hook that throws or leads back here does not run awake twice. A
    // disabled component still gets awake; only onEnable needs it enabled.
    c.awoken_ = true;
    callHook(c, "awake", &Component::awake);
    // The hook may have destroyed its own component, so dying is checked after each one.
    if (c.dying()) return;
  }
  if (c.enabled_ && !c.enableCalled_ && c.object_->activeInHierarchy()) {
    c.enableCalled_ = true;
    callHook(c, "onEnable", &Component::onEnable);
    if (c.dying()) return;
    // start is queued, not called, and the two flags keep a component that is enabled again from
    // being queued twice.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  }
}

void Engine::wakeSubtree(GameObject& root) {
  if (root.dying() || !root.activeInHierarchy()) return;
  // Indexed, with the size read again each time, because awake may add components and move the
  // vector's storage. A hook may also deactivate the object, hence the check inside.
  for (std::size_t i = 0; i < root.components_.size(); ++i) {
    if (!root.activeInHierarchy()) return;
    wakeComponent(*root.components_[i]);
  }
  auto children = root.transform_->children();
  for (Transform* child : children) {
    // A hook may have moved the child elsewhere, so only children still under this object are
    // visited.
    if (child->parent() == root.transform_) wakeSubtree(child->gameObject());
  }
}

void Engine::beginConstruction() { ++constructing_; }

void Engine::endConstruction() {
  if (--constructing_ > 0) return;
  // Taken out before hooks run, so objects they construct go into a fresh list.
  auto built = std::move(built_);
  built_.clear();
  std::vector<GameObject*> roots;
  for (GameObject* g : built) {
    GameObject* p = g->parent();
    // If A and its child B are both new, only A is a root, and wakeSubtree() reaches B through it;
    // listing B too would visit it twice.
    if (!p || !p->newlyBuilt_) roots.push_back(g);
  }
  // Cleared in a separate loop, since the search for roots needs the flags of all parents intact.
  for (GameObject* g : built) g->newlyBuilt_ = false;
  // Creation pass: layout and bounds are already valid; now the hooks run in hierarchy order.
  std::vector<std::pair<GameObject*, std::uint32_t>> checked;
  for (GameObject* g : roots) checked.emplace_back(g, g->generation());
  for (auto [g, gen] : checked) {
    // A hook under an earlier root may have released this one; the generation noted beforehand
    // then differs and it is skipped.
    if (generations_[g->slot()] == gen) wakeSubtree(*g);
  }
}

}  // namespace eng
