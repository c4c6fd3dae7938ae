#pragma once

#include "host/HostSettings.h"
#include "host/server/AddressRate.h"

#include <atomic>
#include <chrono>
#include <list>
#include <string>
#include <unordered_map>

namespace Kivo4::Host {

class Connection;

/// The open connections of one server, held to its bounds: how many come from one address and how many in all, and
/// how many bytes of bodies they hold at once. Only the server's thread of the network touches it.
class ConnectionTable {
public:
  explicit ConnectionTable(const ServerBounds& bounds);

  /// Makes room for one more connection from `address`, closing the oldest idle one of that address when it has all
  /// it may have, and the oldest idle one of all when the server is full. False when there was none idle to close, or
  /// when the address opens connections faster than it may.
  bool MakeRoom(const std::string& address);
  void Add(Connection& connection, const std::string& address);
  /// Also gives back what it holds of the allowance for bodies.
  void Remove(Connection& connection);

  /// An idle connection waits for its next request, and may be closed to make room.
  void SetIdle(Connection& connection, bool idle);
  bool CloseOldestIdle();

  /// True when `bytes` of body fit the allowance now. Otherwise the connection waits for them, and is told
  /// `Granted` once others have given back enough.
  bool Reserve(Connection& connection, size_t bytes);
  void Release(Connection& connection);
  /// Holds `bytes` of an answer until `Release`, when they fit the allowance now; otherwise holds nothing.
  bool Hold(Connection& connection, size_t bytes);

  /// How long `address` must wait before it sends more of bodies, having sent them faster than it may.
  std::chrono::steady_clock::duration Pace(const std::string& address);
  void Spend(const std::string& address, size_t bytes);

  /// Ends every connection once its call under way, if any, is answered.
  void Stop();
  bool IsStopping() const { return stopping; }
  /// Any thread may ask.
  size_t Count() const { return count; }

private:
  using Order = std::list<Connection*>;

  struct Entry {
    std::string address;
    std::optional<Order::iterator> idle;
    std::optional<Order::iterator> idleOfAddress;
    std::optional<Order::iterator> waiting;
    size_t reserved = 0;
    size_t wanted = 0;
  };
  struct Peer {
    size_t open = 0;
    size_t reserved = 0;
    /// Oldest first.
    Order idle;
  };

  bool Fits(const Peer& peer, size_t bytes) const;
  void Take(Entry& entry, size_t bytes);
  void GrantWaiting();

  const ServerBounds& bounds;
  std::unordered_map<const Connection*, Entry> entries;
  std::unordered_map<std::string, Peer> peers;
  /// Oldest first.
  Order idle;
  Order waiting;
  AddressRate bodyBytes;
  AddressRate connections;
  size_t reserved = 0;
  std::atomic<size_t> count = 0;
  bool stopping = false;
};

} // namespace Kivo4::Host
