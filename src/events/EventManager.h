#pragma once

#include "engine/base/AppStatic.h"
#include "engine/base/Delegate.h"
#include "events/EventChannel.h"

#include <string_view>

namespace Nimbrel::Events {

/// The application's publish-and-subscribe hub, with one channel for each record type and one for each event id.
///
///     EventManager::Listen<AreaCompletedEvent>({this, &Hub::OnAreaCompleted});    // takes ([Sender,] const Event&)
///     EventManager::Fire(this, AreaCompletedEvent{.CompletedAreaId = id});
///
/// A publish calls the listeners in the order they subscribed before it returns, and a listener's exception reaches
/// the publisher. A callback equal to one that listens already adds nothing, and a destroyed receiver is skipped, so
/// nobody needs to unsubscribe. Nothing is replayed to a late listener.
class EventManager {
public:
  template <class Event> using Callback = Engine::Delegate<void(Sender, const Event&)>;
  template <class Event> using RecordCallback = Engine::Delegate<void(const Event&)>;
  using IdCallback = Engine::Delegate<void(Sender)>;

  /// `sender` must not be null.
  template <class Event> static void Fire(Sender sender, const Event& event = {}) {
    Require(sender, "_sender");
    channel<Event>->Publish(sender, &event);
  }

  template <class Event> static void Listen(Callback<Event> callback) { Subscribe<Event>(std::move(callback)); }
  template <class Event> static void Listen(RecordCallback<Event> callback) { Subscribe<Event>(std::move(callback)); }
  /// A callback without arguments is added every time, and leaves only when the channel is emptied. Whoever
  /// subscribes more than once, as a screen does on every show, takes the record instead.
  template <class Event> static void Listen(Engine::Action callback) { Subscribe<Event>(std::move(callback)); }

  template <class Event> static void RemoveListener(Callback<Event> callback) {
    channel<Event>->Remove(Bound<Event, Callback<Event>>(std::move(callback)));
  }
  template <class Event> static void RemoveListener(RecordCallback<Event> callback) {
    channel<Event>->Remove(Bound<Event, RecordCallback<Event>>(std::move(callback)));
  }
  template <class Event> static void RemoveAllListeners() { channel<Event>->Clear(); }

  /// Ids compare exactly, and a blank one is refused. Here `sender` may be null.
  static void Fire(std::string_view eventId, Sender sender);
  static void Listen(std::string_view eventId, IdCallback callback);
  static void RemoveListener(std::string_view eventId, IdCallback callback);
  static void RemoveAllListeners(std::string_view eventId);

  /// Empties every channel of both kinds.
  static void RemoveAllListeners() { EventChannel::ClearAll(); }

private:
  template <class Event, class Form> class Bound final : public EventChannel::Listener {
  public:
    explicit Bound(Form callback) : callback(std::move(callback)) {}

    void Call([[maybe_unused]] Sender sender, [[maybe_unused]] const void* record) const override {
      if constexpr (std::same_as<Form, Engine::Action>)
        callback();
      else if constexpr (std::same_as<Form, IdCallback>)
        callback(sender);
      else if constexpr (std::same_as<Form, RecordCallback<Event>>)
        callback(*static_cast<const Event*>(record));
      else
        callback(sender, *static_cast<const Event*>(record));
    }
    bool Equals(const Listener& other) const override {
      const auto* sameForm = dynamic_cast<const Bound*>(&other);
      return !std::same_as<Form, Engine::Action> && sameForm && sameForm->callback == callback;
    }
    bool IsAlive() const override { return static_cast<bool>(callback); }

  private:
    Form callback;
  };

  template <class Event, class Form> static void Subscribe(Form callback) {
    Require(static_cast<bool>(callback), "_callback");
    channel<Event>->Add(std::make_unique<Bound<Event, Form>>(std::move(callback)));
  }

  static void Require(bool given, std::string_view parameter) {
    if (!given)
      ThrowMissing(parameter);
  }
  [[noreturn]] static void ThrowMissing(std::string_view parameter);
  /// Null for an id that nobody has listened to.
  static EventChannel* FindChannel(std::string_view eventId);

  template <class Event> static inline Engine::AppStatic<EventChannel> channel;
};

} // namespace Nimbrel::Events
