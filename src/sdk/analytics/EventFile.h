#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "engine/reflect/Record.h"

namespace Sdk::Analytics {

/// An event's named values, in order.
using Parameters = Engine::OrderedMap<std::string, Engine::Json>;

/// Adds a line to "analytics/<system>.jsonl" in the data folder, which is all that becomes of an event. A file
/// that has grown large is first renamed to ".old", in place of the one before.
void Record(std::string_view system, const std::string& name, const Parameters& parameters = {});
/// An id that is made once and then kept in the preferences.
std::string StableId(const std::string& key);

} // namespace Sdk::Analytics
