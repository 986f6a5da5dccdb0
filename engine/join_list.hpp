#pragma once
// A list of engine objects in the order they joined it, with constant-time join, leave and
// membership test however long it grows. Each member keeps its place in the list on itself
// (`Object::listPlace_`, so an object belongs to at most one such list); a leaver leaves a hole
// that readers skip, and the holes are squeezed out, order kept, once they are half the list.
//
// P is what the list holds: a raw pointer, or a Ref<T> for lists that may outlive a member
// (a dead one reads null and is dropped at the next squeeze). Anything that runs game code
// while walking the list walks a copy: a leave may squeeze it.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/object.hpp"

namespace eng {

template <class T, class P = Ref<T>>
class JoinOrderList {
public:
  bool contains(const T& item) const { return at(item) != kNone; }
  // Joins at the end; a member stays where it is.
  void add(T& item) {
    if (contains(item)) return;
    item.listPlace_ = std::uint32_t(items_.size());
    items_.push_back(P(&item));
  }
  void remove(const T& item) {
    const std::uint32_t i = at(item);
    if (i == kNone) return;
    items_[i] = P();
    ++holes_;
    if (holes_ > 32 && holes_ * 2 > items_.size()) squeeze();
  }
  // Members in joining order; a null entry is a hole (or a member that is gone).
  const std::vector<P>& entries() const { return items_; }
  // Where the member stands among the entries (later joiners stand higher), or kNone.
  std::uint32_t at(const T& item) const {
    const std::uint32_t i = item.listPlace_;
    return i < items_.size() && ptr(items_[i]) == &item ? i : kNone;
  }
  // The entries without holes.
  const std::vector<P>& squeezed() {
    if (holes_ > 0) squeeze();
    return items_;
  }
  void clear() {
    items_.clear();
    holes_ = 0;
  }
  static constexpr std::uint32_t kNone = 0xffffffffu;

private:
  static T* ptr(const P& p) {
    if constexpr (std::is_pointer_v<P>) {
      return p;
    } else {
      return p.get();
    }
  }
  void squeeze() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      T* item = ptr(items_[i]);
      if (!item) continue;
      item->listPlace_ = std::uint32_t(out);
      if (out != i) items_[out] = std::move(items_[i]);
      ++out;
    }
    items_.resize(out);
    holes_ = 0;
  }

  std::vector<P> items_;
  std::size_t holes_ = 0;
};

}  // namespace eng
