// What tasks, routines and their waits are made of. Game code needs none of it.
#pragma once

#include <coroutine>
#include <memory>

namespace Engine {

/// A member of a circular list that leaves the list when it is destroyed. A list's head is a lone one.
class ListNode {
public:
  ListNode() = default;
  /// A copy is in no list.
  ListNode(const ListNode&) {}
  ListNode& operator=(const ListNode&) = delete;
  ~ListNode() { Unlink(); }

  bool IsAlone() const { return next == this; }
  ListNode* Next() const { return next; }
  void Unlink();
  /// For a head: moves one node, or all of another list, to the end.
  void PushBack(ListNode& node);
  void TakeAll(ListNode& head);

private:
  ListNode* previous = this;
  ListNode* next = this;
};

struct RoutineState;

/// The common part of our promises.
class CoroutineFrame : public ListNode {
public:
  CoroutineFrame() = default;

  /// A member coroutine's promise is handed `*this`. A share in it keeps its members readable after every wait.
  template <class Self, class... Arguments> explicit CoroutineFrame(Self& self, Arguments&...) {
    if constexpr (requires { self.weak_from_this().lock(); })
      owner = self.weak_from_this().lock();
  }

  std::coroutine_handle<> handle;
  /// The routine that this frame runs in; null for a task.
  RoutineState* routine = nullptr;

private:
  std::shared_ptr<const void> owner;
};

/// A suspended coroutine in the list of whatever will resume it. It lives in that coroutine's frame, so destroying the
/// frame withdraws the wait.
class Waiter : public ListNode {
public:
  /// Leaves its list and runs the coroutine up to its next wait, unless it belongs to a routine that was stopped.
  void Resume();

protected:
  void Suspend(CoroutineFrame& frame, ListNode& list);

private:
  CoroutineFrame* waiting = nullptr;
};

} // namespace Engine
