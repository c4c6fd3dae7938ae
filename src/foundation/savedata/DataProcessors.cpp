/*
 * Puts layers such as compression and encryption around the bytes of a save file and takes them
 * off again. A block runs its layers from last to first when saving and from first to last when
 * loading, so each layer gets back the bytes it produced. The encryption layer derives its key and
 * vector from two texts, taken from its own settings or from a shared default asset.
 */
#include "foundation/savedata/DataProcessors.h"

#include "engine/content/Assets.h"
#include "engine/reflect/Register.h"

namespace Engine {

ENGINE_ENUM(CompressionLevel, Optimal, Fastest, NoCompression);
ENGINE_ENUM(AesPadding, None, PKCS7, Zeros, ANSIX923, ISO10126);

} // namespace Engine

using namespace Engine;

namespace Nimbrel::SaveData {

ENGINE_REGISTER(DataProcessorBase, type) {
  type.Base<Asset>();
}

ENGINE_REGISTER(CompressionProcessor, type) {
  type.Base<DataProcessorBase>().Field("compression", &CompressionProcessor::compression);
}

ENGINE_REGISTER(EncryptionProcessor, type) {
  type.Base<DataProcessorBase>()
      .Field("primaryKey", &EncryptionProcessor::primaryKey)
      .Field("secondaryKey", &EncryptionProcessor::secondaryKey)
      .Field("paddingMode", &EncryptionProcessor::paddingMode);
}

ENGINE_REGISTER(DataProcessingBlock, type) {
  type.Base<Asset>().Field("processors", &DataProcessingBlock::processors);
}

// Loading needs the same two key texts and the same padding mode, so changing one of them shuts
// out files written before.
std::string EncryptionProcessor::SaveData(std::string_view bytes) const {
  return AesEncrypt(bytes, GetEncryptionKey(), GetIVData(), paddingMode);
}

std::string EncryptionProcessor::LoadData(std::string_view bytes) const {
  return AesDecrypt(bytes, GetEncryptionKey(), GetIVData(), paddingMode);
}

// Each text falls back separately, so a layer may set its own primary key and still use the
// default secondary one. The default asset's field is read directly, not through this method, so a
// text missing there throws instead of looking itself up again.
std::string EncryptionProcessor::KeyText(std::optional<std::string> EncryptionProcessor::* field) const {
  const auto text =
      this->*field ? this->*field : *Assets::Load<EncryptionProcessor>("Nimbrel/SaveData/DefaultEncryption").*field;
  if (!text)
    throw InvalidOperationException("The default encryption settings lack a key.");
  return *text;
}

void DataProcessingBlock::SetProcessors(Layers value) {
  processors = std::move(value);
  std::erase(processors, nullptr);
}

std::string DataProcessingBlock::Wrap(std::string bytes) const {
  // With the layers {encryption, compression}, compression runs first and encryption covers its
  // result; Unwrap then decrypts before it unzips. The order matters because encrypted bytes
  // hardly compress.
  for (auto layer = processors.rbegin(); layer != processors.rend(); ++layer)
    bytes = Ref<DataProcessorBase>(*layer)->SaveData(bytes);
  return bytes;
}

std::string DataProcessingBlock::Unwrap(std::string bytes) const {
  for (const Ref<DataProcessorBase> layer : processors)
    bytes = layer->LoadData(bytes);
  return bytes;
}

} // namespace Nimbrel::SaveData
