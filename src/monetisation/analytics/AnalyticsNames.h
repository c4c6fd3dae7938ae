/*
 * Holds the texts under which events and their parameters are reported, as compile-time constants
 * with no logic. Two namespaces hold the general events and parameters, and two more hold a
 * smaller set for Firebase. Callers pass an event text as the name and use parameter texts as the
 * keys of its Parameters. The text is what a service receives, so changing it starts a different
 * event or parameter there, while renaming a constant affects only the code. Some constants occur
 * in more than one namespace, so qualify them: with two of the namespaces opened by using
 * directives, the bare name is ambiguous.
 */
#pragma once

// The vocabulary of the reports. Not every name is sent.
namespace Kivo4::Analytics {

namespace AnalyticsEventNames {
// The event texts all begin in lower case, which is what
// AnalyticsManager::PerformAnalyticsEventNameErrorChecking accepts without a correction. A new one
// should do the same.
inline constexpr char Match3Event[] = "match3Event";
inline constexpr char DailyLogInRewardRedeemed[] = "dailyLogInRewardRedeemed";
inline constexpr char WelcomeBackRewardClaimed[] = "welcomeBackRewardClaimed";
inline constexpr char RefillEnergy[] = "refillEnergy";
inline constexpr char GiftEvent[] = "giftEvent";
inline constexpr char FriendRequestSent[] = "friendRequestSent";
inline constexpr char MailboxEvent[] = "mailboxEvent";
inline constexpr char CustomisationEvent[] = "customisationEvent";
// Selecting a skin and purchasing one are separate events, and customisationEvent is a third. None
// of them stands in for another.
inline constexpr char SelectedCustomisationSkinEvent[] = "selectedCustomisationSkinEvent";
inline constexpr char PurchasedCustomisationSkinEvent[] = "purchasedCustomisationSkinEvent";
inline constexpr char PurchasedEnvironmentItem[] = "purchasedEnvironmentItem";
inline constexpr char GoalEvent[] = "goalEvent";
inline constexpr char TaskEvent[] = "taskEvent";
inline constexpr char ChapterEvent[] = "chapterEvent";
inline constexpr char NarrativeMultiChoiceSelection[] = "narrativeMultiChoiceSelection";
inline constexpr char ChapterGateUnlocked[] = "chapterGateUnlocked";
inline constexpr char StartedFTUESection[] = "startedFTUESection";
// Not the same event as FTUESectionCompleted further down, whose text is "fTUESectionCompleted".
// Choosing the wrong constant compiles but reports under another name.
inline constexpr char CompletedFTUESection[] = "completedFTUESection";
inline constexpr char FTUEEvent[] = "ftueEvent";
// The abbreviation is spelt Ftue inside this text, FTUE in "startedFTUESection" and ftue at the
// start of "ftueEvent". Copy the constant and do not retype the text, as a difference in case
// makes a different name.
inline constexpr char PrimaryFTUEFlow[] = "primaryFtueFlow";
inline constexpr char GameLoadComplete[] = "gameLoadComplete";
inline constexpr char GameLoadEvent[] = "gameLoadEvent";
inline constexpr char AnalyticsInitComplete[] = "analyticsInitComplete";
inline constexpr char NewPlayerCustom[] = "newPlayerCustom";
inline constexpr char NameEntered[] = "nameEntered";
inline constexpr char PushNotificationOpened[] = "pushNotificationOpened";
// Purchases have several events with close names: this one, itemPurchased and iap here, and
// in_app_purchase_verified among the Firebase names.
inline constexpr char InGamePurchaseEvent[] = "inGamePurchaseEvent";
inline constexpr char AdEvent[] = "adEvent";
inline constexpr char StoreEvent[] = "storeEvent";
inline constexpr char StoreDailyRewardClaimed[] = "storeDailyRewardClaimed";
inline constexpr char HCEvent[] = "hcEvent";
inline constexpr char SCEvent[] = "scEvent";
inline constexpr char PlayerSnapshot[] = "playerSnapshot";
inline constexpr char MinigameStart[] = "minigameStart";
inline constexpr char MinigameEnd[] = "minigameEnd";
// The text is "minigameRated", unlike the constant. The parameter constant of the same name holds
// "minigameRating", so the namespace decides which text is sent.
inline constexpr char MinigameRating[] = "minigameRated";
inline constexpr char CurrencyChanged[] = "currencyChanged";
inline constexpr char ItemPurchased[] = "itemPurchased";
// One letter pair away from the Firebase event "adView", and a different name to any service.
inline constexpr char AdViewed[] = "adViewed";
inline constexpr char IAP[] = "iap";
// The text is just "energy", so searching reports for the constant's name finds nothing.
inline constexpr char EnergyChanged[] = "energy";
inline constexpr char DecorationUnlock[] = "decorationUnlock";
inline constexpr char BeanUnlock[] = "beanUnlock";
inline constexpr char LeaderboardEnd[] = "leaderboardEnd";
inline constexpr char NotificationEnter[] = "notificationEnter";
// Only the first letter is lowered, which gives "fTUE". This is also what the manager's name check
// would make of "FTUEStepCompleted".
inline constexpr char FTUEStepCompleted[] = "fTUEStepCompleted";
inline constexpr char FTUESectionCompleted[] = "fTUESectionCompleted";
inline constexpr char MissionGenerated[] = "missionGenerated";
// The text is "missionComplete", without the final d of the constant.
inline constexpr char MissionCompleted[] = "missionComplete";
inline constexpr char LimitedTimeEventStart[] = "limitedTimeEventStart";
inline constexpr char LimitedTimeEventReward[] = "limitedTimeEventReward";
// Follows the same rule as the fTUE names: "UIPnlEnabled" with its first letter lowered.
inline constexpr char UIPnlEnabled[] = "uIPnlEnabled";
} // namespace AnalyticsEventNames

namespace AnalyticsParameterNames {
// Purchased and earned amounts have separate keys, for coins and for coin tokens alike, and the
// current amounts have keys of their own below.
inline constexpr char TotalCoinsPurchased[] = "totalCoinsPurchased";
inline constexpr char TotalCoinsEarned[] = "totalCoinsEarned";
inline constexpr char TotalCoinTokensPurchased[] = "totalCoinTokensPurchased";
inline constexpr char TotalCoinTokensEarned[] = "totalCoinTokensEarned";
inline constexpr char CurrentCoins[] = "currentCoins";
inline constexpr char CurrentCoinTokens[] = "currentCoinTokens";
inline constexpr char PlayfabId[] = "playfabId";
// AnalyticsManager does not read this key or the next one. It takes its names for the two clocks
// from AnalyticsOverrides, so a change here does not alter the events it sends itself.
inline constexpr char TotalGamePlayTime[] = "totalGamePlayTime";
inline constexpr char SessionLength[] = "sessionLength";
inline constexpr char IdfaID[] = "idfaID";
inline constexpr char IsDeveloper[] = "isDeveloper";
inline constexpr char SplitTestName[] = "splitTestName";
inline constexpr char LossAversionStreak[] = "lossAversionStreak";
// Ends in a capital ID, while the Firebase constant of the same name holds "productId". Swapping
// the two namespaces would put the value under another key.
inline constexpr char ProductId[] = "productID";
inline constexpr char CurrencyType[] = "currencyType";
inline constexpr char PurchaseCost[] = "purchaseCost";
inline constexpr char NavigationSource[] = "navigationSource";
inline constexpr char DailyRewardIndex[] = "dailyRewardIndex";
inline constexpr char DaysSinceLastLogin[] = "daysSinceLastLogin";
inline constexpr char ScreenTime[] = "screenTime";
// The section, status, step and variant keys begin with "ftue", unlike FTUEID and
// FTUESectionCompletedID near the end of the list, which begin with "fTUE".
inline constexpr char FTUESectionId[] = "ftueSectionId";
inline constexpr char FTUESectionIndex[] = "ftueSectionIndex";
inline constexpr char FTUEStatus[] = "ftueStatus";
inline constexpr char FTUEStepIndex[] = "ftueStepIndex";
inline constexpr char FTUEVariant[] = "ftueVariant";
inline constexpr char SplashLoadTime[] = "splashLoadTime";
inline constexpr char LoadType[] = "loadType";
inline constexpr char LoadDuration[] = "loadDuration";
inline constexpr char DownloadSize[] = "downloadSize";
inline constexpr char CurrentMemoryUsage[] = "currentMemoryUsage";
inline constexpr char SystemMemory[] = "systemMemory";
inline constexpr char PushNotificationId[] = "pushNotificationId";
inline constexpr char TransactionType[] = "transactionType";
// Another key with a capital ID, next to "orderId" and "productId" among the Firebase names. There
// is no common spelling to rely on.
inline constexpr char TransactionId[] = "transactionID";
inline constexpr char TransactionReceipt[] = "transactionReceipt";
inline constexpr char ProductsReceived[] = "productsReceived";
inline constexpr char ProductsSpent[] = "productsSpent";
inline constexpr char GiftStatus[] = "giftStatus";
inline constexpr char CustomisationStatus[] = "customisationStatus";
inline constexpr char CustomisationType[] = "customisationType";
inline constexpr char MailboxStatus[] = "mailboxStatus";
inline constexpr char MailboxNotificationGUID[] = "mailboxNotificationGUID";
inline constexpr char AdPlacement[] = "adPlacement";
inline constexpr char AdStatus[] = "adStatus";
inline constexpr char AdType[] = "adType";
inline constexpr char StorePageId[] = "storePageId";
inline constexpr char StorePageLayout[] = "storePageLayout";
// These five keys form a set that is repeated below with sc in place of hc. Keep the two sets
// parallel when adding a key to either.
inline constexpr char HCAmount[] = "hcAmount";
inline constexpr char HCMode[] = "hcMode";
inline constexpr char HCType[] = "hcType";
inline constexpr char HCSourceType[] = "hcSourceType";
inline constexpr char HCSourceSpecific[] = "hcSourceSpecific";
inline constexpr char SCAmount[] = "scAmount";
inline constexpr char SCMode[] = "scMode";
inline constexpr char SCType[] = "scType";
inline constexpr char SCSourceType[] = "scSourceType";
inline constexpr char SCSourceSpecific[] = "scSourceSpecific";
// A separate key from "currentCoins" above, so a value stored under one does not show up under the
// other.
inline constexpr char CoinTotal[] = "coinTotal";
inline constexpr char GemTotal[] = "gemTotal";
inline constexpr char EnergyTotal[] = "energyTotal";
// The constants name the booster, and the texts add that the value is the number owned.
inline constexpr char BoosterTimeFreeze[] = "timeFreezeBoostersOwned";
inline constexpr char BoosterShield[] = "shieldBoostersOwned";
inline constexpr char BoosterMoneyTime[] = "moneyTimeBoostersOwned";
// The text says "mostRecent", which the constant leaves out: the value concerns the latest
// minigame, not necessarily one in progress. The modifier below follows the same pattern.
inline constexpr char MinigameID[] = "mostRecentMinigameID";
inline constexpr char MinigameModifier[] = "mostRecentMinigameModifier";
inline constexpr char CurrentBeanEquipped[] = "currentBeanEquipped";
inline constexpr char MinigameType[] = "minigameType";
// Sent as "currentEventID". It is a parameter and does not hold the name of the analytics event.
inline constexpr char EventID[] = "currentEventID";
inline constexpr char TimeRemainingInMinigame[] = "timeRemainingInMinigame";
inline constexpr char MinigameResult[] = "minigameResult";
inline constexpr char MinigameStreak[] = "minigameStreak";
inline constexpr char MinigameScore[] = "minigameScore";
inline constexpr char MinigameRating[] = "minigameRating";
// Tells the direction of a change, which the amount keys below do not express in their names.
inline constexpr char SourceOrSink[] = "sourceOrSink";
inline constexpr char CoinAmount[] = "coinAmount";
inline constexpr char GemAmount[] = "gemAmount";
inline constexpr char ItemType[] = "itemType";
inline constexpr char ItemName[] = "itemName";
inline constexpr char EnergyAmount[] = "energyAmount";
inline constexpr char AdRewardType[] = "adRewardType";
inline constexpr char AdRewardAmount[] = "adRewardAmount";
inline constexpr char StoreBundleID[] = "storeBundleID";
inline constexpr char ProductPackType[] = "productPackType";
inline constexpr char EnergyType[] = "energyType";
inline constexpr char CurrentEnvironmentID[] = "currentEnvironmentID";
inline constexpr char CurrentArea[] = "currentArea";
inline constexpr char CurrentDecoration[] = "currentDecoration";
inline constexpr char BeanUnlockedID[] = "beanUnlockedID";
// The texts of this key and the next are longer than the constants: "playersPositions" and
// "playersEventScore".
inline constexpr char Position[] = "playersPositions";
inline constexpr char Score[] = "playersEventScore";
inline constexpr char LteEventName[] = "lteEventName";
// The text carries the word "Opened", so it is meant for a notification that was opened, not for
// one that was merely sent.
inline constexpr char NotificationID[] = "notificationOpenedID";
inline constexpr char FTUEID[] = "fTUEID";
inline constexpr char FTUESectionCompletedID[] = "fTUESectionCompletedID";
inline constexpr char MissionID[] = "missionID";
inline constexpr char PnlName[] = "pnlName";
} // namespace AnalyticsParameterNames

namespace FirebaseAnalyticsEventNames {
// A separate vocabulary for events meant for Firebase. The general names above are not translated
// into these; the caller picks the namespace.
inline constexpr char LevelComplete[] = "levelComplete";
inline constexpr char AdView[] = "adView";
// Holds the same text as the general constant of this name, so both must be changed together if
// they are to stay one event.
inline constexpr char StoreDailyRewardClaimed[] = "storeDailyRewardClaimed";
// The only text here written with underscores. It keeps its lower-case start like the rest.
inline constexpr char InAppPurchaseVerified[] = "in_app_purchase_verified";
} // namespace FirebaseAnalyticsEventNames

namespace FirebaseAnalyticsParameterNames {
// This key and adType match the general ones letter for letter, while productId does not.
inline constexpr char AdPlacement[] = "adPlacement";
inline constexpr char AdType[] = "adType";
inline constexpr char ProductId[] = "productId";
// Shorter than the general "purchaseCost", and a different key. The currency goes separately in
// currencyCode, so a cost without it has no unit.
inline constexpr char Cost[] = "cost";
inline constexpr char CurrencyCode[] = "currencyCode";
inline constexpr char OrderId[] = "orderId";
} // namespace FirebaseAnalyticsParameterNames

} // namespace Kivo4::Analytics
