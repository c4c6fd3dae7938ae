#pragma once

#include "engine/net/HttpTransport.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Kivo4::Host {

class PlayFabHost;

/// Hands the host its calls on a thread of its own, in the order they came, so that the threads that read and write
/// the network never wait for it. Calls queued before destruction are answered before the destructor returns.
class CallThread {
public:
  using Answer = std::function<void(Engine::HttpResponse)>;

  explicit CallThread(PlayFabHost& host);
  ~CallThread();

  /// `answer` is called on this object's thread.
  void Call(Engine::HttpRequest request, std::string peer, Answer answer);

private:
  struct Pending {
    Engine::HttpRequest request;
    std::string peer;
    Answer answer;
  };

  void Serve();

  PlayFabHost& host;
  std::mutex turn;
  std::condition_variable arrived;
  std::deque<Pending> calls;
  bool ending = false;
  std::thread thread;
};

} // namespace Kivo4::Host
