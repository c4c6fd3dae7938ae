/*
 * Reads a key with or without a leading '@', stores and writes it without, and checks it against
 * the catalogue without loading anything.
 */
#include "engine/content/AssetReference.h"

#include "engine/content/Assets.h"
#include "engine/reflect/Record.h"

namespace Engine {

void AssetReference::ReadJson(const JsonReader& reader) {
  reader.Read(key);
  if (key.starts_with('@'))
    key.erase(0, 1);
  // An empty key counts as unset and passes.
  if (IsSet() && Assets::GetCatalogue().WithKey(key).empty())
    reader.Fail(fmt::format("no content has the key \"{}\"", key));
}

void AssetReference::WriteJson(JsonWriter writer) const {
  writer.SetText(key);
}

} // namespace Engine
