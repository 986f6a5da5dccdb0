#include <algorithm>
#include <cmath>
#include <cstdlib>  // defines __GLIBC__ where it applies
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/engine.hpp"

namespace eng {

namespace wait {
detail::WaitAwaiter seconds(double gameSeconds) {
  return {RoutineWait::Kind::Scaled, std::llround(gameSeconds * 1e6)};
}
detail::WaitAwaiter realSeconds(double realSeconds) {
  return {RoutineWait::Kind::Real, std::llround(realSeconds * 1e6)};
}
}  // namespace wait

// ---- routines -----------------------------------------------------------------------------

bool Engine::ownerAlive(const Component* owner, std::uint32_t slot, std::uint32_t gen) const {
  return owner && generations_[slot] == gen && !owner->dying();
}

RoutineHandle Engine::startRoutine(Component& owner, Routine routine) {
  if (!routine) return {};
  if (owner.dying() || !owner.gameObject().activeInHierarchy()) {
    log().error("Coroutine couldn't be started because the the game object '" + owner.gameObject().name +
                "' is inactive!");
    return {};
  }
  std::uint32_t slot;
  if (!freeRoutines_.empty()) {
    slot = freeRoutines_.back();
    freeRoutines_.pop_back();
  } else {
    slot = std::uint32_t(routines_.size());
    routines_.emplace_back();
    routineGens_.push_back(0);
  }
  routines_[slot] = RoutineSlot{routine.release(), &owner, owner.slot(), owner.generation()};
  ++liveRoutines_;
  RoutineHandle handle(serial_, slot, routineGens_[slot]);
  resumeRoutine(slot);  // eager: runs up to the first wait now
  return handle;
}

void Engine::resumeRoutine(std::uint32_t slot) {
  for (;;) {
    routines_[slot].running = true;
    Routine::Handle h = routines_[slot].handle;
    h.resume();
    routines_[slot].running = false;
    if (!afterResume(slot)) return;
  }
}

// Returns true when the routine should be resumed again at once (a nested routine ended at once).
bool Engine::afterResume(std::uint32_t slot) {
  RoutineSlot& rs = routines_[slot];
  Routine::Handle h = rs.handle;
  auto& promise = h.promise();
  if (h.done()) {
    if (promise.error) {
      std::string where = ownerAlive(rs.owner, rs.ownerSlot, rs.ownerGen) || rs.owner ? "routine of " + rs.owner->toString()
                                                                                      : std::string("routine");
      logCaught(where, promise.error);
    }
    killRoutine(slot);
    return false;
  }
  // An owner destroyed at once during the step asked for the stop; a deferred destroy kills
  // the routine at the end of the frame.
  if (rs.stopRequested) {
    killRoutine(slot);
    return false;
  }
  RoutineWait& w = promise.wait;
  // The engine keeps its own copy of what the wait needs, so the routine step reads no frame.
  rs.kind = w.kind;
  rs.frame = time_.frame_;
  switch (w.kind) {
    case RoutineWait::Kind::Scaled: rs.target = time_.nowUs_ + w.durationUs; break;
    case RoutineWait::Kind::Real: rs.target = time_.realNowUs_ + w.durationUs; break;
    case RoutineWait::Kind::Child: {
      Routine child = std::move(*promise.pendingChild);
      promise.pendingChild = nullptr;
      Component* owner = rs.owner;
      RoutineHandle ch = startRoutine(*owner, std::move(child));
      RoutineSlot& again = routines_[slot];  // the table may have grown
      auto& p2 = again.handle.promise();
      if (!ch.running()) return true;
      again.kind = RoutineWait::Kind::Child;
      again.frame = time_.frame_;
      p2.childSlot = ch.slot();
      p2.childGen = ch.generation();
      break;
    }
    default: break;
  }
  waiting_.push_back({slot, routineGens_[slot], ++suspendSeq_});
  return false;
}

bool Engine::waitReady(const RoutineSlot& rs) const {
  if (time_.frame_ <= rs.frame) return false;
  switch (rs.kind) {
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::Scaled: return time_.nowUs_ >= rs.target;
    case RoutineWait::Kind::Real: return time_.realNowUs_ >= rs.target;
    case RoutineWait::Kind::Until: {
      auto& p = rs.handle.promise().wait.predicate;
      return p && p();
    }
    case RoutineWait::Kind::While: {
      auto& p = rs.handle.promise().wait.predicate;
      return !p || !p();
    }
    case RoutineWait::Kind::Op: {
      auto& op = rs.handle.promise().wait.op;
      return !op || op->ready();
    }
    case RoutineWait::Kind::Child: {
      auto& pr = rs.handle.promise();
      return routineGens_[pr.childSlot] != pr.childGen || !routines_[pr.childSlot].handle;
    }
  }
  return true;
}

void Engine::runRoutines() {
  resumeBatch_.clear();
  resumeBatch_.swap(waiting_);
  stillWaiting_.clear();
  for (const Waiting& e : resumeBatch_) {
    if (routineGens_[e.slot] != e.gen) continue;  // stopped
    RoutineSlot& rs = routines_[e.slot];
    // Released owners have no routines left, so a dying flag is all there is to check.
    if (rs.owner->dying()) {
      stillWaiting_.push_back(e);  // killed with its owner at the end of the frame
      continue;
    }
    bool ready;
    try {
      ready = waitReady(rs);
    } catch (...) {
      logCaught("routine wait condition of " + rs.owner->toString(), std::current_exception());
      killRoutine(e.slot);
      continue;
    }
    if (ready) {
      resumeRoutine(e.slot);
    } else {
      stillWaiting_.push_back(e);
    }
  }
  // Keep suspension order across the routines that waited on and those that just suspended.
  resumeBatch_.clear();
  if (stillWaiting_.empty()) return;
  std::merge(stillWaiting_.begin(), stillWaiting_.end(), waiting_.begin(), waiting_.end(),
             std::back_inserter(resumeBatch_), [](const Waiting& a, const Waiting& b) { return a.seq < b.seq; });
  waiting_.swap(resumeBatch_);
}

void Engine::killRoutine(std::uint32_t slot) {
  RoutineSlot& rs = routines_[slot];
  if (!rs.handle) return;
  if (rs.running) {
    rs.stopRequested = true;
    return;
  }
  Routine::Handle h = rs.handle;
  rs = RoutineSlot{};
  ++routineGens_[slot];
  freeRoutines_.push_back(slot);
  --liveRoutines_;
  h.destroy();  // runs the destructors of the routine's locals
}

void Engine::stopRoutine(RoutineHandle handle) {
  if (!routineRunning(handle)) return;
  killRoutine(handle.slot());
}

void Engine::stopAllRoutines(Component& owner) {
  for (std::uint32_t i = 1; i < routines_.size(); ++i) {
    if (routines_[i].handle && routines_[i].owner == &owner) killRoutine(i);
  }
}

bool Engine::routineRunning(RoutineHandle handle) const {
  return handle.engineSerial() == serial_ && handle.slot() > 0 && handle.slot() < routines_.size() &&
         routineGens_[handle.slot()] == handle.generation() && routines_[handle.slot()].handle &&
         !routines_[handle.slot()].stopRequested;
}

std::size_t Engine::routineCount() const { return liveRoutines_; }

// ---- scheduled calls ----------------------------------------------------------------------

static bool laterFirst(const auto& a, const auto& b) { return a.dueUs != b.dueUs ? a.dueUs > b.dueUs : a.seq > b.seq; }

void Engine::invoke(Component& owner, double gameSeconds, std::function<void()> call) {
  if (owner.dying()) return;
  scheduled_.push_back(Scheduled{time_.nowUs_ + std::llround(std::max(0.0, gameSeconds) * 1e6), ++scheduleSeq_,
                                 time_.frame_, &owner, owner.slot(), owner.generation(), std::move(call)});
  std::push_heap(scheduled_.begin(), scheduled_.end(), [](auto& a, auto& b) { return laterFirst(a, b); });
}

void Engine::runScheduled() {
  auto cmp = [](auto& a, auto& b) { return laterFirst(a, b); };
  while (!scheduled_.empty()) {
    Scheduled& top = scheduled_.front();
    if (top.dueUs > time_.nowUs_ || top.frame >= time_.frame_) break;
    std::pop_heap(scheduled_.begin(), scheduled_.end(), cmp);
    Scheduled s = std::move(scheduled_.back());
    scheduled_.pop_back();
    if (!ownerAlive(s.owner, s.ownerSlot, s.ownerGen)) continue;
    try {
      s.call();
    } catch (...) {
      logCaught("scheduled call of " + s.owner->toString(), std::current_exception());
    }
  }
}

std::size_t Engine::scheduledCount() const { return scheduled_.size(); }

std::size_t Engine::scheduledCount(const Component& owner) const {
  return std::size_t(std::count_if(scheduled_.begin(), scheduled_.end(),
                                   [&](const Scheduled& s) { return s.owner == &owner; }));
}

// ---- scenes -------------------------------------------------------------------------------

void Scenes::registerScene(int buildIndex, std::string name, SceneBuild build) {
  std::erase_if(entries_, [&](const Entry& e) { return e.buildIndex == buildIndex || e.name == name; });
  entries_.push_back({buildIndex, std::move(name), std::move(build)});
}

const Scenes::Entry* Scenes::find(std::string_view name) const {
  for (auto& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

const Scenes::Entry* Scenes::find(int index) const {
  for (auto& e : entries_) {
    if (e.buildIndex == index) return &e;
  }
  return nullptr;
}

bool Scenes::has(std::string_view name) const { return find(name) != nullptr; }

std::vector<std::string> Scenes::names() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.name);
  return out;
}

void Scenes::load(std::string_view name) {
  const Entry* e = find(name);
  if (!e) {
    log().error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build");
    return;
  }
  requests_.push_back({e->name, nullptr, 0, 0});
}

void Scenes::load(int index) {
  const Entry* e = find(index);
  if (!e) {
    log().error("Scene with build index " + std::to_string(index) + " couldn't be loaded: no such scene");
    return;
  }
  requests_.push_back({e->name, nullptr, 0, 0});
}

std::shared_ptr<AsyncOp> Scenes::loadAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOp>();
  const Entry* e = find(name);
  if (!e) {
    log().error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build");
    return op;  // never completes, as a failed load would
  }
  Engine& engine = current();
  requests_.push_back({e->name, op, engine.time().realNowUs(), engine.time().frame()});
  return op;
}

