#pragma once

#include "engine/scene/Component.h"
#include "sdk/playfab/PlayerCalls.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Kivo4 {

/// One row of a leaderboard.
class LeaderboardEntryUI : public Engine::Component {
public:
  using Entry = Sdk::PlayFab::PlayerLeaderboardEntry;

  /// A player's real bean costs a call to the back end, which a random one saves.
  Engine::Task<> SetupLeaderboardEntry(Entry entry, bool randomBeanImage);
  /// The player's own row; none if they are not on the board.
  Engine::Task<> SetupPlayerEntry(std::optional<Entry> entry);
  void UI_LeaderboardPrizeClaimedButtonPressed() {}

private:
  void Write(const std::string& name, const std::optional<Entry>& entry);

  Engine::Ref<Engine::Text> nameLbl;
  Engine::Ref<Engine::Text> rankLbl;
  Engine::Ref<Engine::Text> scoreLbl;
  Engine::Ref<Engine::Image> characterImage;

  ENGINE_TYPE(LeaderboardEntryUI);
};

} // namespace Kivo4
