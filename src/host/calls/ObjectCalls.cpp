/*
 * Reads and writes a player's named JSON objects, the store that also holds the game's own
 * records. SetObjects passes the objects one by one to Apply, which deletes, creates or updates,
 * then checks the total and counts one profile change.
 */
#include "host/calls/CallTable.h"
#include "sdk/playfab/EntityCalls.h"

namespace Kivo4::Host {

using namespace PlayFab;

namespace {

constexpr int MostObjects = 32;

/// A record that the rules cannot read would fail every later login.
template <class... Records> void RequireReadable(const SetObject& object) {
  // The fold parses the data only as the record whose key equals the object's name, and drops the
  // result. An object with any other name passes without a check of its shape.
  try {
    ((object.ObjectName == KeyOf<Records> ? void(Engine::FromJson<Records>(object.DataObject, CoreDataJsonConverter))
                                          : void()),
     ...);
  } catch (const Engine::Exception& error) {
    throw CallError(ErrorCode::InvalidParams, fmt::format("{} is malformed: {}", object.ObjectName, error.what()));
  }
}

// Gives the word that the client gets as this object's result. Deletion returns early, so its data
// is not examined.
const char* Apply(const Player& player, const SetObject& object) {
  RequirePlainName(object.ObjectName);
  if (object.DeleteObject.value_or(false))
    return player.context.database.Run("DELETE FROM objects WHERE player = ? AND name = ?", player.id,
                                       object.ObjectName)
               ? "Deleted"
               : "None";

  RequireReadable<UserCoreData, UserSecondaryData, UserMinigamesData, UserDailyQuestData>(object);
  // Must be asked before SetObject, after which the object would exist in either case.
  const bool existed = player.Object(object.ObjectName).has_value();
  player.SetObject(object.ObjectName, Engine::JsonText(object.DataObject));
  return existed ? "Updated" : "Created";
}

GetObjectsResult GetObjects(const Player& player, const GetObjectsRequest&) {
  GetObjectsResult result{.Entity = EntityOf(player), .ProfileVersion = player.ProfileVersion()};
  for (const auto& [name, json] : player.context.database.All<std::string, std::string>(
           "SELECT name, json FROM objects WHERE player = ?", player.id))
    result.Objects[name] = {name, Engine::ParseJson(json)};
  return result;
}

SetObjectsResult SetObjects(const Player& player, const SetObjectsRequest& request) {
  SetObjectsResult result;
  for (const SetObject& object : request.Objects)
    result.SetResults.push_back({object.ObjectName, Apply(player, object)});
  // Counted after all the changes, so only the final number matters: with 32 objects stored, a
  // request that deletes one and adds one passes, while one that only adds a new name is refused.
  if (player.context.database.First<int>("SELECT count(*) FROM objects WHERE player = ?", player.id) > MostObjects)
    throw CallError(ErrorCode::InvalidParams, fmt::format("An entity holds {} objects at most", MostObjects));
  // One request counts as one change however many objects it holds, and it is counted before the
  // version is read for the answer.
  player.CountProfileChange();
  result.ProfileVersion = player.ProfileVersion();
  return result;
}

const CallTable calls(GetObjects, SetObjects);

} // namespace

} // namespace Kivo4::Host
