#pragma once
// Work handed to the main thread from any thread, run in the next frame in the order it came.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "core/singleton_mono.hpp"

// A first-in-first-out queue of actions that carries its own lock; every access takes it.
class MainThreadTaskQueue {
public:
  void Enqueue(std::function<void()> action);
  // The first action, removed under the lock; empty when there is none.
  std::optional<std::function<void()>> TryDequeue();
  std::size_t Count() const;
  void Clear();

private:
  mutable std::mutex lock_;
  std::deque<std::function<void()>> actions_;
};

class DoOnMainThread : public SingletonMono<DoOnMainThread> {
public:
  // Shared by every instance and kept for the whole run, so work queued while no component
  // exists runs under the next one.
  static MainThreadTaskQueue taskQueue;

  // Callable from any thread. An empty action is refused with std::invalid_argument.
  void QueueOnMainThread(std::function<void()> action);
  // Runs until the queue is empty, so work queued by an action runs in the same frame. An action
  // that throws ends this frame's drain (the engine logs it); the rest run next frame.
  void HandleTasks();
  // Nothing to do: reading Instance() to call it is what makes sure the component is there.
  void Initial() {}

  void update() override { HandleTasks(); }
};
