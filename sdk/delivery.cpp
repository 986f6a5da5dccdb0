/*
 * Queues callbacks on the engine's main thread and holds each one back until a later frame and its
 * due time. Deliveries owns the shared State, while queued Pending objects refer to it weakly, so
 * they do nothing once it is gone.
 */
#include "sdk/delivery.hpp"

#include <cmath>

namespace sdk {

struct Deliveries::State {
  eng::Engine* engine;
  std::size_t inFlight = 0;
};

// Re-posts itself until its frame and time have come, so a post made before this frame's drain
// still waits for the next frame.
struct Deliveries::Pending {
  std::weak_ptr<State> state;
  std::int64_t postedFrame;
  std::int64_t dueRealUs;
  std::string where;
  std::function<void()> action;

  void operator()() {
    auto s = state.lock();
    if (!s) return;
    const eng::Time& time = s->engine->time();
    if (time.frame() <= postedFrame || time.realNowUs() < dueRealUs) {
      s->engine->mainThread().post(*this);
      return;
    }
    // Counted down before the action, so an action that reads inFlight() does not count itself.
    --s->inFlight;
    eng::guarded(where, action);
  }
};

Deliveries::Deliveries(eng::Engine& engine) : engine_(&engine), state_(std::make_shared<State>(State{&engine})) {}

Deliveries::~Deliveries() = default;

void Deliveries::post(std::string where, std::function<void()> action) { postAfterReal(0, std::move(where), std::move(action)); }

void Deliveries::postAfterReal(double seconds, std::string where, std::function<void()> action) {
  const eng::Time& time = engine_->time();
  // Rounded to microseconds: 0.25 s gives 250000. Zero or negative seconds give no delay, which
  // leaves just the later-frame rule.
  std::int64_t delay = seconds > 0 ? std::llround(seconds * 1e6) : 0;
  ++state_->inFlight;
  engine_->mainThread().post(Pending{state_, time.frame(), time.realNowUs() + delay, std::move(where), std::move(action)});
}

std::size_t Deliveries::inFlight() const { return state_->inFlight; }

}  // namespace sdk
