#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class InputField;
} // namespace Engine

namespace Kivo4 {

/// Where the player chooses their display name.
class UserProfileCard : public Engine::Component {
public:
  void Show();
  void RefreshUserDisplayNameUI();
  /// Hides the card if the name was taken on, and otherwise shows the error popup.
  Engine::Task<bool> TrySaveDisplayName();

  void UI_Hide() { Owner().SetActive(false); }
  /// A player who still has no name leaves the whole screen.
  void UI_HideOrClosePopup();
  Engine::Task<> UI_TrySaveName();

private:
  Engine::Ref<Engine::InputField> nameInputField;
  Engine::Ref<Engine::Button> nameSaveButton;
  Engine::Ref<Engine::Image> userIcon;

  ENGINE_TYPE(UserProfileCard);
};

} // namespace Kivo4
