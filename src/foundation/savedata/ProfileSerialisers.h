#pragma once

#include "engine/base/Errors.h"

namespace Nimbrel::SaveData {

class DataProfile;

ENGINE_EXCEPTION(ProfileSerialiserException);

class IProfileSerialiser {
public:
  virtual ~IProfileSerialiser() = default;

  virtual bool SerialiseProfile(std::string& output, const DataProfile& profile) = 0;
  virtual bool DeserialiseProfile(std::string_view input, DataProfile& profile) = 0;
};

/// A byte-order mark and JSON text. Blank text is refused both ways.
class JsonProfileSerialiser : public IProfileSerialiser {
public:
  bool SerialiseProfile(std::string& output, const DataProfile& profile) override;
  bool DeserialiseProfile(std::string_view input, DataProfile& profile) override;

protected:
  virtual std::string GetProfileJSON(const DataProfile& profile) = 0;
  virtual bool DeserialiseFromJSON(std::string_view text, DataProfile& profile) = 0;
};

/// The profile's registered fields. Those that the text lacks keep their values.
class JsonUtilityProfileSerialiser : public JsonProfileSerialiser {
protected:
  std::string GetProfileJSON(const DataProfile& profile) override;
  bool DeserialiseFromJSON(std::string_view text, DataProfile& profile) override;
};

} // namespace Nimbrel::SaveData
