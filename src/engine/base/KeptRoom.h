#pragma once

#include <utility>
#include <vector>

namespace Engine {

/// The room of a list that is filled again and again, kept from one use to the next so that, once it has grown to its
/// most, filling it allocates nothing. Taking it leaves none kept, so that a use from within another takes room of its
/// own; the larger room is kept when each gives its back.
template <class T> std::vector<T> TakeRoom(std::vector<T>& kept) {
  std::vector<T> taken = std::exchange(kept, {});
  taken.clear();
  return taken;
}

/// Empties `used` and keeps its room in `kept` if that is the larger.
template <class T> void GiveBackRoom(std::vector<T>& kept, std::vector<T>& used) {
  used.clear();
  if (used.capacity() > kept.capacity())
    kept = std::move(used);
}

} // namespace Engine
