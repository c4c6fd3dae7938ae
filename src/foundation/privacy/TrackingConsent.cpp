/*
 * Keeps the player's tracking answer in keyed data and queues callbacks until there is one. A poll
 * is answered from the store or joins the queue, which a single routine serves by prompting if
 * needed and reading the store each frame. The dialog's handlers only write the answer; the
 * routine notices it at its next read.
 */
#include "foundation/privacy/TrackingConsent.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "foundation/savedata/KeyedPlayerPrefs.h"

using namespace Engine;

namespace Nimbrel::Privacy {

ENGINE_REGISTER(TrackingConsent, type) {
  type.Base<MonoSingleton>()
      .Field("inGamePrompt", &TrackingConsent::inGamePrompt)
      .Field("keyedDataContainer", &TrackingConsent::keyedDataContainer);
}

Ref<Data::IKeyedData> TrackingConsent::KeyedData() const {
  if (keyedDataContainer)
    return keyedDataContainer.Interface();
  return Data::KeyedPlayerPrefs::Instance();
}

ConsentState TrackingConsent::GetConsentState() const {
  return static_cast<ConsentState>(KeyedData()->ReadKeyedInt(RESULT_PREF_KEY));
}

void TrackingConsent::Store(ConsentState state) {
  KeyedData()->WriteKey(RESULT_PREF_KEY, static_cast<int>(state));
}

void TrackingConsent::PollTrackingConsent(Callback onStateDetermined) {
  // While the routine runs, a poll is queued even if the answer has just been stored, so it is not
  // served ahead of earlier ones.
  if (!isRunning && GetConsentState() != ConsentState::Unknown)
    return onStateDetermined(GetConsentState());
  // Queued even when this object is disabled, since OnEnable starts asking if it finds the queue
  // filled.
  onStateRecieved.push_back(std::move(onStateDetermined));
  if (!IsActiveAndEnabled())
    Log::Error("TrackingConsent is unable to wait for the consent state, as this object is disabled");
  else if (!isRunning)
    StartAsking();
}

void TrackingConsent::RequestConsent() {
  if (inGamePrompt && inGamePrompt.Interface()->ShowDialog({this, &TrackingConsent::ConfirmTracking},
                                                           {this, &TrackingConsent::DeclineTracking}))
    return;
  Log::Error("TrackingConsent is unable to request tracking permission from the player. Assuming denied");
  DeclineTracking();
}

void TrackingConsent::OnEnable() {
  if (!onStateRecieved.empty())
    StartAsking();
}

void TrackingConsent::OnDisable() {
  StopAllRoutines();
  // A stopped routine does not reach its own reset. Left true, the flag would make a poll wait
  // although an answer is stored.
  isRunning = false;
}

void TrackingConsent::StartAsking() {
  isRunning = true;
  StartRoutine(DetermineConsent());
}

Routine TrackingConsent::DetermineConsent() {
  // Switched on again after the player answered an earlier prompt, it hands that answer on instead of asking twice.
  if (GetConsentState() == ConsentState::Unknown)
    RequestConsent();
  while (GetConsentState() == ConsentState::Unknown)
    co_await NextFrame();
  // Done before calling back, so that a poll from a callback is answered at once.
  isRunning = false;
  const ConsentState state = GetConsentState();
  // The queue is emptied before the first callback runs, so a callback that polls cannot change
  // the list being walked.
  for (const Callback& callback : std::exchange(onStateRecieved, {}))
    callback(state);
}

} // namespace Nimbrel::Privacy
