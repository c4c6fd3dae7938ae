/*
 * Joins the localised titles of a playlist's minigames into one text.
 */
#include "screens/hub/world/AreaTexts.h"

#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "ui/localisation/LocManager.h"

using namespace Nimbrel::Localisation;

namespace Kivo4 {

std::string MinigameTitles(const std::string& playlistId) {
  // Stays empty when no playlist is found. The ids "a" and "b" give the texts of "a_T" and "b_T",
  // each with a line break before it.
  std::string titles;
  if (const auto playlist = Nimbrel::GameFramework::Service::Get<MinigameService>()->FindPlaylistOrFirst(playlistId))
    for (const std::string& id : playlist->MinigameIds)
      titles += "\n" + LocManager::GetTextViaLocHashID(LocID(id + "_T"));
  return titles;
}

} // namespace Kivo4
