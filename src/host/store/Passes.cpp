/*
 * Issues passes as secrets and looks them up again. The table holds a hash of each secret, so the
 * secret itself is known only from the return value, and `FindPass` hashes what it is given to
 * find the row. `IssuePass` draws a new secret each time, while `IssueLastingPass` derives one
 * that repeats for a while. To cap a player's passes, `MakeRoomForPass` must run before the new
 * one is issued.
 */
#include "host/store/Passes.h"

#include "engine/base/Crypto.h"

using namespace Engine;

namespace Kivo4::Host {

namespace {

constexpr size_t SecretBytes = 32;
/// For so long a pass is told apart as expired rather than unknown.
constexpr int DaysRemembered = 7;

/// Lasting passes are derived from this, and change with each start of the host.
const std::string& LastingPassKey() {
  static const std::string key = SecureRandomBytes(SecretBytes);
  return key;
}

} // namespace

// Takes no salt, because a lookup by equality needs the same hash for the same secret.
std::string HashOf(const std::string& secret) {
  return ToHex(Sha256(secret));
}

std::string IssuePass(const Player& player, PassKind kind, DateTime expires, const std::string& file) {
  Database& database = player.context.database;
  // Clears the long expired passes of all players and kinds, not just this one's.
  database.Run("DELETE FROM passes WHERE expires < ?", player.context.now.AddDays(-DaysRemembered).Ticks());
  const std::string secret = ToHex(SecureRandomBytes(SecretBytes));
  database.Run("INSERT INTO passes VALUES (?, ?, ?, ?, ?)", HashOf(secret), static_cast<int>(kind), player.id, file,
               expires.Ticks());
  return secret;
}

std::string IssueLastingPass(const Player& player, PassKind kind, TimeSpan life, const std::string& file) {
  Database& database = player.context.database;
  const int64_t now = player.context.now.Ticks();
  database.Run("DELETE FROM passes WHERE kind = ? AND expires <= ?", static_cast<int>(kind), now);
  // With a life of 3 hours the step is 1 hour: calls from 10:00 until 11:00 return one secret that
  // expires at 13:00, and the next hour's expires at 14:00. A pass thus has about two thirds of
  // its life left at least. `life` must be 3 ticks or more, or the step would be 0 and the
  // division fail.
  const int64_t step = life.Ticks() / 3;
  const int64_t period = now / step;
  const std::string secret = ToHex(
      HmacSha256(LastingPassKey(), fmt::format("{}\n{}\n{}\n{}", static_cast<int>(kind), player.id, file, period)));
  // A repeat within the period finds its row already there and leaves it alone.
  database.Run("INSERT OR IGNORE INTO passes VALUES (?, ?, ?, ?, ?)", HashOf(secret), static_cast<int>(kind), player.id,
               file, period * step + life.Ticks());
  return secret;
}

// Keeps the `most - 1` unexpired passes that last longest and deletes the rest, expired ones
// included. The floor of 0 matters, as SQLite takes a negative LIMIT for none.
void MakeRoomForPass(const Player& player, PassKind kind, int most) {
  player.context.database.Run("DELETE FROM passes WHERE player = ?1 AND kind = ?2 AND hash NOT IN"
                              " (SELECT hash FROM passes WHERE player = ?1 AND kind = ?2 AND expires > ?3"
                              " ORDER BY expires DESC LIMIT ?4)",
                              player.id, static_cast<int>(kind), player.context.now.Ticks(), std::max(most - 1, 0));
}

std::optional<Pass> FindPass(const Context& context, PassKind kind, const std::string& secret) {
  // An expired pass is still returned, marked as such from the very tick of its expiry; an unknown
  // secret or another kind gives nothing. The columns must stay in the order in which `Pass` takes
  // them.
  const auto row = context.database.First<std::string, std::string, bool>(
      "SELECT player, file, expires <= ? FROM passes WHERE hash = ? AND kind = ?", context.now.Ticks(), HashOf(secret),
      static_cast<int>(kind));
  return row ? std::optional(std::make_from_tuple<Pass>(*row)) : std::nullopt;
}

void WithdrawPasses(const Player& player, PassKind kind, const std::string& file) {
  player.context.database.Run("DELETE FROM passes WHERE player = ? AND file = ? AND kind = ?", player.id, file,
                              static_cast<int>(kind));
}

} // namespace Kivo4::Host
