#pragma once

#include "engine/base/Clock.h"
#include "engine/base/TimeSpan.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace Kivo4::Host {

/// The largest body of a call and the largest file that the host takes.
inline constexpr size_t LargestCall = 128 * 1024;
inline constexpr size_t LargestFile = 4 * 1024 * 1024;

/// What the connections of one stranger may cost a host served over the network.
struct ServerBounds {
  /// The request line and its headers.
  size_t mostHeadBytes = 16 * 1024;
  size_t mostHeadLines = 64;
  /// Bodies larger than these are refused with 413 before they are read: one more byte than the largest file, so
  /// that the host can say why a file is too large.
  size_t mostUploadBodyBytes = LargestFile + 1;
  size_t mostCallBodyBytes = LargestCall;
  /// Bodies held in memory at once, from one address and in all. A body past these waits, unread, for others to go.
  size_t mostBodyBytesPerAddress = 2 * (LargestFile + 1);
  size_t mostBodyBytes = 64 * 1024 * 1024;
  /// How fast one address may send bodies, on average: a flood of them costs no more than this of the host's time.
  size_t bodyBytesPerSecondPerAddress = 8 * 1024 * 1024;
  /// A request must arrive whole within this, once its first byte has come.
  std::chrono::milliseconds requestTime{5000};
  /// A connection that begins no request within this is closed.
  std::chrono::milliseconds idleTime{2000};
  /// When either is reached, the oldest idle connection goes first.
  size_t mostConnectionsPerAddress = 64;
  size_t mostConnections = 4096;
  /// How fast one address may open connections, on average; one that opens them faster has the new ones closed at
  /// once, as a flood of short connections would otherwise cost the host all its time.
  size_t connectionsPerSecondPerAddress = 16;
};

/// How fast one address or account may make the host's data grow. Rates are counted by address, and calls that come
/// from no address, as those of the host inside the game do, are not counted.
struct GrowthBounds {
  int accountsPerAddressPerMinute = 10;
  int loginsPerAddressPerMinute = 60;
  int livePassesPerAccount = 10;
  int64_t storedBytesPerAccount = 64 * 1024 * 1024;
  /// An upload begun and not finished within this is dropped, and its bytes no longer count.
  Engine::TimeSpan pendingUploadLife{1, 0, 0};
  /// Past this, new accounts, uploads and purchases are refused; existing players go on playing.
  int64_t mostDatabaseBytes = int64_t{1} << 30;
};

struct HostSettings {
  /// Where the database lives. Without one, all is forgotten when the host ends.
  std::filesystem::path dataFolder;
  std::string titleId = "A1B2C";
  std::shared_ptr<Engine::Clock> clock = std::make_shared<Engine::SystemClock>();
  Engine::TimeSpan tokenLife{24, 0, 0};

  /// Every account may become a developer; otherwise only those whose PlayFab id is in `developers`.
  bool allowDevelopers = false;
  std::set<std::string> developers;

  /// Apple and Facebook tokens cannot be verified, so only a host that no other machine reaches should accept them.
  bool acceptUnverifiedSignIn = false;

  ServerBounds server;
  GrowthBounds growth;
};

} // namespace Kivo4::Host
