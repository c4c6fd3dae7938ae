// Start-up, player data, world progress and the hub bean.
#pragma once

#include <string>

namespace Kivo4::Events {

/// The root machine entered "MainMenu".
struct GameStateChangedEvent {};
/// The title screen was shown.
struct GameLoadedCompletedEvent {};

struct ServerInitStartEvent {};
/// Not fired when the back end's set-up fails.
struct ServerInitCompleteEvent {
  float InitTime = 0; ///< Seconds.
};
struct CloudscriptErrorEvent {};
/// Loses all its listeners whenever a minigame unloads.
struct UserDataUpdatedEvent {};

struct CurrencyReceivedEvent {
  std::string CurrencyCode;
  int Amount = 0; ///< Always positive.
  int NewTotalAmount = 0;
};
struct CurrencySpentEvent {
  std::string CurrencyCode;
  int Amount = 0; ///< Always positive.
  int NewTotalAmount = 0;
};

struct WorldActiveDataChangedEvent {};
/// An area completed earlier was opened for viewing. Not fired for the active area.
struct AreaEnteredEvent {};
struct AreaItemPurchasedEvent {
  std::string ItemId;
  bool LastItemInArea = false;
  int CoinTotal = 0;
  int AreaItemNumber = 0;
};
struct AreaCompletedEvent {
  std::string CompletedAreaId;
  std::string BeanReward;
  std::string NewAreaId; ///< Empty even when a next area exists.
};
struct EnvironmentCompletedEvent {
  std::string EnvId;
};
/// Fired only in the hub's area-completed sequence.
struct LoadedAreaAssetEvent {};
struct DownloadMinigameAssetsEvent {};

struct WorldHubPlayBeanIdleEvent {};
struct WorldHubPlayBeanMoveEvent {};
struct BeanEquipedEvent {};
struct FTUEForceBeanCollectionsStepEvent {};

struct PushNotificationOpenedEvent {
  std::string PushNotificationId;
};

} // namespace Kivo4::Events
