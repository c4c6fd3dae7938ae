#include "host/server/HttpServer.h"

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "host/PlayFabHost.h"
#include "host/server/CallThread.h"
#include "host/server/Connection.h"
#include "host/server/ConnectionTable.h"

#include <arpa/inet.h>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <thread>

namespace Kivo4::Host {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;
using boost::system::error_code;
using namespace std::chrono_literals;

namespace {

/// How long an accept waits when the process has no descriptor to spare.
constexpr auto AcceptRetry = 10ms;
/// Beyond the time an answer may take to be written.
constexpr auto StopMargin = 1s;

std::string NumericAddress(const asio::ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
  return address.to_string();
}

} // namespace

/// One thread reads and writes every connection, and another hands their calls to the host.
struct HttpServer::Service {
  explicit Service(PlayFabHost& host) : bounds(host.Settings().server), table(bounds), calls(host) {}

  void Accept() {
    acceptor.async_accept([this](error_code error, Tcp::socket socket) {
      if (error == asio::error::operation_aborted || table.IsStopping())
        return;
      if (error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
          error == asio::error::no_memory || error.value() == ENFILE) {
        // An idle connection gives one back, and the next try waits a moment rather than spin.
        table.CloseOldestIdle();
        retry.expires_after(AcceptRetry);
        retry.async_wait([this](error_code waited) {
          if (!waited)
            Accept();
        });
        return;
      }
      // Others, as of a client that gave up before its connection was taken, concern that connection alone.
      if (!error)
        Admit(std::move(socket));
      Accept();
    });
  }

  void Run() {
    for (;;)
      try {
        io.run();
        return;
      } catch (const std::exception&) {
        Engine::Log::Exception(Engine::Error::Current(), "The server's loop failed; it goes on");
      }
  }

  void Admit(Tcp::socket socket) {
    error_code unknown;
    const Tcp::endpoint remote = socket.remote_endpoint(unknown);
    const std::string address = NumericAddress(remote.address());
    if (unknown || !table.MakeRoom(address))
      return;
    socket.set_option(Tcp::no_delay(true), unknown);
    const auto connection = std::make_shared<Connection>(std::move(socket), address, bounds, table, calls);
    table.Add(*connection, address);
    connection->Start();
  }

  const ServerBounds& bounds;
  ConnectionTable table;
  asio::io_context io{1};
  asio::executor_work_guard<asio::io_context::executor_type> working = asio::make_work_guard(io);
  Tcp::acceptor acceptor{io};
  asio::steady_timer retry{io};
  // Made after the context, so that it is gone, its calls answered, before the connections that wait for them.
  CallThread calls;
  std::thread thread;
};

HttpServer::HttpServer(PlayFabHost& host, const std::string& bindAddress, int port)
    : service(std::make_unique<Service>(host)) {
  Tcp::endpoint endpoint;
  try {
    endpoint = *Tcp::resolver(service->io)
                    .resolve(bindAddress, std::to_string(port), Tcp::resolver::passive | Tcp::resolver::numeric_service)
                    .begin();
    Tcp::acceptor& acceptor = service->acceptor;
    acceptor.open(endpoint.protocol());
    // Unlike SO_REUSEPORT, this lets no second host share the port.
    acceptor.set_option(Tcp::acceptor::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    endpoint = acceptor.local_endpoint();
  } catch (const boost::system::system_error& error) {
    throw Engine::IOException(fmt::format("Cannot listen on {} port {}: {}", bindAddress, port, error.what()));
  }
  const bool isVersion6 = bindAddress.find(':') != std::string::npos;
  url = fmt::format("http://{}:{}", isVersion6 ? "[" + bindAddress + "]" : bindAddress, endpoint.port());
  service->Accept();
  service->thread = std::thread([this] { service->Run(); });
}

HttpServer::~HttpServer() {
  asio::post(service->io, [this] {
    error_code ignored;
    service->acceptor.close(ignored);
    service->retry.cancel();
    service->table.Stop();
  });
  const auto deadline = std::chrono::steady_clock::now() + service->bounds.requestTime + StopMargin;
  while (service->table.Count() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  service->io.stop();
  service->thread.join();
}

bool HttpServer::IsLoopback(const std::string& bindAddress) {
  in_addr address{};
  if (inet_pton(AF_INET, bindAddress.c_str(), &address) == 1)
    return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
  return bindAddress == "::1" || bindAddress == "localhost";
}

} // namespace Kivo4::Host
