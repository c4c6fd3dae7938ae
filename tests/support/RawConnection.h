#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace Testing {

/// A bare connection to a server on this machine, for what a client library would never send.
class RawConnection {
public:
  /// `from` is the address of this machine that the connection comes from: any of 127.0.0.0/8. `receiveBytes`, when
  /// not 0, is about as much as the system takes in for it unread, as for a client that reads slowly.
  explicit RawConnection(const std::string& url, const char* from = "127.0.0.1", int receiveBytes = 0);
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  ~RawConnection();

  /// Waits at most `wait` for room to send, each time the server has taken what it can.
  bool Send(std::string_view bytes, std::chrono::milliseconds wait = std::chrono::seconds(10));

  /// The answer's status line, or what came of it within `wait`.
  std::string StatusLine(std::chrono::milliseconds wait);
  /// All that arrives until the server closes the connection, or until `wait` has passed; with none, what has come.
  std::string Everything(std::chrono::milliseconds wait);

  /// Whether the server closed the connection, as far as was seen.
  bool IsClosed() const { return closed || !connected; }

private:
  std::string Receive(std::chrono::milliseconds wait, const std::function<bool(const std::string&)>& enough);

  int socket;
  bool connected = false;
  bool closed = false;
};

} // namespace Testing
