#pragma once

#include "backend/models/functions/SocialFunctions.h"
#include "engine/scene/Component.h"

namespace Kivo4 {

class FriendEntryUI;
class ListStatus;

/// A tab that lists the entries of the friend list that have certain tags. It asks the back end on every showing.
class FriendListTab : public Engine::Component {
public:
  void Init();
  void Hide();
  /// False if it was overtaken by another rebuild or by `Hide`.
  Engine::Task<bool> RefreshFriendsPanel();
  void ClearFriendsList();

private:
  /// From the bottom of the list to its top.
  virtual std::vector<EFriendTag> ListedTags() const = 0;

  Engine::Ref<Engine::GameObject> friendsListHolder;
  Engine::Ref<FriendEntryUI> friendEntryTemplate;
  Engine::Ref<ListStatus> status;

  ENGINE_TYPE(FriendListTab);
};

class FriendsTab : public FriendListTab {
public:
  /// It appears once its list is built.
  Engine::Task<> Show();

private:
  std::vector<EFriendTag> ListedTags() const override { return {EFriendTag::Accepting}; }

  ENGINE_TYPE(FriendsTab);
};

/// Outgoing requests above incoming ones.
class FriendRequestsTab : public FriendListTab {
public:
  Engine::Task<> Show();

private:
  std::vector<EFriendTag> ListedTags() const override { return {EFriendTag::Requesting, EFriendTag::Receiving}; }

  ENGINE_TYPE(FriendRequestsTab);
};

} // namespace Kivo4
