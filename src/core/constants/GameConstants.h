/*
 * Collects names that must agree with something outside the code, such as scenes, saved
 * preferences and animation parameters. The compiler cannot check that agreement, so a string has
 * to change together with its counterpart.
 */
#pragma once

namespace Kivo4 {

/// Names of scenes, playlists, preferences and animation parameters.
namespace GameConstants {
inline constexpr char MinigamePrefix[] = "MG_";
inline constexpr char GameInitSceneName[] = "Scn_Init";
inline constexpr char GameFrameworkBootstrapperName[] = "PF_GameFrameworkBootstrapper";
inline constexpr char DefaultPlaylist[] = "Default Playlist";
// Values saved under a preference key are found only by the same string, so a new spelling starts
// again from nothing.
inline constexpr char MinigameScorePPKey[] = "TotalScore";
inline constexpr char CompletedMinigamesCountPPKey[] = "CompletedMGCount";
inline constexpr char WaitForMovementAnimParam[] = "WaitForMovement";
inline constexpr char WinAnimParam[] = "Win";
inline constexpr char LoseAnimParam[] = "Lose";
inline constexpr char AwakeAnimParam[] = "Awake";
inline constexpr char OutcomeAnimParam[] = "Outcome";
inline constexpr char AreaItemRevealAnimParam[] = "Reveal";
inline constexpr char AreaItemQuickRevealAnimParam[] = "QuickReveal";
inline constexpr char AreaItemHideAnimParam[] = "Hide";
// The two outcomes are integers, 0 for a loss and 1 for a win, unlike the parameter names around
// them.
inline constexpr int LoseIndexAnimParam = 0;
inline constexpr int WinIndexAnimParam = 1;
inline constexpr char Debug_DifficultyOverridePPKey[] = "DifficultyOverride";
inline constexpr char GyroMinigamesEnabledKey[] = "GyroMinigamesEnabled";
inline constexpr char OneVsOnePlaylistId[] = "OneVsOne";
inline constexpr char AltUserDefine[] = "ALTUSER";
} // namespace GameConstants

} // namespace Kivo4
