#pragma once

#include "backend/models/WorldLayout.h"
#include "backend/models/WorldPlayerData.h"
#include "engine/scene/Component.h"
#include "framework/services/IService.h"

namespace Kivo4 {

class Area;

/// Keeps the player's place in the world and turns coins into decorations. Progress records pair with the world's
/// settings by position, and the last record is the active area; the map may show an earlier one in its stead.
class WorldService : public Engine::Component,
                     public Nimbrel::GameFramework::IServiceAsync,
                     public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  Engine::Task<> InitEssentials() override;
  std::string EssentialsLoadingMessage() const override { return "Waiting Patiently..."; }
  std::string FinalLoadingMessage() const override { return "Making Hotdogs..."; }

  /// These four throw while no area is active. A server's answer replaces the records, so keep none across a wait.
  std::shared_ptr<EnvironmentSettings> ActiveEnvSettings() const { return Active().environment; }
  std::shared_ptr<AreaSettings> ActiveAreaSettings() const { return Active().area; }
  std::shared_ptr<EnvironmentPlayerData> ActiveEnvSavedData() const { return Active().environmentProgress; }
  std::shared_ptr<AreaPlayerData> ActiveAreaSavedData() const { return Active().areaProgress; }
  /// None while it loads and while an earlier area is shown.
  Engine::Ref<Area> ActiveAreaAsset() const { return activeAreaAsset; }

  bool IsViewingPreviousArea() const { return isViewingPreviousArea; }
  Engine::Ref<Area> PreviousAreaAsset() const { return previousAreaAsset; }
  std::shared_ptr<AreaSettings> PreviousAreaSettings() const { return previousAreaSettings; }
  /// The earlier area while one is viewed, else the active one.
  Engine::Ref<Area> ShownAreaAsset() const { return isViewingPreviousArea ? previousAreaAsset : activeAreaAsset; }

  /// Works out the active area afresh and shows it with its placed items.
  Engine::Task<> SetupWorldArea(float delayBetweenPlacement, bool immediate);
  /// Pairs the user's world record with the settings, adding the first records if it has none.
  void SetActiveData();
  /// Loads it as the active area if it is the very object that `ActiveAreaSettings` gives, else as an earlier one.
  Engine::Task<> LoadAreaAsset(std::shared_ptr<AreaSettings> areaData);
  Engine::Task<> PlaceAllBuildTaskItems(float delayBetweenPlacement, bool immediate);
  /// Goes back to the active area if the earlier one is not loaded.
  Engine::Task<> PlaceAllItemsInPreviousArea(std::shared_ptr<EnvironmentSettings> envSettings,
                                             std::shared_ptr<AreaSettings> areaSettings);
  void UnloadActiveAreaAsset();
  /// Releases the earlier area.
  void UnloadCurrentArea();
  void EnableCurrentAreaObject(bool enable);
  std::string GetCurrentAreaPlaylistID() const;

  /// Buys an item; true once the back end has taken the coins. After an area's last item it also completes the area.
  Engine::Task<bool> TryCompleteBuildTask(std::shared_ptr<AreaItemSettings> areaItem);
  /// Fires `AreaCompletedEvent`, or `AreaEnteredEvent` if the back end refuses or cannot be reached.
  Engine::Task<> CompleteActiveArea(bool forceCompletion);

  bool IsActiveAreaBuildTaskCompleted(const std::string& buildItemId) const;
  /// Every item of an area that the player has reached counts as built.
  bool HasBuildTaskBeenCompleted(const std::string& buildItemId,
                                 const std::shared_ptr<AreaSettings>& areaSettings) const;
  bool IsAreaItemAvailableForPurchase(const std::shared_ptr<AreaItemSettings>& areaItem) const;
  /// Counts against the loaded area, and throws without it.
  bool AreAllBuildTasksCompletedInActiveArea() const;
  bool AreAllAreasCompletedInActiveEnv() const;
  bool CanMoveToNextArea() const { return AreAllBuildTasksCompletedInActiveArea(); }
  bool CanMoveToNextEnvironment() const { return AreAllAreasCompletedInActiveEnv(); }
  /// True for any fully built area of the last environment.
  bool HasPlayerFinishedAllAreas() const;
  bool IsPlayerInFirstArea() const;

private:
  struct Pairing {
    std::shared_ptr<EnvironmentSettings> environment;
    std::shared_ptr<AreaSettings> area;
    std::shared_ptr<EnvironmentPlayerData> environmentProgress;
    std::shared_ptr<AreaPlayerData> areaProgress;
  };

  const Pairing& Active() const;
  Engine::Task<> ShowWorld(std::string doneMessage);
  Engine::Task<> OnReFetch() { return ShowWorld("World server re-fetch init"); }
  Engine::Task<> AnnouncePurchase(std::string envId, std::string areaId, std::shared_ptr<AreaItemSettings> item);
  /// False when the back end refuses.
  Engine::Task<bool> RequestCompletion(std::string envId, std::string areaId);

  std::optional<Pairing> active;
  Engine::Ref<Area> activeAreaAsset;
  bool isViewingPreviousArea = false;
  Engine::Ref<Area> previousAreaAsset;
  std::shared_ptr<AreaSettings> previousAreaSettings;
  bool contentVersionResolved = false;

  ENGINE_TYPE(WorldService);
};

} // namespace Kivo4
