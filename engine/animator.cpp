/*
 * Runs animation state machines: a controller is checked and compiled into index tables, and each
 * frame the playheads move through its states. Public calls mostly begin with sync, which rebuilds
 * those tables when another controller has been assigned. A frame first looks for a transition,
 * then moves the playheads while queuing the events they pass, and delivers the events last, so
 * handlers run once the animator's state is settled. The subsystem at the end drives the
 * registered animators with one shared time step.
 */
#include "engine/animator.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng {

namespace {

const char* typeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Trigger: return "Trigger";
  }
  return "?";
}

// Trims the six decimals of to_string: 0.5 goes from "0.500000" to "0.5", and 2 from "2.000000"
// through "2." to "2".
std::string fmt(float v) {
  std::string s = std::to_string(v);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

const AnimatorParameter* paramNamed(const AnimatorController& c, std::string_view name) {
  for (auto& p : c.parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

bool hasState(const AnimatorController& c, std::string_view name) {
  return std::any_of(c.states.begin(), c.states.end(), [&](const AnimatorState& s) { return s.name == name; });
}

}  // namespace

// Collects every problem instead of stopping at the first, and changes nothing. sync logs the list
// and still binds the controller, so the playback code has its own guards for bad data.
std::vector<std::string> validate(const AnimatorController& c) {
  std::vector<std::string> out;
  const std::string head = "AnimatorController '" + c.name + "': ";
  auto bad = [&](const std::string& member, const std::string& what) { out.push_back(head + member + ": " + what); };

  for (std::size_t i = 0; i < c.parameters.size(); ++i) {
    const std::string m = "parameters[" + std::to_string(i) + "].name";
    if (c.parameters[i].name.empty()) bad(m, "empty");
    // Comparing only with earlier entries puts the blame on the later one. Three equal names give
    // three messages: one at index 1 and two at index 2.
    for (std::size_t j = 0; j < i; ++j) {
      if (c.parameters[j].name == c.parameters[i].name) bad(m, "duplicate '" + c.parameters[i].name + "'");
    }
  }
  if (c.states.empty()) bad("states", "no states");
  for (std::size_t i = 0; i < c.states.size(); ++i) {
    const AnimatorState& s = c.states[i];
    const std::string m = "states[" + std::to_string(i) + "]";
    if (s.name.empty()) bad(m + ".name", "empty");
    for (std::size_t j = 0; j < i; ++j) {
      if (c.states[j].name == s.name) bad(m + ".name", "duplicate '" + s.name + "'");
    }
    // Written as a negated comparison so that NaN, which fails every comparison, is reported as
    // well. The time, exit time and duration checks below use the same form.
    if (!(s.length > 0) || !std::isfinite(s.length)) bad(m + ".length", "must be above 0, got " + fmt(s.length));
    if (!s.speedParameter.empty()) {
      const AnimatorParameter* p = paramNamed(c, s.speedParameter);
      if (!p) {
        bad(m + ".speedParameter", "no parameter named '" + s.speedParameter + "'");
      } else if (p->type != AnimatorParameterType::Float) {
        bad(m + ".speedParameter", "'" + s.speedParameter + "' is a " + typeName(p->type) + ", not a Float");
      }
    }
    for (std::size_t k = 0; k < s.events.size(); ++k) {
      const std::string e = m + ".events[" + std::to_string(k) + "]";
      float t = s.events[k].normalizedTime;
      if (!(t >= 0 && t <= 1)) bad(e + ".normalizedTime", "must be within 0 … 1, got " + fmt(t));
      if (s.events[k].function.empty()) bad(e + ".function", "empty");
    }
  }
  if (!c.defaultState.empty() && !hasState(c, c.defaultState)) {
    bad("defaultState", "no state named '" + c.defaultState + "'");
  }
  for (std::size_t i = 0; i < c.transitions.size(); ++i) {
    const AnimatorTransition& t = c.transitions[i];
    const std::string m = "transitions[" + std::to_string(i) + "]";
    // An empty source is allowed and means the transition can start from any state; the target
    // must always exist.
    if (!t.from.empty() && !hasState(c, t.from)) bad(m + ".from", "no state named '" + t.from + "'");
    if (!hasState(c, t.to)) bad(m + ".to", "no state named '" + t.to + "'");
    if (t.conditions.empty() && !t.hasExitTime) bad(m, "needs a condition or an exit time");
    if (t.hasExitTime && !(t.exitTime >= 0)) bad(m + ".exitTime", "must not be negative, got " + fmt(t.exitTime));
    if (!(t.duration >= 0)) bad(m + ".duration", "must not be negative, got " + fmt(t.duration));
    for (std::size_t k = 0; k < t.conditions.size(); ++k) {
      const AnimatorCondition& cond = t.conditions[k];
      const std::string cm = m + ".conditions[" + std::to_string(k) + "]";
      const AnimatorParameter* p = paramNamed(c, cond.parameter);
      if (!p) {
        bad(cm + ".parameter", "no parameter named '" + cond.parameter + "'");
        // Without a parameter there is no type to hold the mode against, so the next check is
        // skipped.
        continue;
      }
      bool flag = p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
      bool ok = true;
      switch (cond.mode) {
        case ConditionMode::If:
        case ConditionMode::IfNot: ok = flag; break;
        case ConditionMode::Greater:
        case ConditionMode::Less: ok = !flag; break;
        case ConditionMode::Equals: ok = p->type == AnimatorParameterType::Int; break;
      }
      if (!ok) bad(cm + ".mode", "does not apply to the " + std::string(typeName(p->type)) + " '" + p->name + "'");
    }
  }
  return out;
}

// ---- binding ------------------------------------------------------------------------------

void Animator::sync() {
  // Compares addresses, so a controller edited in place is not noticed and the tables keep their
  // old content. Assigning a different one resets parameters, trigger counts, playheads and any
  // blend; warned_ survives, so names already reported stay quiet.
  if (controller.get() == bound_) return;
  keep_ = controller;
  bound_ = keep_.get();
  values_.clear();
  triggerCounts_.clear();
  fromState_.clear();
  toState_.clear();
  conditionParams_.clear();
  usableTransition_.clear();
  eventOrder_.clear();
  cur_ = prev_ = Playhead{};
  blending_ = false;
  if (!bound_) return;
  const AnimatorController& c = *bound_;
  for (const std::string& problem : validate(c)) log().error("Animator on '" + gameObject().name + "': " + problem);
  for (auto& p : c.parameters) values_.push_back(p.defaultValue);
  triggerCounts_.assign(c.parameters.size(), 0);
  // The tables filled here run parallel to c.transitions, one entry each. An unusable transition
  // still gets its entry, otherwise the later indexes would point at the wrong one.
  for (auto& t : c.transitions) {
    int from = t.from.empty() ? -1 : findState(t.from);
    int to = findState(t.to);
    // Names that cannot be resolved switch off just this transition. A condition whose mode does
    // not suit its parameter is only logged by validate and is still evaluated during play.
    bool usable = to >= 0 && (t.from.empty() || from >= 0) && (!t.conditions.empty() || t.hasExitTime);
    std::vector<int> params;
    for (auto& cond : t.conditions) {
      auto it = std::find_if(c.parameters.begin(), c.parameters.end(),
                             [&](const AnimatorParameter& p) { return p.name == cond.parameter; });
      int index = it == c.parameters.end() ? -1 : int(it - c.parameters.begin());
      if (index < 0) usable = false;
      params.push_back(index);
    }
    fromState_.push_back(from);
    toState_.push_back(to);
    conditionParams_.push_back(std::move(params));
    usableTransition_.push_back(usable);
  }
  // Holds event indexes by time for move. The sort is stable, so events at the same time keep
  // their authored order: times 0.8, 0.2, 0.2 give the order 1, 2, 0.
  for (auto& s : c.states) {
    std::vector<std::size_t> order(s.events.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return s.events[a].normalizedTime < s.events[b].normalizedTime;
    });
    eventOrder_.push_back(std::move(order));
  }
  int start = c.defaultState.empty() ? 0 : findState(c.defaultState);
  // An unknown default state falls back to the first one. With no states the playhead stays at -1,
  // and advance then does nothing.
  if (start < 0 || c.states.empty()) start = c.states.empty() ? -1 : 0;
  cur_.state = start;
}

int Animator::findState(std::string_view name) const {
  if (!bound_) return -1;
  for (std::size_t i = 0; i < bound_->states.size(); ++i) {
    if (bound_->states[i].name == name) return int(i);
  }
  return -1;
}

// Returns the parameter's index, or -1 for an unknown name or wrong type, which makes setters do
// nothing and getters return zero or false. An index holds only for the current binding, so
// callers use it at once. With orTrigger, getBool can read a trigger as well.
int Animator::findParameter(std::string_view name, AnimatorParameterType type, const char* op, bool orTrigger) {
  sync();
  std::string problem;
  int index = -1;
  if (bound_) {
    for (std::size_t i = 0; i < bound_->parameters.size(); ++i) {
      if (bound_->parameters[i].name == name) index = int(i);
    }
  }
  if (index < 0) {
    problem = "parameter '" + std::string(name) + "' does not exist";
  } else {
    auto actual = bound_->parameters[std::size_t(index)].type;
    bool fits = actual == type || (orTrigger && actual == AnimatorParameterType::Trigger);
    if (!fits) {
      problem = "parameter '" + std::string(name) + "' is a " + typeName(actual) + ", not a " + typeName(type);
      index = -1;
    }
  }
  // One warning per name for this animator: after a failed setBool("x"), a failing setFloat("x")
  // is silent.
  if (index < 0 && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    log().warning("Animator on '" + gameObject().name + "': " + op + ": " + problem);
  }
  return index;
}

// ---- parameters ---------------------------------------------------------------------------

void Animator::setBool(std::string_view name, bool value) {
  int i = findParameter(name, AnimatorParameterType::Bool, "setBool");
  if (i >= 0) values_[std::size_t(i)] = value ? 1.f : 0.f;
}

bool Animator::getBool(std::string_view name) {
  int i = findParameter(name, AnimatorParameterType::Bool, "getBool", true);
  return i >= 0 && values_[std::size_t(i)] != 0;
}

void Animator::setFloat(std::string_view name, float value) {
  int i = findParameter(name, AnimatorParameterType::Float, "setFloat");
  if (i >= 0) values_[std::size_t(i)] = value;
}

float Animator::getFloat(std::string_view name) {
  int i = findParameter(name, AnimatorParameterType::Float, "getFloat");
  return i >= 0 ? values_[std::size_t(i)] : 0.f;
}

void Animator::setInteger(std::string_view name, int value) {
  int i = findParameter(name, AnimatorParameterType::Int, "setInteger");
  // Parameters of every type share float storage, so integers beyond 2^24 can lose their last
  // digits: 16777217 reads back as 16777216.
  if (i >= 0) values_[std::size_t(i)] = float(value);
}

int Animator::getInteger(std::string_view name) {
  int i = findParameter(name, AnimatorParameterType::Int, "getInteger");
  return i >= 0 ? int(std::lround(values_[std::size_t(i)])) : 0;
}

// The trigger stays set until a transition that tests it is taken or resetTrigger clears it. The
// count rises on every call, even when the trigger is already set, and resetTrigger leaves it
// alone.
void Animator::setTrigger(std::string_view name) {
  int i = findParameter(name, AnimatorParameterType::Trigger, "setTrigger");
  if (i < 0) return;
  values_[std::size_t(i)] = 1.f;
  ++triggerCounts_[std::size_t(i)];
}

void Animator::resetTrigger(std::string_view name) {
  int i = findParameter(name, AnimatorParameterType::Trigger, "resetTrigger");
  if (i >= 0) values_[std::size_t(i)] = 0.f;
}

bool Animator::isTriggerSet(std::string_view name) {
  int i = findParameter(name, AnimatorParameterType::Trigger, "isTriggerSet");
  return i >= 0 && values_[std::size_t(i)] != 0;
}

// Does not call sync, so after a controller swap it answers for the old one until another call
// rebinds.
int Animator::triggerCount(std::string_view name) const {
  if (!bound_) return 0;
  for (std::size_t i = 0; i < bound_->parameters.size() && i < triggerCounts_.size(); ++i) {
    if (bound_->parameters[i].name == name) return triggerCounts_[i];
  }
  return 0;
}

// ---- playback -----------------------------------------------------------------------------

void Animator::play(std::string_view stateName, int /*layer*/, float normalizedTime) {
  sync();
  int s = findState(stateName);
  if (s < 0) {
    log().warning("Animator on '" + gameObject().name + "': play: no state named '" + std::string(stateName) + "'" +
                  (bound_ ? " in '" + bound_->name + "'" : std::string(" (no controller)")));
    return;
  }
  blending_ = false;
  prev_ = Playhead{};
  if (normalizedTime < 0) {
    if (s == cur_.state) return;
    cur_ = Playhead{s, 0, 0, true};
  } else {
    cur_ = Playhead{s, normalizedTime, normalizedTime, true};
  }
}

// Playhead time counts passes through the state and keeps growing: 2.3 shows as 0.3 in a looping
// state and as 1 in one that does not loop.
double Animator::wrapped(const Playhead& p) const {
  if (!bound_ || p.state < 0) return 0;
  if (bound_->states[std::size_t(p.state)].loop) return p.time - std::floor(p.time);
  return std::min(p.time, 1.0);
}

std::string_view Animator::currentState() {
  sync();
  return bound_ && cur_.state >= 0 ? std::string_view(bound_->states[std::size_t(cur_.state)].name) : std::string_view{};
}

float Animator::normalizedTime() {
  sync();
  return float(wrapped(cur_));
}

int Animator::loopCount() {
  sync();
  if (!bound_ || cur_.state < 0) return 0;
  int passes = int(std::floor(cur_.time));
  // A state that does not loop reports at most one pass, although its time runs on beyond 1.
  return bound_->states[std::size_t(cur_.state)].loop ? passes : std::min(passes, 1);
}

std::string_view Animator::previousState() {
  sync();
  return blending_ && prev_.state >= 0 ? std::string_view(bound_->states[std::size_t(prev_.state)].name)
                                       : std::string_view{};
}

float Animator::previousNormalizedTime() {
  sync();
  return blending_ ? float(wrapped(prev_)) : 0.f;
}

float Animator::transitionProgress() const {
  if (!blending_ || blendDuration_ <= 0) return 0;
  return float(std::clamp(blendElapsed_ / blendDuration_, 0.0, 1.0));
}

bool Animator::exitTimeReached(const AnimatorTransition& t) const {
  const AnimatorState& s = bound_->states[std::size_t(cur_.state)];
  double e = t.exitTime;
  if (s.loop && e < 1) {
    // Every pass crosses the exit point once; it counts in the frame that crossed it.
    if (cur_.fresh) return false;
    // With an exit at 0.75, a move from 1.7 to 1.8 gives floor(1.05) = 1 against floor(0.95) = 0,
    // so it was crossed. The next move to 1.9 gives 1 against 1 and does not count again. The
    // times are those of the last move, so advance sees a crossing at its next call.
    return std::floor(cur_.time - e) > std::floor(cur_.prevTime - e);
  }
  // For states that do not loop, or exits at 1 or later, this stays true once reached, so the
  // transition can wait for its other conditions.
  return cur_.time >= e;
}

// All conditions must hold, as must the exit time if there is one. Call it only for usable
// transitions: the others may hold a parameter index of -1.
bool Animator::conditionsMet(std::size_t i) const {
  const AnimatorTransition& t = bound_->transitions[i];
  if (t.hasExitTime && !exitTimeReached(t)) return false;
  for (std::size_t k = 0; k < t.conditions.size(); ++k) {
    const AnimatorCondition& c = t.conditions[k];
    std::size_t p = std::size_t(conditionParams_[i][k]);
    float v = values_[p];
    bool met = false;
    switch (c.mode) {
      case ConditionMode::If: met = v != 0; break;
      case ConditionMode::IfNot: met = v == 0; break;
      case ConditionMode::Greater: met = v > c.value; break;
      case ConditionMode::Less: met = v < c.value; break;
      case ConditionMode::Equals: met = std::lround(v) == std::lround(c.value); break;
    }
    if (!met) return false;
  }
  return true;
}

bool Animator::tryTransitions() {
  const std::size_t n = bound_->transitions.size();
  // Any-state transitions first, then those leaving the current state, each in authored order.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      if (!usableTransition_[i]) continue;
      if (pass == 0) {
        if (fromState_[i] != -1) continue;
        // Without this test, an any-state transition whose bool stays true would restart its own
        // target again and again.
        if (toState_[i] == cur_.state && !bound_->transitions[i].canTransitionToSelf) continue;
      } else if (fromState_[i] != cur_.state) {
        continue;
      }
      if (!conditionsMet(i)) continue;
      take(i);
      // At most one transition is taken per call, so a chain of states whose conditions already
      // hold advances one step per frame.
      return true;
    }
  }
  return false;
}

