#pragma once

#include "engine/reflect/JsonReader.h"

namespace Engine {

class GameObject;

/// Resolves the names in a content file through `Assets` and, within a template, through its hierarchy.
class AssetResolver final : public ContentResolver {
public:
  /// `from` is the object whose fields are being read, if there is one.
  explicit AssetResolver(GameObject* from = nullptr) : from(from) {}

  Object& FindObject(std::string_view reference, const Type& wanted) const override;
  std::shared_ptr<Object> LoadAsset(std::string_view key, const Type& wanted) const override;
  Color FindColor(std::string_view name) const override;

private:
  GameObject& Locate(std::string_view path) const;

  GameObject* from;
};

} // namespace Engine
