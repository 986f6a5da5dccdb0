#include "core/bootstrap/do_on_main_thread.hpp"

#include <stdexcept>

#include "engine/engine.hpp"

MainThreadTaskQueue DoOnMainThread::taskQueue;

namespace {
// A new run starts with nothing left over from the previous one.
const bool kResetRegistered = (eng::registerStaticReset([] { DoOnMainThread::taskQueue.Clear(); }), true);
}  // namespace

void MainThreadTaskQueue::Enqueue(std::function<void()> action) {
  std::lock_guard<std::mutex> hold(lock_);
  actions_.push_back(std::move(action));
}

std::optional<std::function<void()>> MainThreadTaskQueue::TryDequeue() {
  std::lock_guard<std::mutex> hold(lock_);
  if (actions_.empty()) return std::nullopt;
  std::function<void()> first = std::move(actions_.front());
  actions_.pop_front();
  return first;
}

std::size_t MainThreadTaskQueue::Count() const {
  std::lock_guard<std::mutex> hold(lock_);
  return actions_.size();
}

void MainThreadTaskQueue::Clear() {
  std::lock_guard<std::mutex> hold(lock_);
  actions_.clear();
}

void DoOnMainThread::QueueOnMainThread(std::function<void()> action) {
  if (!action) throw std::invalid_argument("DoOnMainThread.QueueOnMainThread: the action is empty");
  taskQueue.Enqueue(std::move(action));
}

void DoOnMainThread::HandleTasks() {
  // The count is checked and the action removed in one locked step; the action runs unlocked so
  // it may queue more.
  while (std::optional<std::function<void()>> action = taskQueue.TryDequeue()) (*action)();
}
