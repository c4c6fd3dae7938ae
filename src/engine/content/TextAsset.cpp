/*
 * Registers the text asset with its one field and ties the .tsv extension to a loader that decodes
 * a file's bytes.
 */
#include "engine/content/TextAsset.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Register.h"

namespace Engine {

ENGINE_REGISTER(TextAsset, type) {
  type.Base<Asset>().Field("text", &TextAsset::text).Declare(AssetFormat{".tsv", &TextAsset::Load});
}

std::shared_ptr<Asset> TextAsset::Load(const AssetFile& file) {
  return std::make_shared<TextAsset>(DecodeText(file.bytes));
}

} // namespace Engine
