/*
 * Talks to a local server over one plain TCP socket, so that a test chooses every byte it sends.
 * The constructor binds and connects, and without a connection the sends and receives return at
 * once. Both directions wait with `poll`, and once either sees the connection end, `closed` keeps
 * later calls off the socket until the destructor closes it.
 */
#include "support/RawConnection.h"

#include <arpa/inet.h>
#include <array>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {

namespace {

using Clock = std::chrono::steady_clock;

/// What is left of `wait` from `until`, for `poll`: none once it has passed.
int MillisecondsUntil(Clock::time_point until) {
  // Rounds up, since 0.4 ms cut to 0 would make `poll` return with time still left. The floor of 0
  // matters too: a negative timeout makes `poll` wait without end.
  return static_cast<int>(
      std::max<int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count()));
}

} // namespace

RawConnection::RawConnection(const std::string& url, const char* from, int receiveBytes)
    : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
  // Set before `connect`, because the receive window is settled while the connection is made.
  if (receiveBytes > 0)
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBytes, sizeof receiveBytes);
  // The port stays 0, so the system picks a free one.
  sockaddr_in local{.sin_family = AF_INET};
  inet_pton(AF_INET, from, &local.sin_addr);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1)))};
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  connected = bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
              connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

RawConnection::~RawConnection() {
  close(socket);
}

bool RawConnection::Send(std::string_view bytes, std::chrono::milliseconds wait) {
  while (connected && !closed && !bytes.empty()) {
    pollfd watched{.fd = socket, .events = POLLOUT, .revents = 0};
    if (poll(&watched, 1, static_cast<int>(wait.count())) <= 0)
      return false;
    // `MSG_NOSIGNAL` turns a write to a closed peer into an error instead of a signal that would
    // end the test process. `MSG_DONTWAIT` takes only what fits, and the loop polls again for the
    // rest.
    const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && errno != EAGAIN && errno != EINTR)
      closed = true;
    bytes.remove_prefix(std::max<ssize_t>(sent, 0));
  }
  return connected && !closed;
}

std::string RawConnection::StatusLine(std::chrono::milliseconds wait) {
  const std::string received =
      Receive(wait, [](const std::string& bytes) { return bytes.find("\r\n") != std::string::npos; });
  // Without a line end `find` gives `npos`, so the whole of what came is returned.
  return received.substr(0, received.find("\r\n"));
}

std::string RawConnection::Everything(std::chrono::milliseconds wait) {
  return Receive(wait, [](const std::string&) { return false; });
}

std::string RawConnection::Receive(std::chrono::milliseconds wait,
                                   const std::function<bool(const std::string&)>& enough) {
  std::string received;
  const auto until = Clock::now() + wait;
  // One deadline covers all the reads, and `enough` is asked before each wait, so bytes that
  // already suffice cost no further time.
  while (connected && !closed && !enough(received)) {
    pollfd watched{.fd = socket, .events = POLLIN, .revents = 0};
    if (poll(&watched, 1, MillisecondsUntil(until)) <= 0)
      break;
    std::array<char, 4096> bytes{};
    const ssize_t count = recv(socket, bytes.data(), bytes.size(), 0);
    // A count of 0 is the peer's orderly end, a negative one an error; both end the connection
    // here.
    closed = count <= 0;
    received.append(bytes.data(), std::max<ssize_t>(count, 0));
  }
  return received;
}

} // namespace Testing
