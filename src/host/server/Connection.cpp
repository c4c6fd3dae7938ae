/*
 * Drives one client connection as a chain of asynchronous steps, in which each handler starts the
 * next: wait, head, allowance, body, call, answer, then round again or a lingering end. `state`
 * names the step under way, and handlers check it before going on, because `Close` may have run
 * since their operation began. Room for a body is reserved in the shared table before it is read
 * and released once the host has answered. The call runs on another thread, and its answer is
 * posted back to this one.
 */
#include "host/server/Connection.h"

#include "host/calls/FileTransfer.h"
#include "host/server/CallThread.h"
#include "host/server/ConnectionTable.h"
#include "sdk/playfab/PlayFabApi.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/serializer.hpp>
#include <boost/beast/http/write.hpp>

namespace Kivo4::Host {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

/// What a client that asked to be told before it sends its body is told.
constexpr std::string_view Continue = "HTTP/1.1 100 Continue\r\n\r\n";
/// What is read past a refused request before its connection ends, at most.
constexpr size_t MostLingerBytes = 64 * 1024;
constexpr auto LingerTime = 500ms;
/// Beyond the largest head, a buffer holds one read of the network at a time.
constexpr size_t ReadBytes = 64 * 1024;

} // namespace

Connection::Connection(asio::ip::tcp::socket socket, std::string address, const ServerBounds& bounds,
                       ConnectionTable& table, CallThread& calls)
    : socket(std::move(socket)), timer(this->socket.get_executor()), pause(this->socket.get_executor()),
      buffer(bounds.mostHeadBytes + ReadBytes), address(std::move(address)), bounds(bounds), table(table),
      calls(calls) {}

void Connection::Close() {
  if (state == State::Closed)
    return;
  // Set before anything is cancelled, so that a second `Close` returns at once and handlers still
  // to come find the connection closed.
  state = State::Closed;
  table.Remove(*this);
  error_code ignored;
  socket.close(ignored);
  timer.cancel();
  pause.cancel();
}

void Connection::Stop() {
  // With `keepAlive` off, the end of the answer leads to `Linger` instead of another request.
  if (state == State::Calling || state == State::Answering)
    keepAlive = false;
  else
    Close();
}

void Connection::Granted() {
  // Posted rather than called, so that `Pace` does not run inside the table's own work. If the
  // connection closes in the meantime, the state check in `Pace` ends the matter.
  asio::post(socket.get_executor(), [self = shared_from_this()] { self->Pace(); });
}

void Connection::AwaitRequest() {
  state = State::Idle;
  parser.reset();
  if (buffer.size() == 0)
    buffer.shrink_to_fit();
  table.SetIdle(*this, true);
  Expire(bounds.idleTime);
  // The client may have sent its next request behind the last one.
  if (buffer.size() > 0)
    return ReadHead();
  // Waits for data without reading it, so no buffer space is needed while the client is idle.
  socket.async_wait(asio::ip::tcp::socket::wait_read, [self = shared_from_this()](error_code error) {
    if (error)
      self->Close();
    else if (self->state == State::Idle)
      self->ReadHead();
  });
}

void Connection::ReadHead() {
  table.SetIdle(*this, false);
  state = State::Reading;
  // This one deadline covers the head, any wait for the allowance and the body together; it is not
  // set again until the answer is written.
  Expire(bounds.requestTime);
  parser.emplace();
  // The parser takes a 32-bit limit, so a larger bound is capped instead of being cut to its low
  // bits.
  parser->header_limit(static_cast<std::uint32_t>(std::min<size_t>(bounds.mostHeadBytes, UINT32_MAX)));
  // Its limit is set by the path, once the head has been read.
  parser->body_limit(boost::none);
  http::async_read_header(socket, buffer, *parser,
                          [self = shared_from_this()](error_code error, size_t) { self->OnHead(error); });
}

