#pragma once

#include "support/Driver.h"

#include <httplib.h>
#include <thread>

namespace Testing {

/// A real web server on a free port of this machine. Its handlers run on other threads.
class LocalWebServer {
public:
  explicit LocalWebServer(const std::function<void(httplib::Server&)>& addRoutes) {
    addRoutes(server);
    server.set_keep_alive_max_count(1);
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running())
      std::this_thread::yield();
  }
  ~LocalWebServer() {
    server.stop();
    thread.join();
  }

  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
  httplib::Server server;
  int port = 0;
  std::thread thread;
};

/// Waits at a pace that a real network can keep up with, which the virtual clock alone would not.
inline void WaitInRealTime(Driver& driver, const Driver::Condition& condition) {
  const auto paced = [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
  };
  driver.WaitUntil(paced, "the network", 300);
}

template <class T> T AwaitInRealTime(Driver& driver, Engine::Task<T> task) {
  WaitInRealTime(driver, [&task] { return task.IsDone(); });
  return task.Result();
}

} // namespace Testing
