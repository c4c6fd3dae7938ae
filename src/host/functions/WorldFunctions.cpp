/*
 * Lets the player buy the items of their active area and then complete it. Both handlers load a
 * WorldProgress, check the named area against it and answer with its record. Repeating a request
 * that already succeeded gives success again, without a second charge or completion.
 */
#include "backend/models/functions/WorldFunctions.h"
#include "host/functions/FunctionTable.h"
#include "host/rules/WorldProgress.h"
#include "host/store/Inventory.h"

namespace Kivo4::Host {

namespace {

void Buy(const Player& player, WorldProgress& world, const std::string& itemId) {
  const auto& items = world.ActiveArea().AreaItems;
  const auto found = std::ranges::find(items, itemId, &AreaItemSettings::Id);
  if (found == items.end())
    throw SoftRefusal(EBlunkError::ItemIdNotFound);
  const AreaItemSettings& item = **found;
  // Dependencies are positions in the area's own item list, and all of them must be placed first;
  // an item without any is on offer at once.
  const bool isOffered = std::ranges::all_of(
      item.Dependencies, [&](int position) { return world.IsPlaced(*Engine::At(items, position)); });
  // Take comes last in the condition, so coins leave the balance only for an item on offer. The
  // item is placed only once it is paid for.
  if (!isOffered || !Inventory(player).Take(Coins, item.Cost))
    throw SoftRefusal();
  world.Place(item);
}

/// Leaves the area open even after its last item: the client asks for the completion once it has shown it.
Answer Purchase(const Player& player, const PurchaseAreaItem::Request& request) {
  WorldProgress world(player);
  const AreaPlayerData* area = world.Reached(request.EnvironmentId, request.AreaId);
  // An item already placed in a reached area counts as bought, even if that area is no longer the
  // active one.
  const bool isRepeat = area && std::ranges::count(area->PlacedAreaItemIds, request.AreaItemId) > 0;
  if (!isRepeat) {
    if (!world.IsActive(request.EnvironmentId, request.AreaId))
      throw SoftRefusal();
    Buy(player, world, request.AreaItemId);
  }
  return PurchaseAreaItem::Response{.PurchaseSuccessful = true, .WorldPlayerData = world.Record()};
}

Answer Complete(const Player& player, const CompleteArea::Request& request) {
  WorldProgress world(player);
  if (world.IsActive(request.EnvironmentId, request.AreaId)) {
    if (!world.IsActiveAreaBuilt())
      throw HardRefusal("The area still has items to place");
    // Only the active area is completed here. One that was reached earlier falls through to the
    // answer unchanged.
    world.CompleteActiveArea();
  } else if (!world.Reached(request.EnvironmentId, request.AreaId)) {
    throw HardRefusal("The player has not reached that area");
  }
  return Answer(CompleteArea::Response{.WorldPlayerData = world.Record()}).With(player.Load<UserSecondaryData>());
}

const FunctionTable functions{Serve<PurchaseAreaItem>(Purchase), Serve<CompleteArea>(Complete)};

} // namespace

} // namespace Kivo4::Host
