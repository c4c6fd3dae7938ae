#pragma once

#include "backend/models/functions/SocialFunctions.h"
#include "engine/scene/Component.h"
#include "sdk/playfab/PlayerCalls.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Kivo4 {

/// The row of a friend or of a request. Its labels, buttons and markers are all optional.
class FriendEntryUI : public Engine::Component {
public:
  const Sdk::PlayFab::FriendInfo& FriendInfo() const { return friendInfo; }
  /// Only the bean's picture is waited for.
  Engine::Task<> Bind(Sdk::PlayFab::FriendInfo entry, EFriendTag frienshipState);
  void SetMarkers(EFriendTag tag);
  void SetButtons(EFriendTag tag);
  void SetFriendshipStateLabel(EFriendTag tag);

  void UI_FriendButtonPressed();
  Engine::Task<> UI_AcceptFriendRequest();
  /// Removes, cancels or rejects.
  Engine::Task<> UI_RevokeFriendRequest();

private:
  Engine::Ref<Engine::Image> userIcon;
  Engine::Ref<Engine::Text> displayNameLabel;
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> friendshipStateLabel;
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> cancelFriendshipButtonLabel;
  Engine::Ref<Engine::Text> cancelLabel;
  Engine::Ref<Engine::Button> cancelFriendshipButton;
  Engine::Ref<Engine::Button> acceptFriendshipButton;
  Engine::Ref<Engine::GameObject> receivingFriendshipMarker;
  Engine::Ref<Engine::GameObject> sendingFriendshipMarker;

  Sdk::PlayFab::FriendInfo friendInfo;

  ENGINE_TYPE(FriendEntryUI);
};

} // namespace Kivo4
