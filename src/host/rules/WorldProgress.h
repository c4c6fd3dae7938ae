#pragma once

#include "host/store/Player.h"

namespace Kivo4::Host {

/// A player's way through the world. Progress pairs with the layout by position, and its last area is the active one.
/// Every change is saved at once.
class WorldProgress {
public:
  /// Starts a player who has no progress in the first area.
  explicit WorldProgress(Player player);

  const WorldPlayerData& Record() const { return record; }
  const EnvironmentSettings& ActiveEnvironment() const;
  const AreaSettings& ActiveArea() const;

  bool IsActive(const std::string& environmentId, const std::string& areaId) const;
  /// The progress in an area that the player has reached, or null.
  const AreaPlayerData* Reached(const std::string& environmentId, const std::string& areaId) const;
  /// In the active area.
  bool IsPlaced(const AreaItemSettings& item) const;
  bool IsActiveAreaBuilt() const;

  void Place(const AreaItemSettings& item);
  /// Frees the area's bean and opens the next area. The world's last one stays active.
  void CompleteActiveArea();

private:
  size_t EnvironmentPosition() const;
  size_t AreaPosition() const;
  AreaPlayerData& ActiveProgress() const;
  void OpenEnvironment(const EnvironmentSettings& environment);
  void OpenArea(const AreaSettings& area);

  Player player;
  WorldPlayerData record;
};

} // namespace Kivo4::Host
