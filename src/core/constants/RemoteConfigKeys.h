/*
 * Spells the remote parameters once for all callers. A string must equal the parameter's name in
 * the remote configuration, whereas the constant's own name is free to change.
 */
#pragma once

namespace Kivo4 {

/// The parameters of the remote configuration.
namespace RemoteConfigKeys {
inline constexpr char TestFirebaseParam[] = "test_firebase_param";
inline constexpr char HubLayoutVariant[] = "hub_layout_variant";
inline constexpr char StoreLayoutVariant[] = "store_layout_variant";
inline constexpr char SplitTestName[] = "split_test_name";
inline constexpr char InterstitialAdsCooldownTimer[] = "interstitial_ads_cooldown_timer";
inline constexpr char InterstitialAdsEnabled[] = "interstitial_ads_enabled";
// The key is longer than its constant suggests: it covers quitting from the EOR menu, and the next
// one quitting from the pause menu.
inline constexpr char InterstitialEORAdsEnabled[] = "interstitial_ads_minigame_quit_eor_menu_enabled";
inline constexpr char InterstitialPauseMenuAdsEnabled[] = "interstitial_ads_minigame_quit_pause_menu_enabled";
inline constexpr char InterstitialMinigameMinimum[] = "interstitial_ads_minigames_minimum_played";
inline constexpr char RewardAdsFreeCoinWorldHubAmount[] = "reward_ads_free_coins_world_hub";
} // namespace RemoteConfigKeys

} // namespace Kivo4
