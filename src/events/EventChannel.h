#pragma once

#include "engine/base/Object.h"

#include <cstdint>
#include <vector>

namespace Nimbrel::Events {

/// Whoever publishes: a service, a screen, a state machine.
using Sender = const Engine::Object*;

/// The listeners of one record type or event id. For `EventManager` only.
class EventChannel {
public:
  class Listener {
  public:
    virtual ~Listener() = default;
    virtual void Call(Sender sender, const void* record) const = 0;
    virtual bool Equals(const Listener& other) const = 0;
    virtual bool IsAlive() const = 0;
  };

  EventChannel();
  EventChannel(const EventChannel&) = delete;

  /// Adds nothing if an equal listener is there.
  void Add(std::unique_ptr<Listener> listener);
  void Remove(const Listener& listener);
  void Clear();
  static void ClearAll();
  /// Of all channels, those that are neither removed nor dead.
  static std::size_t LiveListeners();

  /// Listeners that are removed meanwhile are not called. Those added meanwhile are, unless the call that added them
  /// also removed its own listener: two listeners that replace each other would never let the walk end.
  void Publish(Sender sender, const void* record);

private:
  struct Entry {
    std::unique_ptr<Listener> listener;
    bool removed = false;
    std::uint64_t skippedByWalk = 0;
  };

  /// Entries keep their places while any walk is under way; this frees the removed and the dead after it.
  void Compact();

  std::vector<Entry> entries;
  std::uint64_t walksBegun = 0;
  int walksUnderWay = 0;
  bool hasRemoved = false;
};

} // namespace Nimbrel::Events
