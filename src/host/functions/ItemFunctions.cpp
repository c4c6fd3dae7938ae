#include "backend/models/functions/StoreFunctions.h"
#include "host/functions/FunctionTable.h"
#include "host/store/Inventory.h"

namespace Kivo4::Host {

namespace {

constexpr std::string_view Grimbo = "Grimbo";

const Product& Require(const Player& player, const std::string& itemId, int amount) {
  const Product* product = player.context.title.FindProduct(itemId);
  if (!product)
    throw HardRefusal("The catalogue has no such item");
  if (amount < 1)
    throw HardRefusal("The amount is below 1");
  return *product;
}

/// Every advert bean but Grimbo counts as Toodlum, as in the client.
int& AdvertsWatched(UserSecondaryData& secondary, const std::string& bean) {
  return bean == Grimbo ? secondary.GrimboAdsWatched : secondary.ToodlumAdsWatched;
}

bool IsEarned(const Player& player, const Product& bean) {
  const Title& title = player.context.title;
  if (std::ranges::count(title.economy.startingBeans, bean.ItemId) > 0)
    return true;
  auto secondary = player.Load<UserSecondaryData>();
  const int needed =
      bean.ItemId == Grimbo ? title.settings.NumAdsToWatchForGrimbo : title.settings.NumAdsToWatchForToodlum;
  return bean.CustomText("unlock_process") == "Ads" && AdvertsWatched(secondary, bean.ItemId) >= needed;
}

Answer Purchase(const Player& player, const PurchaseCatalogueItem::Request& request) {
  const Product& product = Require(player, request.ItemId, request.Amount);
  if (!product.VirtualCurrencyPrices.contains(Gems))
    throw HardRefusal("The item is not sold for gems");
  Inventory inventory(player);
  if (product.IsBean() && inventory.Owns(product.ItemId))
    return {};
  if (!inventory.Take(Gems, int64_t{product.VirtualCurrencyPrices.at(Gems)} * request.Amount))
    throw HardRefusal("The player has too few gems");
  inventory.Grant(product, request.Amount);
  return {};
}

/// The client also sends this after a gem purchase and an area's reward, for a bean that it owns by then.
Answer Grant(const Player& player, const GrantItem::Request& request) {
  const Product& bean = Require(player, request.ItemId, request.Amount);
  Inventory inventory(player);
  if (!bean.IsBean() || !(inventory.Owns(bean.ItemId) || IsEarned(player, bean)))
    throw HardRefusal("The player has not earned that item");
  inventory.Grant(bean);
  return {};
}

/// Grants nothing, because it is sent as the advert starts.
Answer CountAdvert(const Player& player, const WatchedAdForBeanReward::Request& request) {
  auto secondary = player.Load<UserSecondaryData>();
  int& watched = AdvertsWatched(secondary, request.BeanID);
  if (watched < std::numeric_limits<int>::max())
    ++watched;
  player.Save(secondary);
  return WatchedAdForBeanReward::Response{.NumWatched = watched};
}

Answer Revoke(const Player& player, const RevokeItems::Request& request) {
  Inventory inventory(player);
  for (const auto& [instanceId, count] : request.Items) {
    if (count < 1)
      continue;
    const auto item = inventory.FindInstance(instanceId);
    if (!item)
      throw HardRefusal("The player has no such item");
    inventory.Remove(*item, count);
  }
  return {};
}

const FunctionTable functions{Serve<PurchaseCatalogueItem>(Purchase), Serve<GrantItem>(Grant),
                              Serve<WatchedAdForBeanReward>(CountAdvert), Serve<RevokeItems>(Revoke)};

} // namespace

} // namespace Kivo4::Host
