#pragma once

#include "engine/reflect/Record.h"
#include "engine/tasks/Routine.h"
#include "sdk/consent/Consent.h"

namespace Nimbrel::Analytics {

/// Runs the consent service's forms, one at a time. A request made while one is up ends without waiting for it.
class AndroidConsentTracker {
public:
  enum class RequestedFormStatusTypes { ShowingConsentForm, ShowingPrivacyForm, NothingShown };
  ENGINE_NESTED_ENUM(RequestedFormStatusTypes, ShowingConsentForm, ShowingPrivacyForm, NothingShown);

  static RequestedFormStatusTypes RequestedFormStatus();
  static Engine::Task<> UpdateConsentManagementAsync();
  static Engine::Task<> OnPrivacySettingsClickedAsync();
  static Engine::Routine UpdateConsentManagement() { co_await UpdateConsentManagementAsync(); }
  static Engine::Routine OnPrivacySettingsClicked() { co_await OnPrivacySettingsClickedAsync(); }

  static void ResetConsent() { Sdk::Consent::Reset(); }
  static bool ArePrivacyOptionsRequired() { return Sdk::Consent::PrivacyOptionsRequired(); }
  static bool CanRequestAds() { return Sdk::Consent::CanRequestAds(); }
};

} // namespace Nimbrel::Analytics
