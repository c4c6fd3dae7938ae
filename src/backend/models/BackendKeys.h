// The names that client and back end agree on.
#pragma once

#include "engine/reflect/Record.h"

namespace Kivo4 {

enum class ECurrency { Null = -1, Coins, Gems, RealMoney };
ENGINE_ENUM(ECurrency, Null, Coins, Gems, RealMoney);

namespace CurrencyKeys {
// These constants are plain pointers, so `==` between two of them compares addresses; compare
// through `std::string` to compare the text.
inline constexpr const char* CurrencyKey_Coins = "CN";
inline constexpr const char* CurrencyKey_Gems = "GM";

/// Everything but gems counts as coins.
constexpr const char* GetCurrencyKey(ECurrency currency) {
  // `RealMoney` and `Null` therefore also give "CN", so a caller that must tell them apart has to
  // check the currency first.
  return currency == ECurrency::Gems ? CurrencyKey_Gems : CurrencyKey_Coins;
}
} // namespace CurrencyKeys

namespace UserDataKeys {
// The value is what counts outside the code, and it can differ from the constant's name:
// `CoreData` stands for "UserCoreData". Changing a value makes records stored under the old one
// unreachable by the new key.
inline constexpr const char* CoreData = "UserCoreData";
inline constexpr const char* SecondaryData = "UserSecondaryData";
inline constexpr const char* MinigamesData = "UserMinigamesData";
inline constexpr const char* DailyQuestData = "UserDailyQuestData";
inline constexpr const char* WorldPlayerData = "WorldPlayerData";
inline constexpr const char* Dev = "Dev";
} // namespace UserDataKeys

namespace CatalogueItemKeys {
inline constexpr const char* InfiniteEnergyItemClass = "EnergyUnlimited";
inline constexpr const char* Bundle = "Bundle";
inline constexpr const char* CoinPack = "CoinPack";
inline constexpr const char* Gempack = "GemPack";
inline constexpr const char* Booster = "Booster";
inline constexpr const char* Bean = "Bean";
// These ids are spelled like enumerators of `ERewardId`, which also has a variant ending in 10
// that has no constant here.
inline constexpr const char* InfiniteEnergy20ItemId = "kivo4_energy_unlimited_20";
inline constexpr const char* InfiniteEnergy40ItemId = "kivo4_energy_unlimited_40";
inline constexpr const char* InfiniteEnergy60ItemId = "kivo4_energy_unlimited_60";
// A number completes the id, as in `kivo4_minigameLife_1` of `ERewardId`.
inline constexpr const char* MinigameLifePrefix = "kivo4_minigameLife_";
inline constexpr const char* TimeFreezeItemId = "booster_timefreeze";
inline constexpr const char* ShieldItemId = "booster_shield";
inline constexpr const char* MoneyTimeItemId = "booster_moneytime";
inline constexpr const char* AdRemoval = "AdRemoval";
inline constexpr const char* UltimateItem = "UltimateItem";
inline constexpr const char* StarterItem = "StarterItem";
} // namespace CatalogueItemKeys

namespace DefaultPlayerValues {
// `UserCoreData` starts with this bean equipped. `ERewardId` has an enumerator of the same
// spelling.
inline constexpr const char* DefaultBeanName = "Tibbly";
} // namespace DefaultPlayerValues

namespace TitleDataKeys {
inline constexpr const char* ServerSettings = "ServerSettings";
inline constexpr const char* WorldSettings = "WorldSettings";
inline constexpr const char* InternalServerSettings = "InternalServerSettings";
inline constexpr const char* GlobalNotifcations = "GlobalNotifications";
inline constexpr const char* DevDeviceIds = "DevDeviceIds";
} // namespace TitleDataKeys

namespace PlayFabKeys {
inline constexpr const char* StatisticKey_IsDev = "IsDev";
inline constexpr const char* StatisticKey_GlobalHighScore = "GlobalHighScore";
inline constexpr const char* StatisticKey_TestUsers = "TestUsers";
// The constant is plural but the key is singular, so search for both when tracing its use.
inline constexpr const char* StatisticKey_LimitedTimeEvents = "LimitedTimeEvent";
// PlayFab's own names for entity types, which must match its spelling exactly. A title player
// account belongs to one title, while a master player account is shared by the titles of a
// publisher.
inline constexpr const char* PlayerEntityType_TitlePlayerAccount = "title_player_account";
inline constexpr const char* PlayerEntityType_MasterPlayerAccount = "master_player_account";
} // namespace PlayFabKeys

} // namespace Kivo4
