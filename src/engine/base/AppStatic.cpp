#include "engine/base/AppStatic.h"

#include <utility>
#include <vector>

namespace Engine {
namespace {

std::vector<std::shared_ptr<void>*>& Tracked() {
  static auto* const tracked = new std::vector<std::shared_ptr<void>*>;
  return *tracked;
}

} // namespace

void TrackAppStatic(std::shared_ptr<void>& value) {
  Tracked().push_back(&value);
}

void ResetAppStatics() {
  // A value's destructor may bring another back to life, which is then freed in its turn.
  while (!Tracked().empty()) {
    std::shared_ptr<void>* value = Tracked().back();
    Tracked().pop_back();
    std::exchange(*value, nullptr);
  }
}

} // namespace Engine
