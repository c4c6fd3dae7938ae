/*
 * Tracks which area of the title's world a player is in, from a record loaded once and saved after
 * each change. The active area is not stored: it is worked out from how many environments and
 * areas the record holds, so opening one means appending an entry. The constructor makes sure
 * there is at least one, on which the position methods depend.
 */
#include "host/rules/WorldProgress.h"

#include "host/store/Inventory.h"

namespace Kivo4::Host {

// `record` is loaded through `player`, so `player` must stay declared before it.
WorldProgress::WorldProgress(Player owner) : player(std::move(owner)), record(player.Load<WorldPlayerData>()) {
  if (record.EnvironmentsProgress.empty())
    OpenEnvironment(*player.context.title.world.front());
}

// A title that has shrunk leaves its players in what is now its last area.
size_t WorldProgress::EnvironmentPosition() const {
  // With three environments reached and two left in the title, this gives min(3, 2) - 1 = 1. An
  // empty record would wrap around to a huge index.
  return std::min(record.EnvironmentsProgress.size(), player.context.title.world.size()) - 1;
}

size_t WorldProgress::AreaPosition() const {
  const auto& reached = record.EnvironmentsProgress[EnvironmentPosition()]->AreasProgress;
  return std::min(reached.size(), ActiveEnvironment().Areas.size()) - 1;
}

const EnvironmentSettings& WorldProgress::ActiveEnvironment() const {
  return *player.context.title.world[EnvironmentPosition()];
}

const AreaSettings& WorldProgress::ActiveArea() const {
  return *ActiveEnvironment().Areas[AreaPosition()];
}

// It can return a mutable reference from a const method because the record holds its entries by
// pointer.
AreaPlayerData& WorldProgress::ActiveProgress() const {
  return *record.EnvironmentsProgress[EnvironmentPosition()]->AreasProgress[AreaPosition()];
}

bool WorldProgress::IsActive(const std::string& environmentId, const std::string& areaId) const {
  return ActiveEnvironment().EnvId == environmentId && ActiveArea().AreaId == areaId;
}

// Searches the record rather than the layout, so an area the title has since dropped is still
// found.
const AreaPlayerData* WorldProgress::Reached(const std::string& environmentId, const std::string& areaId) const {
  for (const auto& environment : record.EnvironmentsProgress)
    for (const auto& area : environment->AreasProgress)
      if (environment->EnvironmentId == environmentId && area->AreaId == areaId)
        return area.get();
  return nullptr;
}

bool WorldProgress::IsPlaced(const AreaItemSettings& item) const {
  return std::ranges::count(ActiveProgress().PlacedAreaItemIds, item.Id) > 0;
}

bool WorldProgress::IsActiveAreaBuilt() const {
  // An area without items counts as built.
  return std::ranges::all_of(ActiveArea().AreaItems, [this](const auto& item) { return IsPlaced(*item); });
}

void WorldProgress::Place(const AreaItemSettings& item) {
  ActiveProgress().PlacedAreaItemIds.push_back(item.Id);
  player.Save(record);
}

void WorldProgress::CompleteActiveArea() {
  // The reward must be granted before the next area is opened, because `ActiveArea` changes with
  // it.
  if (const std::string& bean = ActiveArea().RewardBeanName; !bean.empty())
    Inventory(player).Grant(bean);
  player.Edit<UserSecondaryData>([](auto& secondary) { secondary.FirstAreaCompleted = true; });

  const auto& world = player.context.title.world;
  // In an environment of three areas, position 1 opens area 2; position 2 fails the test and opens
  // the next environment instead.
  if (AreaPosition() + 1 < ActiveEnvironment().Areas.size())
    OpenArea(*ActiveEnvironment().Areas[AreaPosition() + 1]);
  else if (EnvironmentPosition() + 1 < world.size())
    OpenEnvironment(*world[EnvironmentPosition() + 1]);
}

void WorldProgress::OpenEnvironment(const EnvironmentSettings& environment) {
  // The environment must be appended first, since `OpenArea` adds to the last one reached; its
  // save then stores both.
  record.EnvironmentsProgress.push_back(std::make_shared<EnvironmentPlayerData>(environment.EnvId));
  OpenArea(*environment.Areas.front());
}

void WorldProgress::OpenArea(const AreaSettings& area) {
  record.EnvironmentsProgress[EnvironmentPosition()]->AreasProgress.push_back(
      std::make_shared<AreaPlayerData>(area.AreaId));
  player.Save(record);
}

} // namespace Kivo4::Host
