#include "engine/tasks/Coroutine.h"

#include "engine/tasks/Scheduler.h"

namespace Engine {

void ListNode::Unlink() {
  previous->next = next;
  next->previous = previous;
  previous = next = this;
}

void ListNode::PushBack(ListNode& node) {
  node.Unlink();
  node.previous = previous;
  node.next = this;
  previous->next = &node;
  previous = &node;
}

void ListNode::TakeAll(ListNode& head) {
  if (head.IsAlone())
    return;
  previous->next = head.next;
  head.next->previous = previous;
  previous = head.previous;
  previous->next = this;
  head.previous = head.next = &head;
}

void Waiter::Suspend(CoroutineFrame& frame, ListNode& list) {
  waiting = &frame;
  list.PushBack(*this);
}

void Waiter::Resume() {
  Unlink();
  if (!Scheduler::IsFreeing() && !(waiting->routine && waiting->routine->over))
    waiting->handle.resume();
}

} // namespace Engine
