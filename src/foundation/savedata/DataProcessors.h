// The layers around a save file's text.
#pragma once

#include "engine/base/Crypto.h"
#include "engine/base/Gzip.h"
#include "engine/content/Asset.h"

#include <vector>

namespace Nimbrel::SaveData {

/// One layer. A document is always handled whole, so a layer turns bytes into bytes, and throws when it cannot.
class DataProcessorBase : public Engine::Asset {
public:
  virtual std::string SaveData(std::string_view bytes) const = 0;
  virtual std::string LoadData(std::string_view bytes) const = 0;

private:
  ENGINE_TYPE(DataProcessorBase);
};

/// One gzip member.
class CompressionProcessor : public DataProcessorBase {
public:
  Engine::CompressionLevel Compression() const { return compression; }
  void SetCompression(Engine::CompressionLevel value) { compression = value; }

  std::string SaveData(std::string_view bytes) const override { return Gzip(bytes, compression); }
  std::string LoadData(std::string_view bytes) const override { return Engine::Gunzip(bytes); }

private:
  Engine::CompressionLevel compression = Engine::CompressionLevel::Fastest;

  ENGINE_TYPE(CompressionProcessor);
};

/// Bare AES cipher text, with a fixed vector and no authentication, as existing files have it. A key text that is not
/// set comes from the settings file "Nimbrel/SaveData/DefaultEncryption". Never log either.
class EncryptionProcessor : public DataProcessorBase {
public:
  std::string PrimaryKey() const { return KeyText(&EncryptionProcessor::primaryKey); }
  void SetPrimaryKey(std::string value) { primaryKey = std::move(value); }
  std::string SecondaryKey() const { return KeyText(&EncryptionProcessor::secondaryKey); }
  void SetSecondaryKey(std::string value) { secondaryKey = std::move(value); }
  Engine::AesPadding PaddingMode() const { return paddingMode; }
  void SetPaddingMode(Engine::AesPadding value) { paddingMode = value; }

  std::string GetEncryptionKey() const { return Engine::Sha256(PrimaryKey()); }
  std::string GetIVData() const { return Engine::Md5(SecondaryKey()); }

  std::string SaveData(std::string_view bytes) const override;
  std::string LoadData(std::string_view bytes) const override;

private:
  std::string KeyText(std::optional<std::string> EncryptionProcessor::* field) const;

  std::optional<std::string> primaryKey;
  std::optional<std::string> secondaryKey;
  Engine::AesPadding paddingMode = Engine::AesPadding::PKCS7;

  ENGINE_TYPE(EncryptionProcessor);
};

/// Layers in order: the first is the outermost of the file.
class DataProcessingBlock : public Engine::Asset {
public:
  using Layers = std::vector<std::shared_ptr<DataProcessorBase>>;

  const Layers& Processors() const { return processors; }
  /// Leaves out those that are none.
  void SetProcessors(Layers value);

  std::string Wrap(std::string bytes) const;
  std::string Unwrap(std::string bytes) const;

private:
  Layers processors;

  ENGINE_TYPE(DataProcessingBlock);
};

} // namespace Nimbrel::SaveData