// Uses up only the triggers this transition tests; others stay set for later. With a duration
// above 0 the old playhead goes on in prev_ while the new state runs, otherwise the change is a
// cut. The new state starts fresh, so an event at time 0 can fire in the same frame.
void Animator::take(std::size_t i) {
  const AnimatorTransition& t = bound_->transitions[i];
  for (std::size_t k = 0; k < t.conditions.size(); ++k) {
    std::size_t p = std::size_t(conditionParams_[i][k]);
    if (bound_->parameters[p].type == AnimatorParameterType::Trigger) values_[p] = 0.f;
  }
  if (t.duration > 0) {
    prev_ = cur_;
    blending_ = true;
    blendElapsed_ = 0;
    blendDuration_ = t.duration;
  }
  cur_ = Playhead{toState_[i], 0, 0, true};
}

void Animator::move(Playhead& p, float dt) {
  const AnimatorState& s = bound_->states[std::size_t(p.state)];
  double speed = s.speed;
  if (!s.speedParameter.empty()) {
    const AnimatorParameter* param = paramNamed(*bound_, s.speedParameter);
    if (param && param->type == AnimatorParameterType::Float) {
      // paramNamed returns a pointer into the parameter list, so the subtraction yields its index,
      // which is also its index in values_.
      speed *= values_[std::size_t(param - bound_->parameters.data())];
    }
  }
  // A zero or negative length is only logged by validate, so the floor here prevents dividing by
  // zero.
  const double length = std::max(1e-4, double(s.length));
  const double from = p.time;
  // Time is measured in state lengths: 0.5 seconds at speed 1 in a 2-second state adds 0.25.
  // Negative speed runs backwards, stops at 0 and passes no events on the way.
  const double to = std::max(0.0, from + double(dt) * speed / length);
  const auto& order = eventOrder_[std::size_t(p.state)];
  if (to >= from && !order.empty()) {
    // The start is excluded and the end included, so an event exactly on a frame boundary fires
    // once. A fresh playhead includes its start, or an event at time 0 would be missed.
    auto crossed = [&](double at) { return (p.fresh ? at >= from : at > from) && at <= to; };
    auto inPass = [&](std::size_t e) { return s.events[e].normalizedTime >= 0 && s.events[e].normalizedTime <= 1; };
    if (s.loop) {
      double first = std::floor(from), last = std::floor(to);
      first = std::max(first, last - 100);  // a stalled frame replays at most a hundred passes
      // Each pass k shifts the event times by k: moving from 1.9 to 2.2 with an event at 0.1 tests
      // 1.1, which is not crossed, and 2.1, which is.
      for (double k = first; k <= last; ++k) {
        for (std::size_t e : order) {
          if (inPass(e) && crossed(k + s.events[e].normalizedTime)) pending_.push_back({p.state, e});
        }
      }
    } else {
      for (std::size_t e : order) {
        if (inPass(e) && crossed(s.events[e].normalizedTime)) pending_.push_back({p.state, e});
      }
    }
  }
  p.prevTime = from;
  p.time = to;
  p.fresh = false;
}

