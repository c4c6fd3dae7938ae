#pragma once

#include "engine/base/Json.h"
#include "engine/base/Object.h"

namespace Engine {

/// Content that is loaded once and shared: settings, sprites, clips, templates. One written in place has no key, and
/// clones of its holder share it all the same.
class Asset : public Object {
public:
  /// Its file's name without the extension.
  const std::string& Name() const { return assetName; }
  void SetName(std::string value) { assetName = std::move(value); }
  const std::string& Key() const { return assetKey; }

  /// After it was loaded from a file, with its name and fields set.
  virtual void OnLoaded() {}
  /// When the cache lets go of it, at the latest when the application quits.
  virtual void OnUnloaded() {}

private:
  friend class Assets;

  std::string assetName;
  std::string assetKey;

  ENGINE_TYPE(Asset);
};

/// A file on its way to becoming an asset.
struct AssetFile {
  /// Its path below the content folder, for errors.
  std::string_view source;
  std::string_view bytes;
};

/// Declares that a class of assets has files of its own kind, instead of JSON that names a "type":
/// `type.Declare(AssetFormat{".svg", &Sprite::Load})`.
struct AssetFormat {
  std::string_view extension;
  std::shared_ptr<Asset> (*load)(const AssetFile& file);
};

} // namespace Engine
