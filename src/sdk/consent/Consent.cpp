/*
 * Works out the consent status from two pieces of state: an in-memory flag that a successful
 * Update sets, and the player's stored answer. Until the flag is set the status is Unknown
 * whatever is stored, so Update has to come first in each run.
 */
#include "sdk/consent/Consent.h"

#include "engine/base/AppStatic.h"
#include "engine/scene/Application.h"
#include "engine/storage/Preferences.h"
#include "engine/tasks/Wait.h"
#include "sdk/dialog/SimulatedDialog.h"

using namespace Engine;

namespace Sdk::Consent {

namespace {

constexpr char AnswerKey[] = "_SimulatedConsent";

AppStatic<bool> updated;

const ConsentOptions& Options() {
  return App().Settings().Options<ConsentOptions>();
}

} // namespace

ConsentStatus Status() {
  if (!*updated)
    return ConsentStatus::Unknown;
  return Preferences::GetInt(AnswerKey) != 0 ? ConsentStatus::Obtained : ConsentStatus::Required;
}

void Reset() {
  *updated = false;
  Preferences::DeleteKey(AnswerKey);
}

// A failed update does not undo an earlier success, because the flag is only ever or-ed here.
Task<FormResult> Update() {
  *updated |= !Options().updateError;
  co_return Options().updateError;
}

Task<FormResult> LoadAndShowConsentFormIfRequired() {
  // Tests that an answer exists, not what it is, so a stored refusal (0) is not asked about again.
  if (!Preferences::HasKey(AnswerKey))
    co_await ShowPrivacyOptionsForm();
  co_return FormResult();
}

Task<FormResult> ShowPrivacyOptionsForm() {
  co_await NextFrame();
  std::optional<bool> accepted = Options().answer;
  if (!accepted)
    accepted = co_await SimulatedDialog::Ask("SimulatedConsent");
  Preferences::SetInt(AnswerKey, *accepted ? 1 : 0);
  Preferences::Save();
  co_return FormResult();
}

} // namespace Sdk::Consent
