#pragma once

#include "engine/base/FunctionRef.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Object;
class Type;

/// Turns the names that content uses into the things they name. Each call throws when there is no such thing.
class ContentResolver {
public:
  virtual ~ContentResolver() = default;

  virtual Object& FindObject(std::string_view reference, const Type& wanted) const = 0;
  virtual std::shared_ptr<Object> LoadAsset(std::string_view key, const Type& wanted) const = 0;
  virtual Color FindColor(std::string_view name) const = 0;
};

struct ReadOptions {
  /// The file or message being read, for errors.
  std::string_view source;
  /// Members that a record does not know are errors, as in content, instead of ignored, as on the wire.
  bool strict = false;
  /// Integers also accept fractions (rounded), numeric text, booleans and null.
  bool lenientIntegers = false;
  const ContentResolver* resolver = nullptr;
};

/// A place in a JSON tree that knows its path, so that every error can name it. It must not outlive the reader it came
/// from.
class JsonReader {
public:
  JsonReader(const Json& root, const ReadOptions& options, std::string_view rootPath = {})
      : node(&root), options(&options), name(rootPath) {}

  const Json& Node() const { return *node; }
  const ReadOptions& Options() const { return *options; }
  const ContentResolver& Resolver() const;
  std::string Path() const;
  /// Throws a `JsonException` that names the source and the path.
  [[noreturn]] void Fail(std::string_view problem) const;

  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsText() const;
  bool IsList() const;
  bool IsObject() const;

  bool Bool() const;
  double Number() const;
  std::int64_t Integer(std::int64_t min, std::int64_t max) const;
  const std::string& Text() const;
  long long EnumValue(std::span<const Enumerator> enumerators) const;

  /// The length of a list.
  std::size_t Size() const;
  JsonReader operator[](std::size_t index) const;
  std::optional<JsonReader> Member(std::string_view member) const;
  JsonReader RequiredMember(std::string_view member) const;
  /// Strict reading leaves out "comment".
  void ForEachMember(FunctionRef<void(const std::string&, const JsonReader&)> visit) const;

  /// Reads over `value`: what the JSON leaves out of a record stays, and a list is replaced. Needs Record.h.
  template <class T> void Read(T& value) const;
  template <class T> T As() const {
    T value{};
    Read(value);
    return value;
  }

private:
  JsonReader(const Json& child, const JsonReader& parent, std::string_view name, std::size_t index)
      : node(&child), options(parent.options), parent(&parent), name(name), index(index) {}

  static constexpr std::size_t NoIndex = ~std::size_t{0};

  const Json* node;
  const ReadOptions* options;
  const JsonReader* parent = nullptr;
  std::string_view name;
  std::size_t index = NoIndex;
};

/// A place in a JSON tree that is being written. It starts as null.
class JsonWriter {
public:
  explicit JsonWriter(Json& node) : node(&node) {}

  Json& Node() const { return *node; }

  void SetBool(bool value) const;
  void SetInteger(std::int64_t value) const;
  void SetNumber(double value) const;
  /// With the fewest digits that read back the same: 4.99f is 4.99.
  void SetNumber(float value) const;
  void SetText(std::string_view value) const;
  void SetEnum(std::span<const Enumerator> enumerators, long long value) const;
  void MakeList() const;
  void MakeObject() const;
  JsonWriter Append() const;
  JsonWriter Member(std::string_view name) const;

  /// Needs Record.h.
  template <class T> void Write(const T& value) const;

private:
  Json* node;
};

} // namespace Engine
