/*
 * Books connections and body bytes against the server's bounds, for each address and in all.
 * `MakeRoom` decides on admission and `Add` enters the connection, which must happen before
 * `SetIdle`, `Reserve`, `Hold` or `Release` name it, since their lookup throws on a stranger. An
 * entry keeps its own places in the idle and waiting lists, so leaving a list needs no search.
 * Bytes taken by `Reserve` or `Hold` come back through `Release`, which then serves those that
 * wait.
 */
#include "host/server/ConnectionTable.h"

#include "host/server/Connection.h"

namespace Kivo4::Host {

ConnectionTable::ConnectionTable(const ServerBounds& bounds)
    : bounds(bounds), bodyBytes(static_cast<double>(bounds.mostBodyBytesPerAddress),
                                static_cast<double>(bounds.bodyBytesPerSecondPerAddress), bounds.mostConnections),
      connections(
          static_cast<double>(std::max(bounds.mostConnectionsPerAddress, bounds.connectionsPerSecondPerAddress)),
          static_cast<double>(bounds.connectionsPerSecondPerAddress), bounds.mostConnections) {}

bool ConnectionTable::MakeRoom(const std::string& address) {
  if (connections.Wait(address) > std::chrono::steady_clock::duration())
    return false;
  // Charged before the bounds are checked, so a try that is refused below counts against the rate
  // as well.
  connections.Spend(address, 1);
  const auto peer = peers.find(address);
  if (peer != peers.end() && peer->second.open >= bounds.mostConnectionsPerAddress) {
    if (peer->second.idle.empty())
      return false;
    peer->second.idle.front()->Close();
  }
  return count < bounds.mostConnections || CloseOldestIdle();
}

void ConnectionTable::Add(Connection& connection, const std::string& address) {
  entries[&connection].address = address;
  ++peers[address].open;
  ++count;
}

void ConnectionTable::Remove(Connection& connection) {
  const auto found = entries.find(&connection);
  if (found == entries.end())
    return;
  // Both calls look up the entry and its peer, so they come before either is erased.
  SetIdle(connection, false);
  Release(connection);
  const auto peer = peers.find(found->second.address);
  if (--peer->second.open == 0)
    peers.erase(peer);
  entries.erase(found);
  --count;
}

void ConnectionTable::SetIdle(Connection& connection, bool isIdle) {
  Entry& entry = entries.at(&connection);
  Peer& peer = peers.at(entry.address);
  // Setting the same state again changes nothing, so a connection keeps its place in the order of
  // age.
  if (isIdle && !entry.idle) {
    entry.idle = idle.insert(idle.end(), &connection);
    entry.idleOfAddress = peer.idle.insert(peer.idle.end(), &connection);
  } else if (!isIdle && entry.idle) {
    idle.erase(*std::exchange(entry.idle, std::nullopt));
    peer.idle.erase(*std::exchange(entry.idleOfAddress, std::nullopt));
  }
}

bool ConnectionTable::CloseOldestIdle() {
  if (idle.empty())
    return false;
  idle.front()->Close();
  return true;
}

bool ConnectionTable::Reserve(Connection& connection, size_t bytes) {
  Entry& entry = entries.at(&connection);
  if (bytes == 0)
    return true;
  if (Fits(peers.at(entry.address), bytes)) {
    Take(entry, bytes);
    return true;
  }
  // The entry has room for one place in the list, so a connection must not reserve again while it
  // waits.
  entry.wanted = bytes;
  entry.waiting = waiting.insert(waiting.end(), &connection);
  return false;
}

void ConnectionTable::Release(Connection& connection) {
  Entry& entry = entries.at(&connection);
  if (entry.waiting)
    waiting.erase(*std::exchange(entry.waiting, std::nullopt));
  // One that only waited gives no bytes back, so nobody else can be granted any.
  if (entry.reserved == 0)
    return;
  peers.at(entry.address).reserved -= entry.reserved;
  reserved -= std::exchange(entry.reserved, 0);
  GrantWaiting();
}

bool ConnectionTable::Hold(Connection& connection, size_t bytes) {
  Entry& entry = entries.at(&connection);
  if (!Fits(peers.at(entry.address), bytes))
    return false;
  Take(entry, bytes);
  return true;
}

std::chrono::steady_clock::duration ConnectionTable::Pace(const std::string& address) {
  return bodyBytes.Wait(address);
}

void ConnectionTable::Spend(const std::string& address, size_t bytes) {
  bodyBytes.Spend(address, static_cast<double>(bytes));
}

void ConnectionTable::Stop() {
  stopping = true;
  std::vector<Connection*> all;
  // Collected first, because a connection that leaves the table from its `Stop` would change the
  // map under the loop.
  for (const auto& [connection, entry] : entries)
    all.push_back(const_cast<Connection*>(connection));
  for (Connection* connection : all)
    connection->Stop();
}

// One address may hold its whole allowance with one body, and the server with one, so that a body larger than
// either is read all the same, alone.
bool ConnectionTable::Fits(const Peer& peer, size_t bytes) const {
  // With a bound of 100 for an address that holds 60, 40 more fit and 41 do not.
  return (peer.reserved == 0 || peer.reserved + bytes <= bounds.mostBodyBytesPerAddress) &&
         (reserved == 0 || reserved + bytes <= bounds.mostBodyBytes);
}

void ConnectionTable::Take(Entry& entry, size_t bytes) {
  entry.reserved += bytes;
  peers.at(entry.address).reserved += bytes;
  reserved += bytes;
}

void ConnectionTable::GrantWaiting() {
  for (auto next = waiting.begin(); next != waiting.end();) {
    Entry& entry = entries.at(*next);
    // One that does not fit is passed over and keeps its place: with 30 bytes free in all, a wish
    // for 50 stays and one for 20 behind it can be granted.
    if (!Fits(peers.at(entry.address), entry.wanted)) {
      ++next;
      continue;
    }
    // The bytes are booked and the place in the list is given up before the connection is told, so
    // that a `Release` from within `Granted` does not erase that place twice.
    Take(entry, std::exchange(entry.wanted, 0));
    entry.waiting.reset();
    Connection* granted = *next;
    next = waiting.erase(next);
    granted->Granted();
  }
}

} // namespace Kivo4::Host
