#pragma once

#include "engine/base/Delegate.h"
#include "engine/content/Asset.h"
#include "engine/reflect/Record.h"
#include "foundation/savedata/IKeyedData.h"

#include <variant>

namespace Nimbrel::SaveData {

/// A save-data document: keyed values, and whatever fields a derived class registers. A float keeps seven digits.
class DataProfile : public Engine::Asset, public Data::IKeyedData {
public:
  enum class KeyedDataType { Int, Float, String, Bool };
  ENGINE_NESTED_ENUM(KeyedDataType, Int, Float, String, Bool);

  /// A value as it is stored.
  struct KeyedData {
    std::optional<std::string> key;
    KeyedDataType type = KeyedDataType::Int;
    std::string data;

    ENGINE_RECORD(key, (type, "type", Engine::AsNumber), data);
  };

  using OnSaveProfileDel = Engine::Delegate<bool(DataProfile&)>;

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

  /// Asks every save handler, which the manager that holds it is one of. True when any of them saved it.
  bool SaveProfile();
  void AddSaveHandler(OnSaveProfileDel handler) { onSaveProfile.push_back(std::move(handler)); }
  void RemoveSaveHandler(const OnSaveProfileDel& handler);

  bool IsManaged() const { return isManaged; }
  void SetIsManaged(bool value) { isManaged = value; }

  /// Just before it is written, and just after it was read, cloned or made. An override calls the base.
  virtual void ProcessPreSerialisation();
  virtual void ProcessPostDeserialisation();

private:
  /// In the order of `KeyedDataType`.
  using TypedData = std::variant<int, float, std::string, bool>;
  using Values = Engine::OrderedMap<std::string, TypedData>;

  Values& Lookup();
  template <class T> T Read(const std::string& key, T defaultValue);
  bool Write(const std::string& key, TypedData value);
  void RegenerateKeyedDataLookup();
  std::optional<TypedData> Parse(const KeyedData& entry) const;

  /// Stale from the first write until the next `ProcessPreSerialisation`.
  std::vector<KeyedData> keyedData;
  std::optional<Values> keyedDataLookup;
  std::vector<OnSaveProfileDel> onSaveProfile;
  bool isManaged = false;

  ENGINE_TYPE(DataProfile);
};

} // namespace Nimbrel::SaveData
