/*
 * Keeps accounts in the database: makes and finds them, names them, and reads and writes their
 * records. A `Player` holds just an id and the context, so a getter sees whatever was last
 * written. Records take one of two paths by key: the world goes to `player_data`, whose rows count
 * their own versions, and the rest go to `objects`, where a save also raises the version of the
 * whole profile.
 */
#include "host/store/Player.h"

#include "engine/base/Crypto.h"
#include "engine/base/Strings.h"
#include "host/Refusals.h"

using namespace Engine;

namespace Kivo4::Host {

namespace {

constexpr size_t ShortestName = 3;
constexpr size_t LongestName = 25;

// Both bounds count as good: 3 and 25 characters pass, 2 and 26 do not.
bool IsWellFormed(const std::string& name) {
  const size_t length = CharacterCount(name);
  return length >= ShortestName && length <= LongestName && !IsBlank(name) && !HasHiddenCharacters(name) &&
         !HasUnusualSpaces(name);
}

} // namespace

std::string NewId() {
  return ToUpper(ToHex(SecureRandomBytes(8)));
}

Player Player::Create(const Context& context) {
  Player player(context, NewId());
  // The name columns are left to their defaults, '' and a null `name_key`. Nulls do not clash in
  // SQLite's unique index, so many unnamed players can stand side by side.
  context.database.Run("INSERT INTO players (id, entity, created) VALUES (?, ?, ?)", player.id, NewId(),
                       context.now.Ticks());
  return player;
}

std::optional<Player> Player::WithId(const Context& context, const std::string& id) {
  if (!context.database.First<int>("SELECT 1 FROM players WHERE id = ?", id))
    return std::nullopt;
  return Player(context, id);
}

std::optional<Player> Player::Named(const Context& context, const std::string& displayName) {
  // The exact spelling sorts first, since the comparison gives 1 for it and 0 for others; then the
  // lowest twin. With "Ana" as twin 0 and "ana" as twin 1, "ana" finds the second and "ANA" the
  // first.
  const auto id = context.database.First<std::string>(
      "SELECT id FROM players WHERE name_key = ? ORDER BY name = ? DESC, name_twin LIMIT 1", ComparisonKey(displayName),
      displayName);
  return id ? std::optional(Player(context, *id)) : std::nullopt;
}

std::string Player::EntityId() const {
  // `value()` throws if the row is missing, so the id must be that of a stored player.
  return context.database.First<std::string>("SELECT entity FROM players WHERE id = ?", id).value();
}

std::string Player::Name() const {
  return context.database.First<std::string>("SELECT name FROM players WHERE id = ?", id).value();
}

void Player::Rename(const std::string& displayName) const {
  if (!IsWellFormed(displayName))
    throw CallError(ErrorCode::InvalidParams,
                    fmt::format("A display name has {} to {} printable characters, and no space but the plain one",
                                ShortestName, LongestName));
  // A name kept beside its twin stays as it is, but no other name may join them.
  if (displayName == Name())
    return;
  const std::string key = ComparisonKey(displayName);
  // Leaving out the player's own row lets them respell their name, say from "ana" to "Ana".
  if (context.database.First<int>("SELECT 1 FROM players WHERE name_key = ? AND id <> ?", key, id))
    throw CallError(ErrorCode::NameNotAvailable, "The display name is taken");
  // Twin 0 is free here, as the query above found nobody else with this key.
  context.database.Run("UPDATE players SET name = ?, name_key = ?, name_twin = 0 WHERE id = ?", displayName, key, id);
}

std::optional<std::string> Player::Object(const std::string& name) const {
  return context.database.First<std::string>("SELECT json FROM objects WHERE player = ? AND name = ?", id, name);
}

void Player::SetObject(const std::string& name, const std::string& json) const {
  // This does not count as a profile change by itself; `SaveRecordText` counts it separately.
  context.database.Run("INSERT INTO objects VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET json = ?3", id, name, json);
}

int Player::ProfileVersion() const {
  return context.database.First<int>("SELECT profile_version FROM players WHERE id = ?", id).value();
}

void Player::CountProfileChange() const {
  context.database.Run("UPDATE players SET profile_version = profile_version + 1 WHERE id = ?", id);
}

// The world is player data, which only the host writes. The other four are entity objects, which the client writes too.
std::optional<std::string> Player::RecordText(std::string_view key) const {
  if (key != UserDataKeys::WorldPlayerData)
    return Object(std::string(key));
  return context.database.First<std::string>("SELECT json FROM player_data WHERE player = ? AND name = ?", id, key);
}

void Player::SaveRecordText(std::string_view key, const std::string& json) const {
  if (key != UserDataKeys::WorldPlayerData) {
    SetObject(std::string(key), json);
    CountProfileChange();
    return;
  }
  // The version starts at the table's default of 1 and rises with each later save, even of the
  // same text: three saves leave it at 3.
  context.database.Run("INSERT INTO player_data (player, name, json, updated) VALUES (?1, ?2, ?3, ?4)"
                       " ON CONFLICT DO UPDATE SET json = ?3, updated = ?4, version = version + 1",
                       id, key, json, context.now.Ticks());
}

} // namespace Kivo4::Host
