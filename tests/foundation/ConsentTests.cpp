/*
 * Checks how a request for tracking consent is answered, with a dialog and without one. The first
 * test holds back the confirmation of a fake dialog, so that several polls wait on one prompt and
 * their answers can be read in order. The second leaves the dialog out and follows the stored
 * answer through a change of data container.
 */
#include "engine/reflect/Register.h"
#include "engine/storage/Preferences.h"
#include "foundation/privacy/TrackingConsent.h"
#include "foundation/savedata/DataProfile.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Nimbrel::Privacy;
using testing::ElementsAre;

namespace ConsentTests {

struct ConsentPrompt : Component, Nimbrel::Interfaces::IConfirmationDialog {
  // Keeps the callback instead of calling it, so the test decides when the user answers. The
  // result is true from the first call on, which reports the dialog as shown.
  bool ShowDialog(Action onConfirm, Action) override {
    confirm = onConfirm;
    return ++shown > 0;
  }

  Action confirm;
  int shown = 0;
  ENGINE_TYPE(ConsentPrompt);
};
ENGINE_REGISTER(ConsentPrompt, type) {
  type.Base<Component>().Implements<IConfirmationDialog>();
}

TEST(TrackingConsent, AsksOnceAndAnswersEverybodyInOrder) {
  Testing::Driver driver;
  const auto prompt =
      driver.Spawn(R"({"name": "Consent", "ConsentPrompt": {}, "TrackingConsent": {"inGamePrompt": "."}})")
          ->GetComponent<ConsentPrompt>();
  const auto consent = TrackingConsent::Instance();
  std::vector<std::string> answers;
  const auto note = [&](std::string who) {
    return [&answers, who](ConsentState state) { answers.push_back(who + EnumName(state)); };
  };
  // This callback polls again from inside its own answer; the nested poll is answered before the
  // second waiter.
  consent->PollTrackingConsent([&](ConsentState) { consent->PollTrackingConsent(note("nested ")); });
  consent->PollTrackingConsent(note("second "));
  EXPECT_EQ(prompt->shown, 1);

  // An answer that arrives while the component is disabled is held back, even over frames, and
  // handed out when it is enabled again.
  consent->SetEnabled(false);
  prompt->confirm();
  driver.RunFrames(2);
  EXPECT_THAT(answers, ElementsAre());
  consent->SetEnabled(true);
  EXPECT_THAT(answers, ElementsAre("nested Authorized", "second Authorized"));
  EXPECT_EQ(prompt->shown, 1) << "the answer given while it was off is not asked for again";
  EXPECT_EQ(Preferences::GetInt("NB_PRIV_CONSENT_RESULT"), 3);
}

TEST(TrackingConsent, WithoutADialogItStoresDeniedInItsContainer) {
  Testing::Driver driver;
  const auto consent =
      driver
          .Spawn(
              R"({"name": "Consent", "TrackingConsent": {"keyedDataContainer": {"asset": {"type": "DataProfile"}}}})")
          ->GetComponent<TrackingConsent>();
  ConsentState answer{};
  consent->PollTrackingConsent([&](ConsentState state) { answer = state; });
  EXPECT_EQ(answer, ConsentState::Denied);
  EXPECT_EQ(driver.TakeErrors("Assuming denied"), 1);
  // The answer went into the configured container, so the preferences stay untouched.
  EXPECT_FALSE(Preferences::HasKey("NB_PRIV_CONSENT_RESULT"));

  Nimbrel::SaveData::DataProfile other;
  consent->SetKeyedData(&other);
  EXPECT_EQ(consent->GetConsentState(), ConsentState::Unknown);
  // Dropping the replacement brings back the state that was stored before the swap.
  consent->SetKeyedData(nullptr);
  EXPECT_EQ(consent->GetConsentState(), ConsentState::Denied);
}

} // namespace ConsentTests
