#pragma once

#include "engine/reflect/Record.h"

namespace Nimbrel::Data {

/// A replaceable way between JSON text and records. An implementation gets the record as its codec and address.
class IJSONProcessor {
public:
  virtual ~IJSONProcessor() = default;

  template <class T> std::string SerialiseObject(const T& obj) { return Serialise(Engine::CodecOf<T>, &obj); }
  template <class T> T DeserialiseObject(std::string_view json) {
    T obj{};
    PopulateObject(obj, json);
    return obj;
  }
  /// Leaves the fields that the text does not have.
  template <class T> void PopulateObject(T& obj, std::string_view json) { Populate(Engine::CodecOf<T>, &obj, json); }

private:
  virtual std::string Serialise(const Engine::Codec& codec, const void* obj) = 0;
  virtual void Populate(const Engine::Codec& codec, void* obj, std::string_view json) = 0;
};

class JsonUtilityProcessor final : public IJSONProcessor {
  std::string Serialise(const Engine::Codec& codec, const void* obj) override { return WriteJsonText(codec, obj, -1); }
  void Populate(const Engine::Codec& codec, void* obj, std::string_view json) override {
    ReadJsonText(json, {}, codec, obj);
  }
};

} // namespace Nimbrel::Data
