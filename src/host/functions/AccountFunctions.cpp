/*
 * Serves the functions that set up, reset and flag an account and choose its bean. Whether the
 * player is a developer decides between wiping an account and merely mending it. Flag is what sets
 * that statistic, under the limits of MayBeDeveloper.
 */
#include "backend/models/functions/AccountFunctions.h"
#include "host/functions/FunctionTable.h"
#include "host/rules/Accounts.h"
#include "host/store/Inventory.h"
#include "host/store/Statistic.h"

namespace Kivo4::Host {

namespace {

/// The debug panel's reset sends this too.
Answer SetUp(const Player& player, const NewUserSetup::Request&) {
  // For anyone but a developer this keeps the progress and only mends the account.
  if (IsDeveloper(player))
    ResetAccount(player);
  else
    MendAccount(player);
  return NewUserSetup::Response{.UserTitleId = player.EntityId()};
}

Answer ClearSaveData(const Player& player, const AzureRequestCommon&) {
  if (!IsDeveloper(player))
    throw HardRefusal("Only a developer may clear their save data");
  ResetAccount(player);
  return {};
}

/// Refuses softly, as a failed function would stop the game's start.
Answer Flag(const Player& player, const FlagAsDevUser::Request& request) {
  const std::string subject = request.UserPlayfabMasterId.value_or("");
  // A missing or empty id means the caller, and another player's id is refused. MayBeDeveloper
  // matters only for turning the flag on; turning it off is open to everyone.
  if ((!subject.empty() && subject != player.id) || (request.UserIsDeveloper && !MayBeDeveloper(player)))
    throw SoftRefusal();
  Statistic::IsDev().Set(player, request.UserIsDeveloper ? 1 : 0);
  return {};
}

Answer Equip(const Player& player, const SetUsersEquipedBean::Request& request) {
  const Product* bean = player.context.title.FindProduct(request.BeanID);
  // The checks run left to right, so IsBean is not called on a missing product. The bean must be
  // in the catalogue, be a bean and be owned.
  if (!bean || !bean->IsBean() || !Inventory(player).Owns(request.BeanID))
    throw SoftRefusal(EBlunkError::ItemIdNotFound);
  player.Edit<UserCoreData>([&](auto& core) { core.EquippedBean = request.BeanID; });
  return {};
}

const FunctionTable functions{Serve<NewUserSetup>(SetUp), Serve("DebugClearSaveData", ClearSaveData),
                              Serve<FlagAsDevUser>(Flag), Serve<SetUsersEquipedBean>(Equip)};

} // namespace

} // namespace Kivo4::Host
