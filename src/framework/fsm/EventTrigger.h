#pragma once

#include "events/EventManager.h"
#include "framework/fsm/BaseState.h"

namespace Nimbrel::GameFramework {

/// The channel of the event bus on which an event-triggered transition listens.
class EventTrigger {
public:
  /// Is handed the published record, or nothing on a channel that has an id.
  using Handler = Engine::Delegate<void(const Payload&)>;

  static EventTrigger Of(std::string eventId) {
    return EventTrigger([eventId](BaseState& state, const Handler& handler) {
      const Events::EventManager::IdCallback listener = [handler](Events::Sender) { handler({}); };
      state.Entered += [=] { Events::EventManager::Listen(eventId, listener); };
      state.Exited += [=] { Events::EventManager::RemoveListener(eventId, listener); };
    });
  }

  template <class Event> static EventTrigger Of() {
    return EventTrigger([](BaseState& state, const Handler& handler) {
      const Events::EventManager::RecordCallback<Event> listener = [handler](const Event& event) { handler(event); };
      state.Entered += [=] { Events::EventManager::Listen<Event>(listener); };
      state.Exited += [=] { Events::EventManager::RemoveListener<Event>(listener); };
    });
  }

  /// From the state's next entry on, `handler` hears the channel for as long as the state is active.
  void ListenWhileActive(BaseState& state, const Handler& handler) const { attach(state, handler); }

private:
  using Attach = Engine::Delegate<void(BaseState&, const Handler&)>;

  explicit EventTrigger(Attach attach) : attach(std::move(attach)) {}

  Attach attach;
};

} // namespace Nimbrel::GameFramework
