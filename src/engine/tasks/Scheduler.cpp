/*
 * Holds the waiting coroutines and moves them along. A pass over a wait list handles only the
 * waits that were on it when the pass started. Routines leave in two steps, retired first and
 * reaped later, and `FreeAll` repeats both steps and destroys tasks until nothing is left.
 */
#include "engine/tasks/Scheduler.h"

#include "engine/base/Log.h"

#include <unordered_set>

namespace Engine::Scheduler {
namespace {

struct Lists {
  ListNode frameWaits;
  ListNode frameEndWaits;
  ListNode tasks;
  std::unordered_set<std::shared_ptr<RoutineState>> routines;
  std::vector<std::shared_ptr<RoutineState>> retired;
  bool freeing = false;
};

Lists& TheLists() {
  // Never deleted, so the lists stay valid for destructors of other statics at exit.
  static auto* const lists = new Lists;
  return *lists;
}

/// A resumed coroutine may begin new waits or destroy any other, so each is taken off the list before it is looked at.
void ResumeThoseOver(ListNode& waits) {
  ListNode unseen;
  ListNode kept;
  unseen.TakeAll(waits);
  while (!unseen.IsAlone()) {
    auto& wait = static_cast<FrameWait&>(*unseen.Next());
    kept.PushBack(wait);
    if (wait.IsOver())
      wait.Resume();
  }
  // Waits begun during the pass go behind the older ones, which keeps the order in which they
  // began.
  kept.TakeAll(waits);
  waits.TakeAll(kept);
}

} // namespace

ListNode& FrameWaits() {
  return TheLists().frameWaits;
}
ListNode& FrameEndWaits() {
  return TheLists().frameEndWaits;
}
void AddTask(CoroutineFrame& frame) {
  TheLists().tasks.PushBack(frame);
}
void AddRoutine(std::shared_ptr<RoutineState> state) {
  TheLists().routines.insert(std::move(state));
}
bool IsFreeing() {
  return TheLists().freeing;
}

void RetireRoutine(RoutineState& state) {
  state.over = true;
  // This share comes first, so that the erase cannot free the state while `state` still refers to
  // it.
  TheLists().retired.push_back(state.shared_from_this());
  TheLists().routines.erase(TheLists().retired.back());
}

void ResumeFrameWaits() {
  ResumeThoseOver(FrameWaits());
}
void ResumeFrameEndWaits() {
  ResumeThoseOver(FrameEndWaits());
}

void ReapRoutines() {
  // Freeing a frame may retire further routines; they land in the fresh vector, not in the one
  // being walked.
  for (const auto& state : std::exchange(TheLists().retired, {})) {
    state->routine = {};
    if (const Task<> run = state->completion.GetTask(); !state->watched && run.IsFailed())
      Log::Exception(run.GetError());
  }
}

void FreeAll() {
  Lists& lists = TheLists();
  lists.freeing = true;
  // Destructors of locals may start more of either.
  while (!lists.tasks.IsAlone() || !lists.routines.empty() || !lists.retired.empty()) {
    while (!lists.routines.empty())
      RetireRoutine(**lists.routines.begin());
    ReapRoutines();
    while (!lists.tasks.IsAlone())
      static_cast<CoroutineFrame*>(lists.tasks.Next())->handle.destroy();
  }
  lists.freeing = false;
}

std::size_t LiveCoroutines() {
  const Lists& lists = TheLists();
  // Retired routines have left this set, so they no longer count even if their frames are not
  // freed yet.
  std::size_t count = lists.routines.size();
  for (const ListNode* node = lists.tasks.Next(); node != &lists.tasks; node = node->Next())
    ++count;
  return count;
}

} // namespace Engine::Scheduler
