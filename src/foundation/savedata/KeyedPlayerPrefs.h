#pragma once

#include "engine/base/Object.h"
#include "foundation/savedata/IKeyedData.h"

namespace Nimbrel::Data {

/// Keyed data in the engine's preferences, where a bool is the integer 1 or 0. `ClearKeys` wipes all preferences, those
/// of other code too.
class KeyedPlayerPrefs final : public Engine::Object, public IKeyedData {
public:
  static Engine::Ref<KeyedPlayerPrefs> Instance();

  bool ContainsKey(const std::string& key) override;
  bool DeleteKey(const std::string& key) override;
  void ClearKeys() override;

  int ReadKeyedInt(const std::string& key, int defaultValue = 0) override;
  float ReadKeyedFloat(const std::string& key, float defaultValue = 0) override;
  std::string ReadKeyedString(const std::string& key, std::string defaultValue = {}) override;
  bool ReadKeyedBool(const std::string& key, bool defaultValue = false) override;

  using IKeyedData::WriteKey;
  bool WriteKey(const std::string& key, int value) override;
  bool WriteKey(const std::string& key, float value) override;
  bool WriteKey(const std::string& key, std::string value) override;
  bool WriteKey(const std::string& key, bool value) override;
};

} // namespace Nimbrel::Data
