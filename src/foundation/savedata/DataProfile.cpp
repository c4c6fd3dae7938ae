/*
 * Keeps keyed values in two forms: a typed lookup that serves reads and writes, and a flat list of
 * texts that is serialised. The lookup is built from the list on first use, and from then on
 * changes go to the lookup alone until ProcessPreSerialisation copies it back. After a load the
 * lookup is built afresh, and entries that cannot be used are logged and skipped. Saving is left
 * to the registered handlers, as the profile knows no file of its own.
 */
#include "foundation/savedata/DataProfile.h"

#include "engine/base/FormatText.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/reflect/Register.h"
#include "foundation/objects/DisplayText.h"

using namespace Engine;

namespace Nimbrel::SaveData {
namespace {

// Floats are cut to seven significant digits, so 0.123456789 is stored as 0.1234568.
constexpr auto StoredText = []<class T>(const T& value) {
  return FormatArgument(value).ToString(std::same_as<T, float> ? "G7" : "");
};

} // namespace

ENGINE_REGISTER(DataProfile, type) {
  type.Base<Asset>().Implements<IKeyedData>().Field("keyedData", &DataProfile::keyedData);
}

DataProfile::Values& DataProfile::Lookup() {
  if (!keyedDataLookup)
    RegenerateKeyedDataLookup();
  return *keyedDataLookup;
}

// Kinds are not converted: an int 3 read as a float gives the default. ContainsKey is asked first
// because indexing the lookup would add a missing key.
template <class T> T DataProfile::Read(const std::string& key, T defaultValue) {
  const T* value = ContainsKey(key) ? std::get_if<T>(&Lookup()[key]) : nullptr;
  return value ? *value : defaultValue;
}

// Replaces the kind along with the value: after the text "5" is written over the int 5, an int
// read of that key gives its default.
bool DataProfile::Write(const std::string& key, TypedData value) {
  Lookup()[key] = std::move(value);
  return true;
}

bool DataProfile::ContainsKey(const std::string& key) {
  return Lookup().contains(key);
}
bool DataProfile::DeleteKey(const std::string& key) {
  return Lookup().erase(key) > 0;
}
// Leaves an empty lookup in place, not an unset one, so the old list is not read back in on the
// next access.
void DataProfile::ClearKeys() {
  Lookup().clear();
}

int DataProfile::ReadKeyedInt(const std::string& key, int defaultValue) {
  return Read(key, defaultValue);
}
float DataProfile::ReadKeyedFloat(const std::string& key, float defaultValue) {
  return Read(key, defaultValue);
}
std::string DataProfile::ReadKeyedString(const std::string& key, std::string defaultValue) {
  return Read(key, std::move(defaultValue));
}
bool DataProfile::ReadKeyedBool(const std::string& key, bool defaultValue) {
  return Read(key, defaultValue);
}

bool DataProfile::WriteKey(const std::string& key, int value) {
  return Write(key, value);
}
bool DataProfile::WriteKey(const std::string& key, float value) {
  return Write(key, value);
}
bool DataProfile::WriteKey(const std::string& key, std::string value) {
  return Write(key, std::move(value));
}
bool DataProfile::WriteKey(const std::string& key, bool value) {
  return Write(key, value);
}

bool DataProfile::SaveProfile() {
  bool saved = false;
  // Goes through a copy, so a handler may add or remove handlers while it runs. The |= has no
  // short circuit, so a success does not keep later handlers from being asked.
  for (const OnSaveProfileDel& handler : std::vector(onSaveProfile))
    saved |= handler(*this);
  return saved;
}

void DataProfile::RemoveSaveHandler(const OnSaveProfileDel& handler) {
  // Searches from the back: with handlers {A, B, A}, removing A takes the third. The base of a
  // reverse iterator points one past its element, hence the step before base().
  if (const auto found = std::find(onSaveProfile.rbegin(), onSaveProfile.rend(), handler);
      found != onSaveProfile.rend())
    onSaveProfile.erase(std::next(found).base());
}

void DataProfile::ProcessPreSerialisation() {
  std::vector<KeyedData> entries;
  // The variant's index doubles as the stored type number, so a bool, at index 3, is written as
  // type 3. Reordering either the variant or the enum would change the meaning of existing files.
  // Going through Lookup() builds it if need be, so a profile whose keys were never touched keeps
  // its entries.
  for (const auto& [key, value] : Lookup())
    entries.push_back({key, static_cast<KeyedDataType>(value.index()), std::visit(StoredText, value)});
  keyedData = std::move(entries);
}

void DataProfile::ProcessPostDeserialisation() {
  RegenerateKeyedDataLookup();
}

void DataProfile::RegenerateKeyedDataLookup() {
  Values& values = *(keyedDataLookup = Values());
  // The first usable entry for a key wins: of "a" = 1 and then "a" = 2, the 1 stays. If the first
  // fails to parse, its key is still free and the second is taken.
  for (const KeyedData& entry : keyedData) {
    if (!entry.key)
      Log::Error("{} contains keyed data with a null key value. Skipping", DisplayText(this));
    else if (values.contains(*entry.key))
      Log::Error("{} contains a duplicate key value '{}'. The following value '{}' will be dropped in favour of {}",
                 DisplayText(this), *entry.key, entry.data, std::visit(StoredText, values[*entry.key]));
    else if (auto value = Parse(entry))
      values[*entry.key] = std::move(*value);
  }
}

std::optional<DataProfile::TypedData> DataProfile::Parse(const KeyedData& entry) const {
  const auto checked = [&](std::optional<TypedData> value, std::string_view kind) {
    if (!value)
      Log::Error("{} failed to parse the data '{}' stored under the key '{}' to {}. Skipping", DisplayText(this),
                 entry.data, *entry.key, kind);
    return value;
  };
  switch (entry.type) {
  case KeyedDataType::Int: return checked(TryParseInt(entry.data), "an integer");
  case KeyedDataType::Float: return checked(TryParseFloat(entry.data), "a float");
  case KeyedDataType::Bool: return checked(TryParseBool(entry.data), "a bool");
  case KeyedDataType::String: return entry.data;
  }
  // Reached when the stored number matches no enumerator, such as 7, since the type is read as a
  // bare number.
  Log::Error("{} contains the keyed data '{}' with an unknown data type {}. Skipping", DisplayText(this), *entry.key,
             static_cast<int>(entry.type));
  return std::nullopt;
}

} // namespace Nimbrel::SaveData
