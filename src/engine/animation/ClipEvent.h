#pragma once

#include "engine/base/FunctionRef.h"
#include "engine/base/Json.h"

#include <memory>

namespace Engine {

class GameObject;
class WiredCall;

/// A sound to play or a call to make. Its names are looked up from whichever object plays the clip.
struct ClipEvent {
  float time = 0;
  std::string sound;
  /// Written like a wired call.
  std::shared_ptr<const Json> call;

  using Report = FunctionRef<void(std::string_view)>;

  /// Both report a sound, target or method that is not there. `bound` is the call as it was last bound for this
  /// player, bound again here while it has no target.
  void Check(GameObject& player, Report report) const;
  void Fire(GameObject& player, Report report, WiredCall& bound) const;
  /// Binds the call into `bound` ahead of its first firing, if it has none bound yet. One that leads nowhere yet is
  /// left unbound, to be bound and reported when it fires.
  void Prepare(GameObject& player, WiredCall& bound) const;
};

} // namespace Engine
