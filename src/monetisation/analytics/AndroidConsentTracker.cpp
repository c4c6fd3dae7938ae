/*
 * Runs the consent SDK's two forms as coroutines that share one slot, shownForm. Each flow claims
 * the slot through Begin before its first call to the SDK and frees it after the last, which keeps
 * the forms from overlapping. SDK errors are logged and not passed on, so a finished task does not
 * tell the caller that consent was given.
 */
#include "monetisation/analytics/AndroidConsentTracker.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"
#include "engine/tasks/Wait.h"

using namespace Engine;

namespace Nimbrel::Analytics {

namespace {

using Form = AndroidConsentTracker::RequestedFormStatusTypes;

// Empty while no flow is running. RequestedFormStatus turns the empty state into NothingShown.
AppStatic<std::optional<Form>> shownForm;

/// False when another is up.
bool Begin(Form form, std::string_view purpose) {
  if (*shownForm) {
    Log::Info("AndroidConsentTracker: Tried updating {}, but already showing a form [{}].", purpose,
              EnumName(**shownForm));
    return false;
  }
  *shownForm = form;
  return true;
}

} // namespace

Form AndroidConsentTracker::RequestedFormStatus() {
  return shownForm->value_or(Form::NothingShown);
}

// The slot is taken before the status update, so RequestedFormStatus answers ShowingConsentForm
// while nothing is on screen yet, and also when no form turns out to be required.
Task<> AndroidConsentTracker::UpdateConsentManagementAsync() {
  if (!Begin(Form::ShowingConsentForm, "consent management")) {
    co_await NextFrame();
    co_return;
  }
  Log::Info("AndroidConsentTracker: Updating consent management.");
  Log::Info("AndroidConsentTracker: Checking the current consent information status.");
  if (const auto updateError = co_await Sdk::Consent::Update())
    Log::Error("AndroidConsentTracker: Consent error received in OnConsentInfoUpdated: [Error {}] {}",
               updateError->ErrorCode, updateError->Message);
  else {
    Log::Info("AndroidConsentTracker: Loading & showing consent form if required.");
    if (const auto error = co_await Sdk::Consent::LoadAndShowConsentFormIfRequired())
      Log::Error("AndroidConsentTracker: Consent gathering error received during LoadAndShowConsentFormIfRequired: "
                 "[Error {}] {}",
                 error->ErrorCode, error->Message);
    else
      Log::Info("AndroidConsentTracker: Consent has been gathered.");
  }
  // Reached after success and after either logged error. A slot left full would make Begin refuse
  // every later request of both kinds.
  shownForm->reset();
}

Task<> AndroidConsentTracker::OnPrivacySettingsClickedAsync() {
  if (!Begin(Form::ShowingPrivacyForm, "Privacy Options")) {
    co_await NextFrame();
    co_return;
  }
  Log::Info("AndroidConsentTracker: Showing privacy options form.");
  if (const auto error = co_await Sdk::Consent::ShowPrivacyOptionsForm())
    Log::Error("AndroidConsentTracker: Error showing privacy options form with error: [Error {}] {}", error->ErrorCode,
               error->Message);
  else
    Log::Info("AndroidConsentTracker: Privacy options form completed.");
  shownForm->reset();
}

} // namespace Nimbrel::Analytics
