#pragma once

#include "engine/base/Object.h"
#include "engine/tasks/Routine.h"

#include <compare>
#include <variant>

namespace Nimbrel::Async {

/// Runs routines for code without a scene object, on a persistent host that is made on first need. An owner has at most
/// one registered routine.
class CoroutineRunner {
public:
  /// An owner, by its address, or a name. A null address throws `ArgumentException`.
  using Key = std::variant<const void*, std::string>;

  static Engine::RoutineHandle StartCoroutine(Engine::Routine routine);
  static void StopCoroutine(const Engine::RoutineHandle& routine);

  /// A routine that threw, or was stopped by its handle, stays registered.
  static bool HasRegisteredCoroutine(const Key& key);
  /// Stops and replaces the key's routine, unless told to throw `OperationCancelledException` instead.
  static Engine::RoutineHandle StartRegisteredCoroutine(const Key& key, Engine::Routine routine,
                                                        bool throwOnDuplicate = false);
  static bool StopRegisteredCoroutine(const Key& key);
};

} // namespace Nimbrel::Async
