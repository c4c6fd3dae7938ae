#include "backend/models/functions/StoreFunctions.h"
#include "host/functions/FunctionTable.h"
#include "host/rules/Accounts.h"
#include "host/store/Inventory.h"

namespace Kivo4::Host {

namespace {

constexpr std::string_view Grimbo = CountedAdvertBeans[0];

const Product& Require(const Player& player, const std::string& itemId, int amount) {
  const Product* product = player.context.title.FindProduct(itemId);
  if (!product)
    throw HardRefusal("The catalogue has no such item");
  if (amount < 1)
    throw HardRefusal("The amount is below 1");
  return *product;
}

/// Every advert bean but Grimbo counts as Toodlum, as in the client.
std::string_view CountedBean(const std::string& bean) {
  return bean == Grimbo ? Grimbo : CountedAdvertBeans[1];
}

/// The copy for the client to read.
int& RecordedAdverts(UserSecondaryData& secondary, const std::string& bean) {
  return bean == Grimbo ? secondary.GrimboAdsWatched : secondary.ToodlumAdsWatched;
}

/// The host's own count. Only a player from before the host kept one has no row, and starts from the copy in their
/// record.
int AdvertsWatched(const Player& player, const std::string& bean) {
  const auto watched = player.context.database.First<int>(
      "SELECT watched FROM adverts_watched WHERE player = ? AND bean = ?", player.id, CountedBean(bean));
  if (watched)
    return *watched;
  auto secondary = player.Load<UserSecondaryData>();
  return RecordedAdverts(secondary, bean);
}

bool IsEarned(const Player& player, const Product& bean) {
  const Title& title = player.context.title;
  if (std::ranges::count(title.economy.startingBeans, bean.ItemId) > 0)
    return true;
  const int needed =
      bean.ItemId == Grimbo ? title.settings.NumAdsToWatchForGrimbo : title.settings.NumAdsToWatchForToodlum;
  return bean.CustomText("unlock_process") == "Ads" && AdvertsWatched(player, bean.ItemId) >= needed;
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
  int watched = AdvertsWatched(player, request.BeanID);
  if (watched < std::numeric_limits<int>::max())
    ++watched;
  player.context.database.Run("INSERT OR REPLACE INTO adverts_watched VALUES (?, ?, ?)", player.id,
                              CountedBean(request.BeanID), watched);
  player.Edit<UserSecondaryData>([&](auto& secondary) { RecordedAdverts(secondary, request.BeanID) = watched; });
  return Answer(WatchedAdForBeanReward::Response{.NumWatched = watched}).With(StampRewardedAdvert(player));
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