void Engine::applySceneRequests() {
  auto& reqs = scenes_.requests_;
  while (!reqs.empty()) {
    Scenes::Request r = reqs.front();
    if (r.op) {
      std::int64_t elapsed = time_.realNowUs_ - r.requestedAtUs;
      bool shownOnce = time_.frame_ >= r.requestFrame + 2;
      if (!shownOnce || elapsed < scenes_.asyncMinimumUs_) {
        double frac = scenes_.asyncMinimumUs_ > 0 ? double(elapsed) / double(scenes_.asyncMinimumUs_) : 0.5;
        r.op->progress_ = float(std::clamp(frac, 0.0, 1.0) * 0.9);
        return;  // later requests wait behind this one
      }
    }
    reqs.erase(reqs.begin());
    const Scenes::Entry* found = scenes_.find(r.name);
    if (!found) {
      log().error("Scene '" + r.name + "' couldn't be loaded because another scene took its build index before the load was applied");
      continue;
    }
    // A copy: the scene's build may register scenes too.
    const Scenes::Entry entry = *found;
    unloadScene();
    buildScene(entry);
    returnFreedMemory();
    if (r.op) {
      r.op->progress_ = 1.f;
      r.op->done_ = true;
    }
  }
}

// The old scene's objects, and what workers drew for it, leave free blocks across the heap and
// the workers' arenas; the allocator keeps them unless asked. Asked here, a session holds what it
// uses rather than the most it ever used.
void Engine::returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// Pictures come and go by the megabyte. With a fixed threshold every block of a quarter megabyte
// or more is mapped on its own and handed back when freed; left to itself, the allocator raises
// the threshold after the first such free and serves later pictures from the heap, where freed
// ones leave holes it keeps.
void Engine::tuneAllocator() {
#if defined(__GLIBC__)
  static const bool tuned = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
  (void)tuned;
#endif
}

