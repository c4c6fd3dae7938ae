#pragma once

#include <cstdint>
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

/// Room made ahead in a list for things that will join it later, such as those of a scene loaded hidden: each that asks
/// in one round (a load, say) gets a place beyond those in the list now and those asked for before it in that round.
class RoomAhead {
public:
  template <class T> void Ask(std::vector<T>& list, std::int64_t round) {
    if (std::exchange(current, round) != round)
      asked = 0;
    list.reserve(list.size() + ++asked);
  }

private:
  std::int64_t current = -1;
  std::size_t asked = 0;
};

} // namespace Engine
