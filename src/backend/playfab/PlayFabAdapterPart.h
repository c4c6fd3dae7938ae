#pragma once

#include "engine/base/Object.h"

namespace Kivo4 {

class PlayFabServerAdapter;

/// One part of the PlayFab back end, owned by the adapter that built it.
class PlayFabAdapterPart {
public:
  explicit PlayFabAdapterPart(PlayFabServerAdapter& serverAdapter) : serverAdapter(serverAdapter) {}

  /// Makes a part's running task keep the whole adapter, which a new start-up may have replaced meanwhile.
  std::weak_ptr<Engine::Object> weak_from_this() const;

protected:
  PlayFabServerAdapter& serverAdapter;
};

} // namespace Kivo4