void Engine::unloadScene() {
  for (auto& [type, s] : subsystems_) guarded("scene unload", [&sub = s] { sub->onSceneUnload(); });
  std::vector<std::pair<GameObject*, std::uint32_t>> doomed;
  for (GameObject* g : roots_.entries()) {
    if (g && !g->persistent()) doomed.emplace_back(g, g->generation());
  }
  for (auto [g, gen] : doomed) {
    if (generations_[g->slot()] == gen) destroyImmediate(*g);
  }
}

void Engine::buildScene(const Scenes::Entry& entry) {
  scenes_.activeHandle_ = ++sceneCounter_;
  scenes_.activeName_ = entry.name;
  scenes_.activeIndex_ = entry.buildIndex;
  ++scenes_.loads_;
  SceneBuilder builder(*this);
  beginConstruction();
  try {
    entry.build(builder);
  } catch (...) {
    logCaught("building scene \"" + entry.name + "\"", std::current_exception());
  }
  endConstruction();
}

// ---- the frame ----------------------------------------------------------------------------

void Engine::runStartPhase() {
  for (int round = 0; round < 100 && !startQueue_.empty(); ++round) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    std::stable_sort(queue.begin(), queue.end(), [](Component* a, Component* b) {
      return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
    });
    for (Component* c : queue) {
      c->startQueued_ = false;
      if (c->released_ || c->started_ || !c->isActiveAndEnabled() || !c->enableCalled_) continue;
      c->started_ = true;
      callHook(*c, "start", &Component::start);
    }
  }
}

