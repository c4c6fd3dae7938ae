/*
 * Runs the host's calls one at a time on a single thread, fed by a queue that `turn` guards.
 */
#include "host/server/CallThread.h"

#include "host/PlayFabHost.h"

namespace Kivo4::Host {

// `thread` is declared last, so all that `Serve` uses exists before it starts.
CallThread::CallThread(PlayFabHost& host) : host(host), thread([this] { Serve(); }) {}

CallThread::~CallThread() {
  {
    const std::scoped_lock lock(turn);
    ending = true;
  }
  arrived.notify_one();
  thread.join();
}

void CallThread::Call(Engine::HttpRequest request, std::string peer, Answer answer) {
  {
    const std::scoped_lock lock(turn);
    calls.push_back({std::move(request), std::move(peer), std::move(answer)});
  }
  arrived.notify_one();
}

void CallThread::Serve() {
  for (;;) {
    std::unique_lock lock(turn);
    arrived.wait(lock, [this] { return ending || !calls.empty(); });
    // Waking to an empty queue means the end has come; until then, queued calls are still served.
    if (calls.empty())
      return;
    Pending call = std::move(calls.front());
    calls.pop_front();
    // Unlocked first, so that `Call` never waits for the host's work.
    lock.unlock();
    call.answer(host.Handle(call.request, call.peer));
  }
}

} // namespace Kivo4::Host
