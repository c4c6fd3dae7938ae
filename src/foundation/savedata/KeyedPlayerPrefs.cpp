/*
 * Offers the keyed-data interface on top of the app's preferences and holds no values itself, so
 * what is written here is shared with other code that uses the same preference keys. Ints, floats
 * and strings go straight through, while bools are kept as the ints 1 and 0.
 */
#include "foundation/savedata/KeyedPlayerPrefs.h"

#include "engine/base/AppStatic.h"
#include "engine/storage/Preferences.h"

using namespace Engine;

namespace Nimbrel::Data {

Ref<KeyedPlayerPrefs> KeyedPlayerPrefs::Instance() {
  static AppStatic<KeyedPlayerPrefs> instance;
  return &*instance;
}

bool KeyedPlayerPrefs::ContainsKey(const std::string& key) {
  return Preferences::HasKey(key);
}

bool KeyedPlayerPrefs::DeleteKey(const std::string& key) {
  // Looked up first, because the result has to tell whether the key was there.
  if (!ContainsKey(key))
    return false;
  Preferences::DeleteKey(key);
  return true;
}

// Empties the whole preference store, including keys that were not written through this class.
void KeyedPlayerPrefs::ClearKeys() {
  Preferences::DeleteAll();
}

int KeyedPlayerPrefs::ReadKeyedInt(const std::string& key, int defaultValue) {
  return Preferences::GetInt(key, defaultValue);
}

float KeyedPlayerPrefs::ReadKeyedFloat(const std::string& key, float defaultValue) {
  return Preferences::GetFloat(key, defaultValue);
}

std::string KeyedPlayerPrefs::ReadKeyedString(const std::string& key, std::string defaultValue) {
  return Preferences::GetString(key, std::move(defaultValue));
}

// The default travels as 1 or 0, so a missing key still gives it back. A stored int other than 0
// reads as true, 5 for example.
bool KeyedPlayerPrefs::ReadKeyedBool(const std::string& key, bool defaultValue) {
  return ReadKeyedInt(key, defaultValue ? 1 : 0) != 0;
}

bool KeyedPlayerPrefs::WriteKey(const std::string& key, int value) {
  Preferences::SetInt(key, value);
  return true;
}

bool KeyedPlayerPrefs::WriteKey(const std::string& key, float value) {
  Preferences::SetFloat(key, value);
  return true;
}

bool KeyedPlayerPrefs::WriteKey(const std::string& key, std::string value) {
  Preferences::SetString(key, std::move(value));
  return true;
}

// The conditional yields an int, which selects the int overload; passing the bool on would call
// this method again without end.
bool KeyedPlayerPrefs::WriteKey(const std::string& key, bool value) {
  return WriteKey(key, value ? 1 : 0);
}

} // namespace Nimbrel::Data
