/*
 * Defines shared PanelID objects, so that code refers to a screen or popup by a checked name and
 * not by a loose string. Each string has to equal the id on its template, and the compiler cannot
 * tell when the two drift apart. Popups carry a "Popup/" prefix, which keeps them apart from the
 * screens.
 */
#pragma once

#include "ui/panels/PanelID.h"

namespace Kivo4 {

/// The ids that the templates of the screens carry.
namespace UIPanelIds {
// Being inline, each id is one object across the whole program. Unless PanelID can be built at
// compile time, the ids are set up during start-up, and static initialisers in other files should
// not count on them.
inline const Nimbrel::UIPanels::PanelID Loading{"Loading"};
inline const Nimbrel::UIPanels::PanelID MainMenu{"MainMenu"};
inline const Nimbrel::UIPanels::PanelID HubWorld{"HubWorld"};
inline const Nimbrel::UIPanels::PanelID Minigame{"Minigame"};
inline const Nimbrel::UIPanels::PanelID Settings{"Settings"};
inline const Nimbrel::UIPanels::PanelID UnobtrusiveLoadingIcon{"UnobtrusiveLoadingIcon"};
inline const Nimbrel::UIPanels::PanelID Debug{"Debug"};
inline const Nimbrel::UIPanels::PanelID Social{"Social"};
inline const Nimbrel::UIPanels::PanelID Store{"Store"};
inline const Nimbrel::UIPanels::PanelID Leaderboards{"Leaderboards"};
// Kivo4 also has a namespace called Events, so a using-directive for UIPanelIds makes a plain
// Events ambiguous there. Qualify it as UIPanelIds::Events.
inline const Nimbrel::UIPanels::PanelID Events{"Events"};
inline const Nimbrel::UIPanels::PanelID Collectibles{"Collectibles"};
inline const Nimbrel::UIPanels::PanelID Credits{"Credits"};
inline const Nimbrel::UIPanels::PanelID AreaBuild{"AreaBuild"};
inline const Nimbrel::UIPanels::PanelID Map{"Map"};
inline const Nimbrel::UIPanels::PanelID FTUEDialogue{"FTUEDialogue"};
inline const Nimbrel::UIPanels::PanelID Darkenator{"Darkenator"};
inline const Nimbrel::UIPanels::PanelID NoCurrency{"NoCurrency"};
inline const Nimbrel::UIPanels::PanelID LimitedTimeEvent{"LimitedTimeEvent"};
inline const Nimbrel::UIPanels::PanelID DailyQuests{"DailyQuests"};
inline const Nimbrel::UIPanels::PanelID NoAdsAndOffers{"NoAdsAndOffers"};
inline const Nimbrel::UIPanels::PanelID PurchaseLoadingScreen{"PurchaseLoadingScreen"};
} // namespace UIPanelIds

/// The ids that the templates of the popups carry.
namespace UIPopupIds {
inline const Nimbrel::UIPanels::PanelID PopupDefault{"Popup/Default"};
inline const Nimbrel::UIPanels::PanelID PopupError{"Popup/Error"};
inline const Nimbrel::UIPanels::PanelID PopupErrorRetry{"Popup/ErrorRetry"};
inline const Nimbrel::UIPanels::PanelID PopupPurchase{"Popup/Purchase"};
inline const Nimbrel::UIPanels::PanelID PopupPurchaseWithGameCurrency{"Popup/PurchaseWithGameCurrency"};
// Here the word Popup appears in both halves of the string, unlike its neighbours.
inline const Nimbrel::UIPanels::PanelID PopupPurchaseSuccessful{"Popup/PopupPurchaseSuccessful"};
inline const Nimbrel::UIPanels::PanelID PopupPrivacyPolicy{"Popup/PrivacyPolicy"};
inline const Nimbrel::UIPanels::PanelID PopupTOS{"Popup/TOS"};
inline const Nimbrel::UIPanels::PanelID PopupRate{"Popup/Rate"};
inline const Nimbrel::UIPanels::PanelID PopupYesNo{"Popup/YesNo"};
// This id and the next two contain a space, which their constants cannot show.
inline const Nimbrel::UIPanels::PanelID PopupIAPPrompt{"Popup/IAP Prompt"};
inline const Nimbrel::UIPanels::PanelID PopupComingSoon{"Popup/Coming Soon"};
inline const Nimbrel::UIPanels::PanelID PopupAppleWarning{"Popup/Apple Warning"};
// From here on the constants drop the Popup prefix, but their strings keep it.
inline const Nimbrel::UIPanels::PanelID Prewarmer{"Popup/Prewarmer"};
inline const Nimbrel::UIPanels::PanelID ReviewPrewarmer{"Popup/ReviewPrewarmer"};
inline const Nimbrel::UIPanels::PanelID NewUpdate{"Popup/NewUpdate"};
inline const Nimbrel::UIPanels::PanelID UpdateRequired{"Popup/UpdateRequired"};
inline const Nimbrel::UIPanels::PanelID GenericError{"Popup/GenericError"};
inline const Nimbrel::UIPanels::PanelID Unlocks{"Popup/Unlocks"};
inline const Nimbrel::UIPanels::PanelID ATTPrompt{"Popup/ATTPrompt"};
inline const Nimbrel::UIPanels::PanelID NoMoreLives{"Popup/NoMoreLives"};
} // namespace UIPopupIds

} // namespace Kivo4
