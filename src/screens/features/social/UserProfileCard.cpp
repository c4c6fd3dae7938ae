/*
 * Lets the player pick a name and opens the rest of the social screen once a first name is saved.
 * The card takes its icon from PNL_Social and sends the text to SocialService. Whether a name
 * already exists decides both how the card closes and whether the lists are opened afterwards.
 */
#include "screens/features/social/UserProfileCard.h"

#include "backend/ServerService.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/reflect/Register.h"
#include "framework/services/Service.h"
#include "player/SocialService.h"
#include "screens/features/social/PNL_Social.h"
#include "ui/localisation/LocManager.h"

using namespace Engine;
using namespace Nimbrel::Localisation;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(UserProfileCard, type) {
  type.Base<Component>()
      .Field("nameInputField", &UserProfileCard::nameInputField)
      .Field("nameSaveButton", &UserProfileCard::nameSaveButton)
      .Field("userIcon", &UserProfileCard::userIcon)
      .Method("UI_Hide", &UserProfileCard::UI_Hide)
      .Method("UI_HideOrClosePopup", &UserProfileCard::UI_HideOrClosePopup)
      .Method("UI_TrySaveName", &UserProfileCard::UI_TrySaveName);
}

void UserProfileCard::Show() {
  Owner().SetActive(true);
  userIcon->SetSprite(PNL_Social::Get()->UserBeanIcon());
  RefreshUserDisplayNameUI();
}

void UserProfileCard::RefreshUserDisplayNameUI() {
  // Without a name the field stays empty and its placeholder says so, so that nothing typed mixes with that text.
  nameInputField->SetText(PNL_Social::UserHasName() ? ServerService::User()->DisplayName() : "");
}

Task<bool> UserProfileCard::TrySaveDisplayName() {
  // An empty field is refused here without asking the service. The card stays open, as it does for
  // a refused name.
  if (nameInputField->GetText().empty()) {
    PNL_Social::ShowError("Popups_NameIsEmpty"_loc);
    co_return false;
  }
  const auto saved = co_await Service::Get<SocialService>()->TrySaveCharacterName(nameInputField->GetText());
  if (!saved.Accepted) {
    PNL_Social::ShowError("Popups_NameNotAllowed"_loc);
    co_return false;
  }
  // Shows the text the service returned, which may differ from what was typed.
  nameInputField->SetText(saved.Text);
  // Looks the name up again, so the user's data has to hold the new name by now; otherwise this
  // would close the whole screen.
  UI_HideOrClosePopup();
  co_return true;
}

void UserProfileCard::UI_HideOrClosePopup() {
  if (PNL_Social::UserHasName())
    UI_Hide();
  else
    PNL_Social::Get()->UI_ClosePopup_Cancel();
}

Task<> UserProfileCard::UI_TrySaveName() {
  // Has to be read before the save, after which the player has a name and a first one could not be
  // told from a change.
  const bool isFirstName = !PNL_Social::UserHasName();
  if (!co_await TrySaveDisplayName())
    co_return;
  const auto social = PNL_Social::Get();
  social->RefreshUserDisplayNameUI().Detach();
  // The screen opened with its lists shut.
  if (isFirstName) {
    social->ShowFriendsTab();
    social->RefreshOneVsOneList();
  }
}

} // namespace Kivo4
