#pragma once

#include "engine/base/Errors.h"
#include "engine/base/Regex.h"

namespace Kivo4::Utilities {

/// An aggregate matches when one of its members does. Any other error matches when the pattern is found in its own
/// message or in one further down its chain of inner errors.
bool ExceptionMatchesErrorRegex(const Engine::Error& error, const Engine::Regex& regex);

} // namespace Kivo4::Utilities