// Transitions come before movement, so a state just entered already moves in this frame, and none
// is looked for while a blend runs. The old state moves first, which puts its events ahead of the
// new state's. A blend of 0.25 seconds at steps of 0.1 ends in its third frame, at 0.3.
void Animator::advance(float dt) {
  sync();
  if (!bound_ || cur_.state < 0 || !(dt > 0)) return;
  if (!blending_) tryTransitions();
  pending_.clear();
  if (blending_) move(prev_, dt);
  move(cur_, dt);
  if (blending_) {
    blendElapsed_ += dt;
    if (blendElapsed_ >= blendDuration_) {
      blending_ = false;
      prev_ = Playhead{};
    }
  }
  fire();
}

void Animator::fire() {
  if (pending_.empty()) return;
  auto hold = keep_;  // a handler may swap the controller
  // The queue is moved to a local because a handler may call advance again, which clears and
  // refills pending_ while this loop is still running.
  auto events = std::move(pending_);
  pending_.clear();
  GameObject& g = gameObject();
  for (const Pending& p : events) {
    const std::string& name = hold->states[std::size_t(p.state)].events[p.event].function;
    bool received = false;
    // Uses an index and reads the size again each turn, since a handler may add or remove
    // components and so invalidate iterators.
    for (std::size_t i = 0; i < g.components().size(); ++i) {
      // A handler may destroy this animator or its object; the remaining events are then dropped.
      if (dying() || g.dying()) return;
      Component* c = g.components()[i];
      if (c->dying()) continue;
      try {
        // The call stands left of the "or" so that every living component gets the event, even
        // after one has accepted it.
        received = c->onAnimationEvent(name) || received;
      } catch (...) {
        received = true;  // it was found; the failure is its own
        logCaught("animation event '" + name + "' of " + c->toString(), std::current_exception());
      }
    }
    if (!received) log().error("AnimationEvent '" + name + "' has no receiver");
  }
  events.clear();
  if (pending_.empty()) pending_.swap(events);  // keep the capacity
}

