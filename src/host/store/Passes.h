// Tickets, tokens and file addresses: random secrets that expire, and are stored only as hashes.
#pragma once

#include "host/store/Player.h"

namespace Kivo4::Host {

/// Stored by number.
enum class PassKind { SessionTicket, EntityToken, Upload, Download };

struct Pass {
  std::string player;
  std::string file;
  bool expired = false;
};

/// Returns the secret, which cannot be had again.
std::string IssuePass(const Player& player, PassKind kind, Engine::DateTime expires, const std::string& file = {});
/// Gives the same secret for `file` to every call within a third of `life`, and stores it, as a hash, only once. The
/// secret lasts at least two thirds of `life` from when it is given. Those of its kind that have expired are dropped.
std::string IssueLastingPass(const Player& player, PassKind kind, Engine::TimeSpan life, const std::string& file);
/// Drops the player's passes of `kind` that have expired, and the oldest live ones, so that one more makes `most`.
void MakeRoomForPass(const Player& player, PassKind kind, int most);
std::optional<Pass> FindPass(const Context& context, PassKind kind, const std::string& secret);
void WithdrawPasses(const Player& player, PassKind kind, const std::string& file);

std::string HashOf(const std::string& secret);

} // namespace Kivo4::Host
