// Requests for music and sounds, heard by the audio service.
#pragma once

#include <string>

namespace Kivo4::Events {

struct AudioMusic_Splash {};
struct AudioAreaAmbience {
  std::string areaId;
};
/// Resumes the music and ambience of the area that was loaded last.
struct AudioHubworldMusicPlay {};
struct AudioAreaCompleted {};
struct AudioAreaGenericItemPlacement {};

struct AudioMinigameMusicStart {
  std::string minigameId; ///< The minigame's music id.
  int minigameDifficulty = 0;
};
struct AudioMinigameMusicStop {
  std::string minigameId;
};
struct AudioActivateBeanPower {
  std::string beanPowerId; ///< The name of the power's effect, which is also the name of its cue.
};

struct Au_Bean_Walk {};
struct Au_Bean_Idle {};
struct Au_Bean_HappyWalk {};
struct Au_Bean_Victory {};
struct Au_Bean_Victory_Jail {};
struct Au_Bean_Victory_PoseLoop {};
struct Au_Bean_Fidget_Wave {};
struct Au_Bean_Fidget_LookAround {};
struct Au_Bean_Death_Arrows {};
struct Au_Bean_Death_Tombstone {};
struct Au_Bean_Death_Boulder {};
struct Au_Bean_Death_TombHole {};
struct Au_Bean_Success {};
struct Au_Bean_Failure {};
struct Au_Bean_Unlocked_Jail {};
struct Au_EOR_Coin_Reward {};
struct Au_MinigameFaster {};
struct Au_Worldmap_Move {};

} // namespace Kivo4::Events