// Binding here reports controller problems as soon as the animator is enabled. With the same
// controller, sync changes nothing, so a re-enabled animator carries on from its old position and
// parameter values.
void Animator::onEnable() {
  sync();
  registry_ = &current().subsystem<Animators>();
  registry_->add(*this);
}

void Animator::onDisable() {
  if (registry_) registry_->remove(*this);
  registry_ = nullptr;
}

// ---- the subsystem ------------------------------------------------------------------------

void Animators::add(Animator& a) { list_.emplace_back(a); }

// Empties the entry instead of erasing it, because a handler may disable an animator while run is
// walking the list, and erasing would shift the indexes. The next run removes the empty entries
// before its loop.
void Animators::remove(Animator& a) {
  for (auto& r : list_) {
    if (r.get() == &a) {
      r.reset();
      dirty_ = true;
    }
  }
}

std::size_t Animators::count() const {
  return std::size_t(std::count_if(list_.begin(), list_.end(), [](const Ref<Animator>& r) { return r.alive(); }));
}

void Animators::run(Phase phase) {
  if (phase != Phase::Tweens) return;
  if (dirty_) {
    std::erase_if(list_, [](const Ref<Animator>& r) { return !r.alive(); });
    dirty_ = false;
  }
  const float dt = engine_.time().delta();
  if (!(dt > 0)) return;  // time scale 0: every animator stands still
  // The size is fixed before the loop, so animators enabled by a handler start moving in the next
  // frame. Access by index stays valid if adding them reallocates the list.
  const std::size_t n = list_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = list_[i].get();
    if (!a || !a->isActiveAndEnabled()) continue;
    a->advance(dt);
  }
}

}  // namespace eng