void Connection::OnHead(error_code error) {
  if (state != State::Reading)
    return;
  if (error)
    return Fail(error);
  const auto& head = parser->get();
  // The added one stands for the request line: a bound of 100 admits 99 header fields.
  if (static_cast<size_t>(std::distance(head.begin(), head.end())) + 1 > bounds.mostHeadLines)
    return Refuse(http::status::request_header_fields_too_large);
  const size_t limit =
      head.target().starts_with(FileTransferPath) ? bounds.mostUploadBodyBytes : bounds.mostCallBodyBytes;
  // A declared length that is too large is refused before any of the body is awaited. A chunked
  // body declares none, so the parser's own limit stops it during reading.
  const auto length = parser->content_length();
  if (length && *length > limit)
    return Refuse(http::status::payload_too_large);
  parser->body_limit(limit);
  state = State::AwaitingAllowance;
  // Without a declared length the full limit is reserved and later charged to the address, even if
  // only ten bytes arrive.
  bodyBytes = parser->is_done() ? 0 : length.value_or(limit);
  // When there is no room yet, nothing more happens here until `Granted` resumes with `Pace`.
  if (table.Reserve(*this, bodyBytes))
    Pace();
}

void Connection::Pace() {
  if (state != State::AwaitingAllowance)
    return;
  // The rate is asked again after each pause, because other connections from the same address may
  // have spent in the meantime. Requests without a body never pause.
  if (const auto wait = bodyBytes == 0 ? Clock::duration() : table.Pace(address); wait > Clock::duration()) {
    pause.expires_after(wait);
    pause.async_wait([self = shared_from_this()](error_code error) {
      if (!error)
        self->Pace();
    });
    return;
  }
  table.Spend(address, bodyBytes);
  ReadBody();
}

void Connection::ReadBody() {
  if (state != State::AwaitingAllowance)
    return;
  state = State::Reading;
  if (parser->is_done())
    return OnRequest({});
  const auto read = [self = shared_from_this()] {
    http::async_read(self->socket, self->buffer, *self->parser,
                     [self](error_code error, size_t) { self->OnRequest(error); });
  };
  // A client that sent this header holds its body back until told to go on, and it is told only
  // now, after room and rate have been settled.
  if (!boost::beast::iequals(parser->get()[http::field::expect], "100-continue"))
    return read();
  // The buffer refers to `Continue` without copying it, which works because that text is a
  // constant that outlives the write.
  asio::async_write(socket, asio::buffer(Continue), [self = shared_from_this(), read](error_code error, size_t) {
    if (self->state != State::Reading)
      return;
    if (error)
      return self->Close();
    read();
  });
}

void Connection::OnRequest(error_code error) {
  if (state != State::Reading)
    return;
  if (error)
    return Fail(error);
  auto message = parser->release();
  const std::string_view target = message.target();
  // The query is dropped from the address passed on: "/a?b=1" becomes "/a". Without a question
  // mark, `find` returns `npos` and the target is kept whole.
  Engine::HttpRequest request{.method = std::string(message.method_string()),
                              .url = fmt::format("http://{}{}", std::string_view(message[http::field::host]),
                                                 target.substr(0, target.find('?'))),
                              .body = std::move(message.body())};
  try {
    // Of the request's headers, only these two reach the host. A value that `Set` rejects makes
    // the request a bad one.
    for (const char* name : {Sdk::PlayFab::SessionTicketHeader, Sdk::PlayFab::EntityTokenHeader})
      if (const auto found = message.find(name); found != message.end())
        request.headers.Set(name, std::string(found->value()));
  } catch (const Engine::ArgumentException&) {
    return Refuse(http::status::bad_request);
  }
  keepAlive = message.keep_alive() && !table.IsStopping();
  headersAlone = message.method() == http::verb::head;
  state = State::Calling;
  // The client has sent all it owes, so the time the host takes is not held against it.
  timer.cancel();
  // The callback runs on the call thread, so it only posts: the connection's state and socket are
  // touched on the network's thread alone. Holding `self` keeps the object alive until then, even
  // if it has been closed.
  calls.Call(std::move(request), address, [self = shared_from_this()](Engine::HttpResponse answer) {
    asio::post(self->socket.get_executor(),
               [self, answer = std::move(answer)]() mutable { self->Answer(std::move(answer)); });
  });
}

void Connection::Answer(Engine::HttpResponse answer) {
  if (state != State::Calling)
    return;
  // Gives back the room of the request's body before more is asked for the answer.
  table.Release(*this);
  // An answer is held until the client has taken it. Those larger than a call's body, as files are, count toward the
  // allowance for bodies, lest slow readers of large files fill the host's memory.
  if (answer.body.size() > bounds.mostCallBodyBytes && !table.Hold(*this, answer.body.size()))
    return Refuse(http::status::service_unavailable);
  state = State::Answering;
  // A status of zero or less is sent as 500. The 11 is Beast's number for HTTP/1.1.
  Response response(static_cast<http::status>(answer.status > 0 ? answer.status : 500), 11);
  for (const auto& [name, value] : answer.headers)
    response.set(name, value);
  if (!answer.headers.Find("Content-Type"))
    response.set(http::field::content_type, "application/octet-stream");
  response.body() = std::move(answer.body);
  response.keep_alive(keepAlive);
  // Takes Content-Length from the body, so it must come after the body is set and before it is
  // cleared for a HEAD request.
  response.prepare_payload();
  // Its length is told all the same.
  if (headersAlone)
    response.body().clear();
  Write(std::move(response));
}

