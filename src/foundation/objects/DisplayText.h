#pragma once

#include "engine/base/Object.h"

#include <optional>
#include <string>

namespace Nimbrel {

/// The name of a live scene object, of a component's object or of an asset.
std::optional<std::string> NameOf(const Engine::Object& object);

/// An object as log lines name it: "Door (Kivo4.Hinge)", or "null" for none.
std::string DisplayText(const Engine::Object* object);

} // namespace Nimbrel
