#pragma once

#include <string>

namespace Nimbrel::Data {

/// Named values of four kinds. Reading a key that is missing, or holds another kind, gives the default.
class IKeyedData {
public:
  virtual ~IKeyedData() = default;

  virtual bool ContainsKey(const std::string& key) = 0;
  /// False when it was not there.
  virtual bool DeleteKey(const std::string& key) = 0;
  virtual void ClearKeys() = 0;

  virtual int ReadKeyedInt(const std::string& key, int defaultValue = 0) = 0;
  virtual float ReadKeyedFloat(const std::string& key, float defaultValue = 0) = 0;
  virtual std::string ReadKeyedString(const std::string& key, std::string defaultValue = {}) = 0;
  virtual bool ReadKeyedBool(const std::string& key, bool defaultValue = false) = 0;

  virtual bool WriteKey(const std::string& key, int value) = 0;
  virtual bool WriteKey(const std::string& key, float value) = 0;
  virtual bool WriteKey(const std::string& key, std::string value) = 0;
  virtual bool WriteKey(const std::string& key, bool value) = 0;
  /// Keeps a literal from being stored as a bool.
  bool WriteKey(const std::string& key, const char* value) { return WriteKey(key, std::string(value)); }
};

} // namespace Nimbrel::Data
