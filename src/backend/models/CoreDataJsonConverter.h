#pragma once

#include "engine/reflect/JsonReader.h"

namespace Kivo4 {

/// Options for `FromJson` under which an integer member takes any number, numeric text, a boolean or null.
inline constexpr Engine::ReadOptions CoreDataJsonConverter{.lenientIntegers = true};

} // namespace Kivo4