void Connection::Refuse(http::status status) {
  table.Release(*this);
  state = State::Answering;
  // The refused request may have an unread body, whose bytes would be taken for the next request
  // if the connection went on.
  keepAlive = false;
  Response response(status, 11);
  response.set(http::field::content_type, "text/plain");
  if (status == http::status::service_unavailable)
    response.set(http::field::retry_after, "1");
  response.body() = std::string(http::obsolete_reason(status));
  response.keep_alive(false);
  response.prepare_payload();
  Write(std::move(response));
}

void Connection::Fail(error_code error) {
  // The limits are tested first because they belong to the same error category as malformed
  // requests and would otherwise be answered with 400. Errors of other categories, such as those
  // of the socket, just close the connection.
  if (error == http::error::header_limit || error == http::error::buffer_overflow)
    Refuse(http::status::request_header_fields_too_large);
  else if (error == http::error::body_limit)
    Refuse(http::status::payload_too_large);
  // A client that ends its connection, before a request or within one, is owed nothing.
  else if (error.category() == http::make_error_code(http::error::bad_method).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message)
    Refuse(http::status::bad_request);
  else
    Close();
}

/// An answer, and how much of it has been written.
struct Connection::Outgoing {
  explicit Outgoing(Response response) : response(std::move(response)) {}

  // Must be declared before `serializer`, which keeps a reference to it. For the same reason the
  // pair lives behind a shared pointer and is never moved between writes.
  Response response;
  http::response_serializer<http::string_body> serializer{response};
};

void Connection::Write(Response response) {
  WriteSome(std::make_shared<Outgoing>(std::move(response)));
}

void Connection::WriteSome(std::shared_ptr<Outgoing> outgoing) {
  // However long the whole answer takes, the client must keep taking it.
  Expire(bounds.requestTime);
  http::async_write_some(socket, outgoing->serializer, [self = shared_from_this(), outgoing](error_code error, size_t) {
    if (self->state != State::Answering)
      return;
    if (error)
      self->Close();
    else if (!outgoing->serializer.is_done())
      self->WriteSome(outgoing);
    else {
      // The answer has now been written, so room held for a large one is given back before the
      // next request or the end.
      self->table.Release(*self);
      if (self->keepAlive)
        self->AwaitRequest();
      else
        self->Linger();
    }
  });
}

void Connection::Linger() {
  state = State::Closing;
  error_code ignored;
  // Only the sending side is shut, which tells the client that the answer is complete. Closing
  // outright with unread data could make TCP reset the connection and lose the answer.
  socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  Expire(std::min<Clock::duration>(LingerTime, bounds.requestTime));
  Drain(0);
}

void Connection::Drain(size_t drained) {
  buffer.clear();
  // The bytes are never committed to the buffer, so each read reuses the same space. The total is
  // passed along: 60 KiB drained and 8 KiB more exceed the 64 KiB allowed, and the connection
  // closes.
  socket.async_read_some(buffer.prepare(std::min(buffer.max_size(), ReadBytes)),
                         [self = shared_from_this(), drained](error_code error, size_t count) {
                           if (self->state != State::Closing)
                             return;
                           if (error || drained + count > MostLingerBytes)
                             self->Close();
                           else
                             self->Drain(drained + count);
                         });
}

void Connection::Expire(Clock::duration wait) {
  // Setting the timer cancels its earlier wait, so a connection has one deadline at a time.
  timer.expires_after(wait);
  // A wait that had already ended when the timer was set again is told it succeeded.
  timer.async_wait([self = shared_from_this()](error_code error) {
    // In that case `expiry` already gives the new deadline, which lies ahead, and the outdated
    // handler does nothing.
    if (!error && self->timer.expiry() <= Clock::now())
      self->Close();
  });
}

} // namespace Kivo4::Host
