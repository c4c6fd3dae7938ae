#include "engine/base/Delegate.h"

namespace Engine {

bool DelegateBase::Equals(const DelegateBase& other) const {
  if (target == other.target)
    return true;
  if (!target || !other.target || target->function == decltype(target->function){})
    return false;
  // A new object may lie where a destroyed one did, so the address alone does not say that the receiver is the same.
  return target->function == other.target->function && target->receiver == other.target->receiver &&
         target->watch.Identity() == other.target->watch.Identity();
}

} // namespace Engine
