/*
 * Keeps the channels for events named by a string id in one application-wide map and routes each
 * call to the channel of its id. Subscribing creates the channel on first use, while firing and
 * removing only look one up and do nothing when there is none.
 */
#include "events/EventManager.h"

#include "engine/base/Errors.h"
#include "engine/base/Strings.h"

using namespace Engine;

namespace Nimbrel::Events {

namespace {
AppStatic<std::map<std::string, EventChannel, std::less<>>> idChannels;
}

void EventManager::Fire(std::string_view eventId, Sender sender) {
  if (EventChannel* listeners = FindChannel(eventId))
    listeners->Publish(sender, nullptr);
}

void EventManager::Listen(std::string_view eventId, IdCallback callback) {
  Require(!IsBlank(eventId), "_eventId");
  Require(static_cast<bool>(callback), "_callback");
  (*idChannels)[std::string(eventId)].Add(std::make_unique<Bound<void, IdCallback>>(std::move(callback)));
}

void EventManager::RemoveListener(std::string_view eventId, IdCallback callback) {
  EventChannel* listeners = FindChannel(eventId);
  // The lookup above has already refused a blank id, so that error comes first when both arguments
  // are bad.
  Require(static_cast<bool>(callback), "_callback");
  if (listeners)
    listeners->Remove(Bound<void, IdCallback>(std::move(callback)));
}

void EventManager::RemoveAllListeners(std::string_view eventId) {
  if (EventChannel* listeners = FindChannel(eventId))
    listeners->Clear();
}

EventChannel* EventManager::FindChannel(std::string_view eventId) {
  Require(!IsBlank(eventId), "_eventId");
  const auto found = idChannels->find(eventId);
  // The pointer leads into a map node, so it stays valid when a listener adds a channel for
  // another id.
  return found == idChannels->end() ? nullptr : &found->second;
}

void EventManager::ThrowMissing(std::string_view parameter) {
  throw ArgumentException(fmt::format("Value cannot be null: {}", parameter));
}

} // namespace Nimbrel::Events
