/*
 * Writes one leaderboard row: name, rank and score first, then the bean's picture when its sprite
 * has loaded. Write serves both the rows of a fetched board and the player's own.
 */
#include "screens/features/leaderboards/LeaderboardEntryUI.h"

#include "backend/ServerService.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "framework/services/Service.h"
#include "player/CollectablesService.h"
#include "player/SocialService.h"
#include "screens/LoadSprite.h"
#include "ui/localisation/LocManager.h"

using namespace Engine;
using namespace Nimbrel::Localisation;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(LeaderboardEntryUI, type) {
  type.Base<Component>()
      .Field("nameLbl", &LeaderboardEntryUI::nameLbl)
      .Field("rankLbl", &LeaderboardEntryUI::rankLbl)
      .Field("scoreLbl", &LeaderboardEntryUI::scoreLbl)
      .Field("characterImage", &LeaderboardEntryUI::characterImage)
      .Method("UI_LeaderboardPrizeClaimedButtonPressed", &LeaderboardEntryUI::UI_LeaderboardPrizeClaimedButtonPressed);
}

Task<> LeaderboardEntryUI::SetupLeaderboardEntry(Entry entry, bool randomBeanImage) {
  Write(entry.DisplayName, entry);
  std::string bean;
  if (!randomBeanImage)
    bean = co_await Service::Get<SocialService>()->GetUserEquippedBean(entry.DisplayName);
  // Covers two cases: a random bean was asked for, or the lookup by display name brought back
  // none.
  if (bean.empty())
    bean = Service::Get<CollectablesService>()->GetRandomBeanID();
  co_await LoadSpriteInto(characterImage, bean);
}

// No coroutine, so the texts are written before it returns and the caller gets the task of the
// sprite load.
Task<> LeaderboardEntryUI::SetupPlayerEntry(std::optional<Entry> entry) {
  Write(ServerService::User()->DisplayName(), entry);
  return LoadSpriteInto(characterImage, ServerService::User()->CoreData()->EquippedBean);
}

void LeaderboardEntryUI::Write(const std::string& name, const std::optional<Entry>& entry) {
  nameLbl->SetText(name.empty() ? LocManager::GetTextViaLocHashID("Leaderboard_Anonymous"_loc) : name);
  // Positions count from 0, so position 0 is shown as rank 1. Without an entry the row gets the
  // no-rank text and a score of 0.
  rankLbl->SetText(entry ? std::to_string(entry->Position + 1)
                         : LocManager::GetTextViaLocHashID("Leaderboard_NoRank"_loc));
  scoreLbl->SetText(std::to_string(entry ? entry->StatValue : 0));
}

} // namespace Kivo4
