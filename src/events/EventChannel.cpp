/*
 * Holds the listeners of a channel and calls them in the order they were added. A listener may
 * add, remove, clear or publish again while Publish walks the entries, so removal only marks an
 * entry, and Compact erases the marked ones once no walk is under way.
 */
#include "events/EventChannel.h"

#include "engine/base/AppStatic.h"

namespace Nimbrel::Events {

namespace {
Engine::AppStatic<std::vector<EventChannel*>> allChannels;
}

EventChannel::EventChannel() {
  allChannels->push_back(this);
}

void EventChannel::Add(std::unique_ptr<Listener> listener) {
  bool present = false;
  for (Entry& entry : entries) {
    // Adding is also the moment when dead listeners are dropped.
    if (!entry.listener->IsAlive())
      entry.removed = hasRemoved = true;
    present = present || (!entry.removed && entry.listener->Equals(*listener));
  }
  Compact();
  if (!present)
    entries.push_back({std::move(listener)});
}

void EventChannel::Remove(const Listener& listener) {
  for (Entry& entry : entries)
    if (entry.listener->Equals(listener))
      entry.removed = hasRemoved = true;
  Compact();
}

void EventChannel::Clear() {
  for (Entry& entry : entries)
    entry.removed = hasRemoved = true;
  Compact();
}

void EventChannel::ClearAll() {
  for (EventChannel* channel : std::vector(*allChannels))
    channel->Clear();
}

std::size_t EventChannel::LiveListeners() {
  std::size_t live = 0;
  for (const EventChannel* channel : *allChannels)
    live += static_cast<std::size_t>(std::ranges::count_if(
        channel->entries, [](const Entry& entry) { return !entry.removed && entry.listener->IsAlive(); }));
  return live;
}

void EventChannel::Publish(Sender sender, const void* record) {
  struct WalkEnd {
    // Runs even if a listener throws; otherwise the count would stay above 0 and block Compact for
    // good.
    ~WalkEnd() {
      --channel.walksUnderWay;
      channel.Compact();
    }
    EventChannel& channel;
  } const walkEnd{*this};
  ++walksUnderWay;
  const std::uint64_t walk = ++walksBegun;

  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].removed || entries[i].skippedByWalk == walk)
      continue;
    const std::size_t countBefore = entries.size();
    // The call may grow the vector, but the listener sits behind its own pointer and stays in
    // place.
    entries[i].listener->Call(sender, record);
    // The mark names this walk alone, so the next Publish does call the new entries.
    if (entries[i].removed)
      for (std::size_t added = countBefore; added < entries.size(); ++added)
        entries[added].skippedByWalk = walk;
  }
}

void EventChannel::Compact() {
  if (!hasRemoved || walksUnderWay > 0)
    return;
  hasRemoved = false;
  std::erase_if(entries, [](const Entry& entry) { return entry.removed; });
}

} // namespace Nimbrel::Events
