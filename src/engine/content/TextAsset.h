#pragma once

#include "engine/content/Asset.h"

namespace Engine {

/// A text as content: a tab-separated file, or `{"type": "TextAsset", "text": "..."}`.
class TextAsset final : public Asset {
public:
  explicit TextAsset(std::string text = {}) : text(std::move(text)) {}

  const std::string& Text() const { return text; }

private:
  static std::shared_ptr<Asset> Load(const AssetFile& file);

  std::string text;

  ENGINE_TYPE(TextAsset);
};

} // namespace Engine
