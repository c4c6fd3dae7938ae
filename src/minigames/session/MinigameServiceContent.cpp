// The session service's playlists, records and scenes.
#include "minigames/session/MinigameService.h"

#include "backend/ServerService.h"
#include "core/GameLogger.h"
#include "core/constants/AddressablesConstants.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/content/ContentCache.h"
#include "engine/content/ContentDelivery.h"
#include "engine/scene/Scene.h"
#include "events/EventManager.h"
#include "events/GameEvents.h"
#include "framework/services/Service.h"
#include "player/WorldService.h"

using namespace Engine;
using namespace Nimbrel::GameFramework;
using Nimbrel::Events::EventManager;

namespace Kivo4 {
namespace {

// The download ahead and the scene lookup both build their content key here, so the prefix has to
// match the keys in the content: "Foo" gives "SCN_Foo".
std::string SceneKey(const std::string& minigameName) {
  return "SCN_" + minigameName;
}

} // namespace

// The playlists are prepared once directly, and the handler added afterwards repeats that step
// whenever the server settings are fetched again.
Task<> MinigameService::InitEssentials() {
  ContentCache::RemoveUnused();
  PreparePlaylists();
  ServerService::AddOnReFetch({this, &MinigameService::OnReFetch});
  co_return;
}

Task<> MinigameService::OnReFetch() {
  Log::Info("MinigameService@ Invoking OnReFetch delegate");
  PreparePlaylists();
  co_return;
}

// Drops the loaded records and gathers the ids of all playlists into `minigameIds`, each id once:
// playlists holding a, b and b, c give a, b, c. No record is loaded here; that waits for the area
// event. Missing settings or an empty playlist list are only logged, and the listener is still
// registered.
void MinigameService::PreparePlaylists() {
  minigames.clear();
  Log::Info("Preparing playlists...");
  if (!Kivo4ServerSettings::SettingsLoaded()) {
    Log::Error("Kivo4ServerSettings.Settings is null.");
  } else if (const std::vector<Playlist> playlists = GetAllPlaylists(); playlists.empty()) {
    Log::Error("Kivo4ServerSettings.Settings.MinigamesPlaylistSettings is null.");
  } else {
    for (const Playlist& playlist : playlists) {
      GameLogger::Log("Playlist <" + playlist->PlaylistId + "> contains: \r\n " + Join(playlist->MinigameIds, "---"));
      for (const std::string& id : playlist->MinigameIds)
        if (std::ranges::count(minigameIds, id) == 0)
          minigameIds.push_back(id);
    }
    Log::Info("Preparing {} playlists... DONE", playlists.size());
  }
  EventManager::Listen<Events::LoadedAreaAssetEvent>({this, &MinigameService::OnAreaLoaded});
  Log::Info("Minigame service finished loading");
}

void MinigameService::OnAreaLoaded(const Events::LoadedAreaAssetEvent&) {
  Log::Info("Loading minigame playlist assets");
  // The event handler returns nothing and so cannot await the download, which is detached and runs
  // on after the handler has returned.
  DownloadMinigamePlaylistDependencies().Detach();
}

// Reads the settings without testing that they are loaded, so callers must know that they are.
// PreparePlaylists asks SettingsLoaded first.
std::vector<MinigameService::Playlist> MinigameService::GetAllPlaylists() const {
  return Kivo4ServerSettings::Settings()->Shared.MinigamesPlaylistSettings;
}

MinigameService::Playlist MinigameService::FindPlaylistOrFirst(const std::string& playlistId) const {
  const std::vector<Playlist> playlists = GetAllPlaylists();
  const auto found = std::ranges::find(playlists, playlistId, &MGPlaylistSettings::PlaylistId);
  // An unknown id falls back to the first playlist: with A and B configured, "B" gives B, while
  // "X" and "" give A. The empty id is tested by itself so that it cannot match a playlist whose
  // own id is empty.
  return !playlistId.empty() && found != playlists.end() ? *found : At(playlists, 0);
}

// Null means that the record is not loaded, not that the id is unknown. GetMinigameDataById relies
// on this to decide whether to load.
MinigameService::Minigame MinigameService::FindLoaded(const std::string& id) const {
  const auto found = std::ranges::find(minigames, id, &MinigameData::id);
  return found != minigames.end() ? *found : nullptr;
}

// Works on loaded records only, so a listed id whose record is not loaded is absent from the
// result. The order is that in which the records were loaded, not that of the playlist.
std::vector<MinigameService::Minigame> MinigameService::GetAllMinigames(const MGPlaylistSettings& playlist) const {
  std::vector<Minigame> listed = minigames;
  std::erase_if(listed,
                [&](const Minigame& minigame) { return std::ranges::count(playlist.MinigameIds, minigame->id) == 0; });
  return listed;
}

// These are the ids of the loaded records, unlike `minigameIds`, which holds what the playlists
// name. Right after PreparePlaylists the result is therefore empty.
std::vector<std::string> MinigameService::GetAllMinigameIds() const {
  std::vector<std::string> ids;
  for (const Minigame& minigame : minigames)
    ids.push_back(minigame->id);
  return ids;
}

// Downloads

Task<> MinigameService::DownloadMinigamePlaylistDependencies() {
  Log::Info("Starting loading of playlist");
  // The downloads held for the previous area are let go before those of the new one are requested.
  // The exchange empties the member first, so no released entry stays in the list.
  for (const ContentDownload& download : std::exchange(pendingDownloads, {}))
    download.Release();
  const Playlist playlist = FindPlaylistOrFirst(Service::Get<WorldService>()->GetCurrentAreaPlaylistID());
  Log::Info("Playlist name is: {}", playlist->PlaylistId);
  co_await DownloadPlaylist(playlist);
}

// Unlike the download for an area, this keeps the pending downloads of other playlists. An id that
// matches none downloads the first playlist.
Task<> MinigameService::DownloadSpecificPlaylist(std::string playlistIDToDownload) {
  co_await DownloadPlaylist(FindPlaylistOrFirst(playlistIDToDownload));
}

Task<> MinigameService::DownloadPlaylist(Playlist playlist) {
  // Bean powers and the tutorial take minigames from other playlists too, and a session takes only minigames whose
  // records are loaded: so every record is loaded, but only this playlist's scenes are fetched ahead.
  std::vector<Task<Minigame>> loads, others;
  // Splits the known ids in two: with a, b, c, d known and a playlist of b, d, `loads` gets b and
  // d, and `others` gets a and c. A playlist id that is not in `minigameIds` is skipped.
  for (const std::string& id : playlist->MinigameIds)
    if (std::ranges::count(minigameIds, id) > 0)
      loads.push_back(GetMinigameDataById(id));
  // Walks a copy, so that a change to `minigameIds` while the loads are being started cannot
  // invalidate the loop.
  for (const std::string& id : std::vector(minigameIds))
    if (std::ranges::count(playlist->MinigameIds, id) == 0)
      others.push_back(GetMinigameDataById(id));
  // The playlist's own records are awaited first, so their scene downloads are requested before
  // the wait for the other records. A record that could not be loaded arrives as null and is
  // passed over, without stopping the rest.
  for (const Minigame& minigame : co_await WhenAll(std::move(loads)))
    if (minigame)
      pendingDownloads.push_back(ContentDelivery::Download(SceneKey(minigame->Name())));
  co_await WhenAll(std::move(others));

  // One that fails counts as done: the round's own load fetches whatever is missing.
  for (const ContentDownload& download : std::vector(pendingDownloads)) {
    // The loop runs over a copy because each wait below suspends, and a new area may meanwhile
    // empty or refill `pendingDownloads`.
    if (!download.IsDone())
      Log::Info("Waiting for playlist to be ready");
    co_await download.Completion().Settled();
    download.Release();
  }
  // Removes only finished entries instead of clearing the list, because another call may have
  // added downloads during the waits, and those must stay.
  std::erase_if(pendingDownloads, std::mem_fn(&ContentDownload::IsDone));
  Log::Info("Minigames should be ready");
}

// Answers from the loaded records when it can, and otherwise loads the record and keeps it. A
// failed load is logged and ends in null rather than an exception, so callers have to test the
// result.
Task<MinigameService::Minigame> MinigameService::GetMinigameDataById(std::string id) {
  if (const Minigame loaded = FindLoaded(id))
    co_return loaded;
  GameLogger::Log("Minigame " + id + " is not in the cache and is looked up in the remote content.");
  try {
    const Minigame minigame = co_await ContentDelivery::Load<MinigameData>(id);
    // Looked up a second time because another call for the same id may have finished during the
    // load. Without this the record would be stored twice, and GetAllMinigames would list it
    // twice.
    if (!FindLoaded(id)) {
      minigames.push_back(minigame);
      GameLogger::Log("Minigame " + id + " was added to the cache.");
    }
    co_return minigame;
  } catch (...) {
    Log::Exception(Error::Current());
  }
  Log::Error(
      "MinigameService - Cannot find minigame with Id {}.\nMake sure that both its scene and its data record are "
      "in the content.",
      id);
  co_return nullptr;
}

bool MinigameService::IsKeyFullyCached(const std::string& key) {
  // A size of zero means that nothing is left to fetch for this key.
  return ContentDelivery::DownloadSizeNow(key) == 0;
}

// Scenes

Task<> MinigameService::LoadMinigameScene(Minigame minigameData) {
  if (!minigameData) {
    GameLogger::Log("MinigameService - Active Minigame is null. Call 'GoToMinigame(string id)' to initialise the "
                    "minigame.",
                    Severity::Error);
    co_return;
  }
  if (Scenes::Active()->Name() == minigameData->id) {
    GameLogger::Log("MinigameService - Will not load minigame scene, you are already there!");
    co_return;
  }

  // Gets every location that carries the scene label, then picks the one whose primary key is the
  // prefixed id. A missing location throws, whereas a null record above is only logged.
  const std::vector<ContentLocation> scenes = co_await ContentDelivery::Locate(AddressablesConstants::MGSceneLabel);
  const auto location = std::ranges::find(scenes, SceneKey(minigameData->id), &ContentLocation::PrimaryKey);
  if (location == scenes.end())
    throw KeyNotFoundException("MinigameService - Cannot find a content location for the scene of " + minigameData->id);
  // Additive loading leaves the scenes already open in place. The handle is kept because
  // UnloadActiveMinigame needs it to remove this scene alone.
  loadedScene = co_await ContentDelivery::LoadScene(*location, SceneMode::Additive);
}

Task<> MinigameService::UnloadActiveMinigame() {
  // The handle is cleared as the unloading starts, so a second call starts no second unload and
  // returns the same task to wait on.
  if (loadedScene)
    sceneUnloaded = Scenes::Unload(std::exchange(loadedScene, {}));
  return sceneUnloaded;
}

} // namespace Kivo4
