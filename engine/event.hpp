#pragma once
// Typed listener lists. invoke() runs a snapshot taken when it starts, in add order,
// duplicates included; the first exception stops that invocation and reaches the raiser.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

struct Connection {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
std::uint64_t nextConnectionId();
}

template <class Sig>
class Event;

template <class... A>
class Event<void(A...)> {
public:
  using Listener = std::function<void(A...)>;

  Connection add(Listener listener) {
    Connection c{detail::nextConnectionId()};
    listeners_.emplace_back(c.id, std::make_shared<Listener>(std::move(listener)));
    return c;
  }
  // Removes exactly that subscription.
  bool remove(Connection c) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->first == c.id) {
        listeners_.erase(it);
        return true;
      }
    }
    return false;
  }
  void clear() { listeners_.clear(); }
  std::size_t count() const { return listeners_.size(); }
  bool empty() const { return listeners_.empty(); }

  void invoke(A... args) const {
    if (listeners_.empty()) return;
    auto snapshot = listeners_;
    for (auto& [id, fn] : snapshot) (*fn)(args...);
  }
  void operator()(A... args) const { invoke(args...); }

private:
  std::vector<std::pair<std::uint64_t, std::shared_ptr<Listener>>> listeners_;
};

}  // namespace eng
