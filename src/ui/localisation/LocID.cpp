/*
 * Hashes a text id over its UTF-16 units, and reads ids from JSON either as a ready hash or as a
 * text to hash. Writing gives the bare number, so the text is not kept.
 */
#include "ui/localisation/LocID.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Record.h"
#include "ui/localisation/LocManager.h"
#include "ui/localisation/LocalisationOverrides.h"

using namespace Engine;

namespace Nimbrel::Localisation {

LocID::LocID(std::string_view id) : locId(HashOf<char16_t>(ToUtf16(id))) {}

LocID LocID::OrEmpty(const std::optional<LocID>& id) {
  if (!id)
    LocalisationOverrides::Debug::LogError("LocID is unassigned. Defaulting to Empty_Loc_String.");
  return id.value_or(LocID());
}

void LocID::ReadJson(const JsonReader& reader) {
  if (reader.IsNumber())
    return reader.Read(locId);
  const auto id = reader.As<std::string>();
  *this = id.empty() ? LocID() : LocID(id);
  // Without the strict option an unknown id loads quietly and shows up later, as BadLocHashId at
  // look-up.
  if (reader.Options().strict && !LocManager::FindRow(*this))
    reader.Fail("unknown text id '" + id + "' (a new row of the string table needs the program to be built again)");
}

void LocID::WriteJson(JsonWriter writer) const {
  writer.SetInteger(locId);
}

} // namespace Nimbrel::Localisation
