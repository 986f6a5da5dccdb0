#pragma once
// How every SDK stand-in calls back into game code: on the main thread, in a frame later than
// the call that caused it, inside a named guard, and never once the service that asked is gone.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/event.hpp"
#include "engine/log.hpp"

namespace sdk {

class Deliveries {
public:
  explicit Deliveries(eng::Engine& engine);
  ~Deliveries();  // whatever is still on its way is dropped
  Deliveries(const Deliveries&) = delete;
  Deliveries& operator=(const Deliveries&) = delete;

  // Runs `action` in the delivery step of a later frame.
  void post(std::string where, std::function<void()> action);
  // The same, in the first delivery step at least `seconds` of real time from now.
  void postAfterReal(double seconds, std::string where, std::function<void()> action);
  // Posted and not yet run.
  std::size_t inFlight() const;
  eng::Engine& engine() const { return *engine_; }

private:
  struct State;
  struct Pending;
  eng::Engine* engine_;
  std::shared_ptr<State> state_;
};

// Raises an SDK event for the game's listeners; a listener's exception is logged, not passed on.
template <class... A, class... B>
void raise(std::string_view where, const eng::Event<void(A...)>& event, B&&... args) {
  eng::guarded(where, [&] { event.invoke(std::forward<B>(args)...); });
}

// Calls a game-supplied callback, when there is one, inside a guard.
template <class F, class... B>
void call(std::string_view where, const F& callback, B&&... args) {
  if (!callback) return;
  eng::guarded(where, [&] { callback(std::forward<B>(args)...); });
}

}  // namespace sdk
