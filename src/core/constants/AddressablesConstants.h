#pragma once

namespace Kivo4 {

/// Labels and groups of the content build.
namespace AddressablesConstants {
inline constexpr char MGSceneLabel[] = "MGScene";
inline constexpr char MGDataLabel[] = "MGData";
inline constexpr char MGDataGroup[] = "MGData";
inline constexpr char MGDataRemoteGroup[] = "MGDataRemote";
inline constexpr char MGScenesGroup[] = "MGScenes";
inline constexpr char MGScenesRemoteGroup[] = "MGScenesRemote";
inline constexpr char WorldAreasRemoteGroup[] = "WorldAreasRemote";
inline constexpr char CollectiblesRemote[] = "CollectiblesRemote";
} // namespace AddressablesConstants

/// Where authoring tools keep their files. The running game reads none of them.
namespace Paths {
inline constexpr char ServerSettingsPath[] = "Assets/GameData/Kivo4 Server Settings.asset";
inline constexpr char WorldSettingsPath[] = "Assets/GameData/World Settings.asset";
inline constexpr char WipFolderPath[] = "Assets/Minigames/WIP";
inline constexpr char LiveFolderPath[] = "Assets/Minigames/Live";
inline constexpr char MinigamesRootFolderPath[] = "Assets/Minigames";
} // namespace Paths

} // namespace Kivo4
