#pragma once

#include "engine/reflect/Record.h"
#include "engine/tasks/Task.h"

namespace Sdk::Consent {

// The simulated consent service. Its answers come on a later frame, and give an error or none.

ENGINE_DEFINE_ENUM(ConsentStatus, Unknown, NotRequired, Required, Obtained);

struct FormError {
  int ErrorCode = 0;
  std::string Message;
};
using FormResult = std::optional<FormError>;

/// For unattended runs.
struct ConsentOptions {
  /// Stands in for the player, who then sees no form.
  std::optional<bool> answer;
  FormResult updateError;
};

/// A refusal leaves it `Required`.
ConsentStatus Status();
/// Whether a service may record anything about the player: not before the answer, nor after a refusal.
inline bool MayCollect() {
  return Status() == ConsentStatus::Obtained || Status() == ConsentStatus::NotRequired;
}
inline bool CanRequestAds() {
  return Status() == ConsentStatus::Obtained;
}
inline bool PrivacyOptionsRequired() {
  return true;
}
void Reset();

Engine::Task<FormResult> Update();
/// Shows nothing once the player has answered.
Engine::Task<FormResult> LoadAndShowConsentFormIfRequired();
Engine::Task<FormResult> ShowPrivacyOptionsForm();

} // namespace Sdk::Consent
