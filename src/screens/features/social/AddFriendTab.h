#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class InputField;
} // namespace Engine

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Kivo4 {

/// Finds a player by name and invites them. Its one button does the first and then the second.
class AddFriendTab : public Engine::Component {
public:
  void Init() {}
  void Show();
  void Hide() { Owner().SetActive(false); }
  Engine::Task<> RefreshUI();

  Engine::Task<> UI_SearchAndInviteButtonPressed() { return searchResultDisplayName.empty() ? Search() : Invite(); }

private:
  Engine::Task<> Search();
  Engine::Task<> Invite();

  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> searchAndInviteButtonLabel;
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> infoLabel;
  Engine::Ref<Engine::Button> searchAndInviteButton;
  Engine::Ref<Engine::InputField> friendNameInputField;

  /// Empty until a search has found somebody who can be invited.
  std::string searchResultDisplayName;

  ENGINE_TYPE(AddFriendTab);
};

} // namespace Kivo4
