/*
 * Holds one entry of a user's inventory, along with the record that maps it to and from JSON.
 * Nothing here saves itself, so edits belong inside `LocalInventory::Change`.
 */
#pragma once

#include "backend/interfaces/IInventory.h"
#include "engine/base/Crypto.h"
#include "engine/reflect/Record.h"

#include <nlohmann/json.hpp>

namespace Nimbrel::LocalServer {

class LocalInventoryItem final : public Kivo4::IInventoryItem {
public:
  LocalInventoryItem() = default;
  LocalInventoryItem(std::string itemId, int count, Engine::Json customData = Engine::Json::object())
      : customData(std::move(customData)), itemId(std::move(itemId)), count(count) {}

  const std::string& ItemId() const override { return itemId; }
  const std::string& ItemInstanceId() const override { return itemInstanceId; }
  const std::string& ItemClass() const override {
    // The interface returns a reference, so an unset class needs a string that outlives the call.
    // Callers cannot tell an unset class from an empty one.
    static const std::string none;
    return itemClass ? *itemClass : none;
  }
  int Count() const override { return count; }
  std::optional<Engine::DateTime> Expires() const override { return expires; }
  const Engine::Json& CustomData() const override { return customData; }

  /// Throws when the count would overflow.
  void AddCount(std::int64_t amount);
  // Replaces any value already under the key.
  void SetCustomDataValue(const std::string& key, Engine::Json value) { customData[key] = std::move(value); }
  void DeleteCustomDataValue(const std::string& key) {
    // Erasing by key throws on JSON that is not an object, such as null. In an object, a missing
    // key is simply ignored.
    if (customData.is_object())
      customData.erase(key);
  }

  ENGINE_RECORD(customData, (itemId, "ItemId"), (itemInstanceId, "ItemInstanceId"), (itemClass, "ItemClass"),
                (count, "Count"), (expires, "Expires"));

private:
  Engine::Json customData = Engine::Json::object();
  std::string itemId;
  // Each new instance gets its own id, which tells apart two entries with the same `itemId`.
  std::string itemInstanceId = Engine::NewGuid();
  std::optional<std::string> itemClass;
  int count = 0;
  std::optional<Engine::DateTime> expires;
};

} // namespace Nimbrel::LocalServer
