/*
 * Lets a member function wait with co_await by turning each wait into a record that outside code
 * reads and acts on. An awaiter in detail writes a RoutineWait into the suspended coroutine's
 * promise and returns control to whoever resumed it; nothing here resumes a coroutine or tests
 * whether a wait is over. Routine is the sole owner of a coroutine frame until release() hands it
 * over, while RoutineHandle only carries numbers that identify a running one.
 */
#pragma once
// Routines: C++20 coroutines owned by a component, started eagerly, resumed by the engine's
// routine phase. Write them as member functions returning Routine; take parameters by value.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/waitable.hpp"

namespace eng {

class Routine;

// The kind decides which other fields matter: durationUs for Scaled and Real, predicate for Until
// and While, op for Op.
struct RoutineWait {
  enum class Kind : std::uint8_t { Frame, Scaled, Real, Until, While, Op, Child };
  Kind kind = Kind::Frame;
  std::int64_t durationUs = 0;  // for Scaled and Real; the engine turns it into a target
  std::int64_t targetUs = 0;
  std::int64_t frame = 0;
  std::function<bool()> predicate;
  std::shared_ptr<const Waitable> op;

  static RoutineWait of(Kind k, std::int64_t durationUs = 0) {
    RoutineWait w;
    w.kind = k;
    w.durationUs = durationUs;
    return w;
  }
};

class Routine {
public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine* pendingChild = nullptr;  // set while awaiting a nested routine
    std::uint32_t childSlot = UINT32_MAX;
    std::uint32_t childGen = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Calling a routine function runs none of its body; that begins at the first resume.
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Stopping at the end keeps the frame alive, so done() and error can still be read; the frame
    // must then be destroyed through its handle.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // The exception is stored rather than thrown out of resume(), so whoever resumes the routine
    // has to look at error.
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  // Destroys the frame held before, and with it that coroutine's locals, then leaves the source
  // empty so that one frame has one owner.
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  // The caller takes over destroying the frame; this object is left empty.
  Handle release() { return std::exchange(h_, {}); }
  // True while a frame is held, even if that coroutine has already finished.
  explicit operator bool() const { return bool(h_); }

  // Awaiting a routine runs it as a nested routine of the same owner.
  auto operator co_await() && noexcept;

private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_{};
};

class RoutineHandle {
public:
  RoutineHandle() = default;
  RoutineHandle(std::uint64_t serial, std::uint32_t slot, std::uint32_t gen) : serial_(serial), slot_(slot), gen_(gen) {}
  bool running() const;
  explicit operator bool() const { return running(); }
  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return gen_; }
  std::uint64_t engineSerial() const { return serial_; }

private:
  std::uint64_t serial_ = 0;
  std::uint32_t slot_ = 0;
  std::uint32_t gen_ = 0;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait::Kind kind;
  std::int64_t durationUs = 0;
  bool await_ready() const noexcept { return false; }
  // Sets only these two fields; a predicate or op from an earlier wait stays in the promise.
  void await_suspend(Routine::Handle h) noexcept {
    RoutineWait& w = h.promise().wait;
    w.kind = kind;
    w.durationUs = durationUs;
  }
  void await_resume() const noexcept {}
};
struct PredicateAwaiter {
  RoutineWait::Kind kind;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    RoutineWait& w = h.promise().wait;
    w.kind = kind;
    w.predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};
struct OpAwaiter {
  std::shared_ptr<const Waitable> op;
  // A null or already finished operation doesn't suspend, so the routine carries on at once.
  bool await_ready() const { return !op || op->ready(); }
  void await_suspend(Routine::Handle h) noexcept {
    RoutineWait w = RoutineWait::of(RoutineWait::Kind::Op);
    w.op = std::move(op);
    h.promise().wait = std::move(w);
  }
  void await_resume() const noexcept {}
};
struct ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = RoutineWait::of(RoutineWait::Kind::Child);
    // The awaiter lives in the parent's frame, so this pointer holds only until the parent resumes
    // or is destroyed.
    h.promise().pendingChild = &child;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline auto Routine::operator co_await() && noexcept { return detail::ChildAwaiter{std::move(*this)}; }

namespace wait {
inline detail::WaitAwaiter nextFrame() { return {RoutineWait::Kind::Frame, 0}; }
// Game time: stands still while the time scale is 0. A wait of 0 or less still waits one frame.
detail::WaitAwaiter seconds(double gameSeconds);
// Real time: unaffected by the time scale.
detail::WaitAwaiter realSeconds(double realSeconds);
// Suspends even if the condition is already true, as the predicate isn't called here.
inline detail::PredicateAwaiter until(std::function<bool()> condition) {
  return {RoutineWait::Kind::Until, std::move(condition)};
}
inline detail::PredicateAwaiter whileTrue(std::function<bool()> condition) {
  return {RoutineWait::Kind::While, std::move(condition)};
}
inline detail::OpAwaiter op(std::shared_ptr<const Waitable> operation) { return {std::move(operation)}; }
}  // namespace wait

// Accepts a pointer to any type derived from Waitable, such as the AsyncOp from loadAsync, and
// shares ownership of it during the wait.
template <class T>
  requires std::is_base_of_v<Waitable, T>
detail::OpAwaiter operator co_await(std::shared_ptr<T> operation) {
  return {std::shared_ptr<const Waitable>(std::move(operation))};
}

}  // namespace eng
