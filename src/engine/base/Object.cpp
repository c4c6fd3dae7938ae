/*
 * Ties each object to a counted link that it shares with its watches. Destroying the object only
 * clears the pointer in the link, and the last holder deletes it, so watches may outlive the
 * object.
 */
#include "engine/base/Object.h"

#include "engine/base/Errors.h"
#include "engine/reflect/Register.h"

#include <fmt/format.h>

namespace Engine {

ENGINE_REGISTER(Object, type) {}

Watch::Watch(const Object* object) : link(object ? object->self.link : nullptr) {
  Hold();
}

Watch::~Watch() {
  if (link && --link->holders == 0)
    delete link;
}

Object::Object() {
  // The 1 counts the object's own `self`.
  self.link = new Watch::Link{this, 1};
}

Object::~Object() {
  MarkDestroyed();
}

bool Object::Revive() {
  // Only `self` may be left holding the link.
  if (self.link->holders != 1)
    return false;
  self.link->object = this;
  return true;
}

const Type& Object::GetType() const {
  return Type::Of(typeid(*this));
}

void ThrowMissingReference(std::string_view typeName, bool destroyed) {
  throw NullReferenceException(destroyed ? fmt::format("The {} has been destroyed.", ShortTypeName(typeName))
                                         : fmt::format("The reference to a {} is not set.", ShortTypeName(typeName)));
}

} // namespace Engine
