#pragma once

#include "engine/net/HttpTransport.h"
#include "host/HostSettings.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

namespace Kivo4::Host {

class CallThread;
class ConnectionTable;

/// One connection of a client: it waits for a request, reads its head, then its body if the bounds allow it, has the
/// host answer it and writes the answer, as long as the client keeps it open and idles no longer than it may. An
/// idle or slow connection costs a socket and its buffers, never a thread. Lives on the server's thread of the network;
/// its own operations under way keep it alive.
class Connection : public std::enable_shared_from_this<Connection> {
public:
  Connection(boost::asio::ip::tcp::socket socket, std::string address, const ServerBounds& bounds,
             ConnectionTable& table, CallThread& calls);

  void Start() { AwaitRequest(); }
  /// Closes at once, abandoning any request under way; the host's answer to it is dropped when it comes.
  void Close();
  /// Closes once the call under way, if any, is answered.
  void Stop();
  /// The body it waited for may now be read.
  void Granted();

private:
  enum class State { Idle, Reading, AwaitingAllowance, Calling, Answering, Closing, Closed };
  using Response = boost::beast::http::response<boost::beast::http::string_body>;

  void AwaitRequest();
  void ReadHead();
  void OnHead(boost::system::error_code error);
  /// Waits while the address sends bodies faster than it may, then reads this one.
  void Pace();
  void ReadBody();
  void OnRequest(boost::system::error_code error);
  void Answer(Engine::HttpResponse answer);
  /// Answers a request that broke a bound, or could not be read, and ends the connection.
  void Refuse(boost::beast::http::status status);
  void Fail(boost::system::error_code error);
  struct Outgoing;
  void Write(Response response);
  void WriteSome(std::shared_ptr<Outgoing> outgoing);
  /// Reads and drops what the client still sends for a moment, so that the answer reaches it before the end.
  void Linger();
  void Drain(size_t drained);
  /// Closes the connection once `wait` has passed.
  void Expire(std::chrono::steady_clock::duration wait);

  boost::asio::ip::tcp::socket socket;
  boost::asio::steady_timer timer;
  boost::asio::steady_timer pause;
  boost::beast::flat_buffer buffer;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser;
  const std::string address;
  const ServerBounds& bounds;
  ConnectionTable& table;
  CallThread& calls;
  State state = State::Idle;
  bool keepAlive = true;
  /// The request asked for an answer's headers alone.
  bool headersAlone = false;
  size_t bodyBytes = 0;
};

} // namespace Kivo4::Host
