#pragma once

#include "foundation/objects/SerialisableInterface.h"
#include "foundation/privacy/IConfirmationDialog.h"
#include "foundation/savedata/IKeyedData.h"
#include "foundation/singletons/MonoSingleton.h"

namespace Nimbrel::Privacy {

ENGINE_DEFINE_ENUM(ConsentState, Unknown, Restricted, Denied, Authorized);

/// Finds out once whether the player allows tracking, stores the answer and hands it to everybody who asked.
class TrackingConsent : public Singleton::MonoSingleton<TrackingConsent> {
public:
  using Callback = Engine::Delegate<void(ConsentState)>;

  /// For build tooling; this platform has no such prompt.
  enum class TrackingConsentFeatures { UseNativePrompt };

  static constexpr char RESULT_PREF_KEY[] = "NB_PRIV_CONSENT_RESULT";

  /// Where the answer is stored: the preferences, unless another container is assigned.
  Engine::Ref<Data::IKeyedData> KeyedData() const;
  void SetKeyedData(Engine::Ref<Data::IKeyedData> container) { keyedDataContainer.SetInterface(std::move(container)); }

  ConsentState GetConsentState() const;
  void ConfirmTracking() { Store(ConsentState::Authorized); }
  void DeclineTracking() { Store(ConsentState::Denied); }

  /// Calls back at once with a stored answer. Otherwise it asks the player, as soon as it is enabled.
  void PollTrackingConsent(Callback onStateDetermined);
  /// Without a dialog that can be shown, the answer is `Denied`.
  void RequestConsent();

private:
  void OnEnable() override;
  void OnDisable() override;

  void Store(ConsentState state);
  void StartAsking();
  Engine::Routine DetermineConsent();

  Objects::SerialisableInterface<Interfaces::IConfirmationDialog> inGamePrompt;
  Objects::SerialisableInterface<Data::IKeyedData> keyedDataContainer;
  std::vector<Callback> onStateRecieved;
  bool isRunning = false;

  ENGINE_TYPE(TrackingConsent);
};

} // namespace Nimbrel::Privacy
