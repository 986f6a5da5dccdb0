#pragma once
// State-machine animation: authored controllers (states, parameters, transitions, events) and the
// Animator component that plays one. Only timing is simulated; the renderer reads the current
// state and its normalized time to pick a pose.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"

namespace eng {

class Animators;

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: non-zero is set; ints are rounded
};

struct AnimationEvent {
  float normalizedTime = 0;  // 0 … 1 within one pass of the state
  std::string function;      // handed to Component::onAnimationEvent
};

struct AnimatorState {
  std::string name;
  float length = 1;             // seconds at speed 1
  float speed = 1;
  std::string speedParameter;   // a float parameter multiplying speed; empty for none
  bool loop = false;
  std::vector<AnimationEvent> events;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float value = 0;  // threshold for Greater, Less and Equals
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;   // normalized time of `from`; below 1 on a looping state it applies every loop
  float duration = 0;   // seconds of cross-fade
  // Any-state transitions do nothing while `to` is already playing unless this is set.
  bool canTransitionToSelf = false;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state
};

// Every problem in a controller, each naming the controller, the member and the value.
std::vector<std::string> validate(const AnimatorController& controller);

class Animator final : public Component {
public:
  std::shared_ptr<const AnimatorController> controller;

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name);  // also reads a trigger
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name);
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name);
  // A trigger stays set until a transition that tests it is taken.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name);
  // How many times setTrigger was called with this name (known parameters only).
  int triggerCount(std::string_view name) const;

  // Jumps to a state at once, cancelling any cross-fade. normalizedTime < 0 keeps a state that is
  // already playing where it is and starts any other one at 0. There is one layer; `layer` is
  // accepted for symmetry (-1 or 0).
  void play(std::string_view stateName, int layer = -1, float normalizedTime = -1);

  // The state being played (during a cross-fade, the one faded in); empty without a controller.
  std::string_view currentState();
  // Position in the current state: looping states wrap in [0, 1), others stop at 1.
  float normalizedTime();
  // Whole passes completed by the current state.
  int loopCount();
  bool isInTransition() const { return blending_; }
  // The state faded out, its position, and the fade's progress 0 … 1 while in a transition.
  std::string_view previousState();
  float previousNormalizedTime();
  float transitionProgress() const;

  // Advances by dt seconds: transitions, then time, then the events crossed. Called by Animators.
  void advance(float dt);

  void awake() override { sync(); }
  void onEnable() override;
  void onDisable() override;

private:
  struct Playhead {
    int state = -1;
    double time = 0;      // unbounded normalized time: the integer part counts passes
    double prevTime = 0;  // before the last move
    bool fresh = true;    // not moved since entered: events at the start point fire
  };
  struct Pending {
    int state;
    std::size_t event;
  };

  void sync();
  int findParameter(std::string_view name, AnimatorParameterType type, const char* op, bool orTrigger = false);
  int findState(std::string_view name) const;
  bool exitTimeReached(const AnimatorTransition& t) const;
  bool conditionsMet(std::size_t transition) const;
  bool tryTransitions();
  void take(std::size_t transition);
  void move(Playhead& p, float dt);
  void fire();
  double wrapped(const Playhead& p) const;

  const AnimatorController* bound_ = nullptr;
  std::shared_ptr<const AnimatorController> keep_;  // holds what bound_ points at
  std::vector<float> values_;
  std::vector<int> triggerCounts_;
  std::vector<int> fromState_, toState_;                 // per transition; -1 any / invalid
  std::vector<std::vector<int>> conditionParams_;        // per transition, per condition
  std::vector<bool> usableTransition_;
  std::vector<std::vector<std::size_t>> eventOrder_;     // per state, events by time
  std::vector<std::string> warned_;
  Playhead cur_, prev_;
  bool blending_ = false;
  double blendElapsed_ = 0, blendDuration_ = 0;
  std::vector<Pending> pending_;
  Animators* registry_ = nullptr;
};

// Advances every enabled animator in the tween phase on scaled time; time scale 0 freezes them.
class Animators final : public Subsystem {
public:
  explicit Animators(Engine& engine) : engine_(engine) {}
  void run(Phase phase) override;
  std::size_t count() const;

private:
  friend class Animator;
  void add(Animator& a);
  void remove(Animator& a);
  Engine& engine_;
  std::vector<Ref<Animator>> list_;
  bool dirty_ = false;
};

}  // namespace eng