void Engine::runUpdates(bool late) {
  auto& list = late ? lateUpdaters_ : updaters_;
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c->started_ || c->released_ || !c->isActiveAndEnabled()) continue;
    try {
      if (late) {
        c->lateUpdate();
      } else {
        c->update();
      }
    } catch (...) {
      logCaught(std::string(late ? "lateUpdate" : "update") + " of " + c->toString(), std::current_exception());
    }
  }
}

void Engine::runPhase(Phase p) {
  for (std::size_t i = 0; i < subsystems_.size(); ++i) {
    Subsystem* s = subsystems_[i].second.get();
    guarded("engine phase", [&] { s->run(p); });
  }
}

void Engine::setBackground(bool on) {
  background_ = on;
  for (auto& [type, s] : subsystems_) guarded("background", [&sub = s, on] { sub->onBackground(on); });
  // The time spent away belongs to no frame.
  if (!on) clock_->restart();
}

bool Engine::runFrame() {
  EngineScope scope(*this);
  // 0. a minimised window: the app waits on the window, as a backgrounded app does not run
  if (background_) {
    platform_->waitEvents(*this);
    if (platform_->minimized() || platform_->quitRequested()) return false;
    setBackground(false);
  }
  // 1. clock
  std::int64_t real = std::clamp<std::int64_t>(clock_->nextRealDeltaUs(), 0, Time::kMaxDeltaUs);
  time_.realDeltaUs_ = real;
  time_.deltaUs_ = std::llround(double(real) * double(time_.scale_));
  time_.realNowUs_ += real;
  time_.nowUs_ += time_.deltaUs_;
  ++time_.frame_;
  time_.localNow_ = clock_->localNow();
  // 2. pending scene change
  applySceneRequests();
  // 3. platform events
  platform_->pollEvents(*this);
  runPhase(Phase::PlatformEvents);
  auto pauses = std::move(pauseEvents_);
  pauseEvents_.clear();
  for (bool paused : pauses) {
    forEachActiveComponent([&](Component& c) {
      try {
        c.onApplicationPause(paused);
      } catch (...) {
        logCaught("onApplicationPause of " + c.toString(), std::current_exception());
      }
    });
  }
  if (platform_->minimized()) setBackground(true);
  // 4. main-thread deliveries
  mainThread_.drain();
  runPhase(Phase::Deliveries);
  // 5. start phase
  runStartPhase();
  // 6. triggers, 7. UI input
  runPhase(Phase::Triggers);
  runPhase(Phase::UiInput);
  // 8. per-frame
  runUpdates(false);
  // 9. routines, 10. scheduled calls, 11. tweens
  runRoutines();
  runScheduled();
  runPhase(Phase::Tweens);
  // 12. late per-frame
  runUpdates(true);
  runPhase(Phase::PreDraw);
  // 13. immediate-mode GUI and drawing
  runPhase(Phase::Draw);
  // 14. deferred destroys
  processDestroys();
  runPhase(Phase::EndOfFrame);
  compactLists();
  return true;
}

}  // namespace eng
