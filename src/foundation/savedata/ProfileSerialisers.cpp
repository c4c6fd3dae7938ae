/*
 * Converts profiles to JSON text and back in two layers: the base class handles the byte-order
 * mark, padding and blank text, and the derived class maps the fields.
 */
#include "foundation/savedata/ProfileSerialisers.h"

#include "engine/base/Strings.h"
#include "foundation/savedata/DataProfile.h"

#include <nlohmann/json.hpp>

using namespace Engine;

namespace Nimbrel::SaveData {

bool JsonProfileSerialiser::SerialiseProfile(std::string& output, const DataProfile& profile) {
  const std::string text = GetProfileJSON(profile);
  if (IsBlank(text))
    return false;
  // Appends, so whatever `output` already holds stays in front.
  output += "\xEF\xBB\xBF" + text;
  return true;
}

bool JsonProfileSerialiser::DeserialiseProfile(std::string_view input, DataProfile& profile) {
  std::string text = DecodeText(input);
  // A cipher that pads with zeros cannot take them off again.
  text.erase(text.find_last_not_of('\0') + 1);
  // Text of zeros only is empty by now, since `npos + 1` wraps to 0, and is refused as blank.
  return !IsBlank(text) && DeserialiseFromJSON(text, profile);
}

std::string JsonUtilityProfileSerialiser::GetProfileJSON(const DataProfile& profile) {
  Json json;
  WriteFields(JsonWriter(json), profile);
  return JsonText(json);
}

bool JsonUtilityProfileSerialiser::DeserialiseFromJSON(std::string_view text, DataProfile& profile) {
  // There is no false result here: a failure can leave only as an exception.
  ReadFields(JsonReader(ParseJson(text), {}), profile);
  return true;
}

} // namespace Nimbrel::SaveData
