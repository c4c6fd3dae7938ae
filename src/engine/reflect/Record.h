#pragma once

#include "engine/base/Object.h"
#include "engine/base/OrderedMap.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/Type.h"

#include <boost/preprocessor/punctuation/is_begin_parens.hpp>
#include <boost/preprocessor/seq/for_each.hpp>
#include <boost/preprocessor/variadic/to_seq.hpp>
#include <limits>

/// Lists a record's fields, in its public part. Reading, writing and cloning follow from the list.
///
///     ENGINE_RECORD(Id, (CreationTime, "QuestTime"), (Error, "Error", Engine::AsNumber | Engine::Required));
///
/// A field is a boolean, number, text, enumeration, vector, colour, `Json`, `Ref` or record, or an `optional`,
/// `shared_ptr`, list or map of those. A type with a form of its own has the members `ReadJson(const JsonReader&)` and
/// `WriteJson(JsonWriter) const` (and `RemapReferences(Remapper&)` if it holds `Ref`s), or a `Serializer`.
#define ENGINE_RECORD(...)                                                                                             \
  template <class Visitor> void VisitFields(Visitor& engineVisit) {                                                    \
    ENGINE_VISIT_FIELDS(__VA_ARGS__)                                                                                   \
  }                                                                                                                    \
  static_assert(true)

/// The same for a record that adds to `Base`, whose fields come first.
#define ENGINE_DERIVED_RECORD(Base, ...)                                                                               \
  template <class Visitor> void VisitFields(Visitor& engineVisit) {                                                    \
    Base::VisitFields(engineVisit);                                                                                    \
    ENGINE_VISIT_FIELDS(__VA_ARGS__)                                                                                   \
  }                                                                                                                    \
  static_assert(true)

#define ENGINE_VISIT_FIELDS(...)                                                                                       \
  static_cast<void>(engineVisit);                                                                                      \
  __VA_OPT__(BOOST_PP_SEQ_FOR_EACH(ENGINE_VISIT_FIELD, , BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__)))
#define ENGINE_VISIT_FIELD(r, unused, field)                                                                           \
  BOOST_PP_IIF(BOOST_PP_IS_BEGIN_PARENS(field), ENGINE_VISIT_RENAMED, ENGINE_VISIT_PLAIN)(field)
#define ENGINE_VISIT_RENAMED(arguments) engineVisit arguments;
#define ENGINE_VISIT_PLAIN(field) engineVisit(field, #field);

namespace Engine {

/// How one field of a record differs from the usual.
enum FieldForm : unsigned {
  /// An enumeration is written as its number instead of its name.
  AsNumber = 1,
  /// Left out instead of written as null.
  OmitIfNone = 2,
  /// Reading fails when it is absent or null.
  Required = 4,
};

/// Tells a clone what each reference of the original becomes.
class Remapper {
public:
  virtual Object* Map(Object* original) = 0;
  /// The clone's counterpart of an object that the original owns.
  virtual std::shared_ptr<Object> MapOwned(const std::shared_ptr<Object>& original);

protected:
  ~Remapper() = default;
};

/// How a `T` is read and written: `Read(const JsonReader&, T&)`, `Write(JsonWriter, const T&)` and, if it can hold
/// references, `Remap(T&, Remapper&)`.
template <class T> struct Serializer;

template <class T> void JsonReader::Read(T& value) const {
  Serializer<T>::Read(*this, value);
}
template <class T> void JsonWriter::Write(const T& value) const {
  Serializer<T>::Write(*this, value);
}
template <class T> void RemapReferences([[maybe_unused]] T& value, [[maybe_unused]] Remapper& remapper) {
  if constexpr (requires { Serializer<T>::Remap(value, remapper); })
    Serializer<T>::Remap(value, remapper);
}

/// A `Serializer` without its type, so that the code which walks fields is compiled once.
struct Codec {
  void (*read)(const JsonReader&, void*);
  void (*write)(JsonWriter, const void*);
  void (*remap)(void*, Remapper&);
  std::span<const Enumerator> (*enumerators)();
};

template <class T>
inline constexpr Codec CodecOf{
    [](const JsonReader& reader, void* value) { Serializer<T>::Read(reader, *static_cast<T*>(value)); },
    [](JsonWriter writer, const void* value) { Serializer<T>::Write(writer, *static_cast<const T*>(value)); },
    [](void* value, Remapper& remapper) { RemapReferences(*static_cast<T*>(value), remapper); },
    [] {
      if constexpr (requires { typename T::value_type; })
        return EnumeratorsOf<typename T::value_type>();
      else
        return EnumeratorsOf<T>();
    }};

/// The fields of one record, as `ENGINE_RECORD` lists them.
class RecordFields {
public:
  template <class Record> explicit RecordFields(Record& record) { record.VisitFields(*this); }
  template <class T> void operator()(T& value, std::string_view name, unsigned form = 0) {
    Add(&value, CodecOf<T>, name, form);
  }

  void Read(const JsonReader& reader) const;
  void Write(JsonWriter writer) const;
  void Remap(Remapper& remapper) const;

private:
  struct Entry {
    void* value;
    const Codec* codec;
    std::string_view name;
    unsigned form;
  };

  void Add(void* value, const Codec& codec, std::string_view name, unsigned form);

  std::vector<Entry> entries;
};

/// A record, or a type with `ReadJson` and `WriteJson`. One that has both a list and a `ReadJson`, to accept a
/// shorthand, reads its long form with `RecordFields(*this).Read(reader)`.
template <class T> struct Serializer {
  static constexpr bool listed = requires(T& value, RecordFields& fields) { value.VisitFields(fields); };

  static void Read(const JsonReader& reader, T& value) {
    if constexpr (requires { value.ReadJson(reader); }) {
      value.ReadJson(reader);
    } else {
      static_assert(listed, "This type has no ENGINE_RECORD list, no ReadJson and no Serializer.");
      RecordFields(value).Read(reader);
    }
  }
  static void Write([[maybe_unused]] JsonWriter writer, [[maybe_unused]] const T& value) {
    if constexpr (requires { value.WriteJson(writer); })
      value.WriteJson(writer);
    else if constexpr (listed)
      RecordFields(const_cast<T&>(value)).Write(writer);
  }
  static void Remap([[maybe_unused]] T& value, [[maybe_unused]] Remapper& remapper) {
    if constexpr (requires { value.RemapReferences(remapper); })
      value.RemapReferences(remapper);
    else if constexpr (listed)
      RecordFields(value).Remap(remapper);
  }
};

/// Declares the `Serializer` of a type whose two functions are defined in a source file. Use it in namespace `Engine`.
#define ENGINE_SERIALIZER(T)                                                                                           \
  template <> struct Serializer<T> {                                                                                   \
    static void Read(const JsonReader& reader, T& value);                                                              \
    static void Write(JsonWriter writer, const T& value);                                                              \
  }

ENGINE_SERIALIZER(bool);
ENGINE_SERIALIZER(float);
ENGINE_SERIALIZER(double);
/// Null reads as the empty text; use `optional<string>` where the two differ.
ENGINE_SERIALIZER(std::string);
ENGINE_SERIALIZER(Json);
ENGINE_SERIALIZER(Vec2);
ENGINE_SERIALIZER(Vec3);
ENGINE_SERIALIZER(Vec4);
/// Written as Euler angles.
ENGINE_SERIALIZER(Quat);
ENGINE_SERIALIZER(Color);
ENGINE_SERIALIZER(Rect);

template <std::integral T> struct Serializer<T> {
  static void Read(const JsonReader& reader, T& value) {
    using Limits = std::numeric_limits<std::conditional_t<sizeof(T) == 8, std::int64_t, T>>;
    value = static_cast<T>(reader.Integer(std::is_signed_v<T> ? Limits::min() : 0, Limits::max()));
  }
  static void Write(JsonWriter writer, T value) { writer.SetInteger(static_cast<std::int64_t>(value)); }
};

/// Read by name or number, written by name.
template <class T>
  requires std::is_enum_v<T>
struct Serializer<T> {
  static void Read(const JsonReader& reader, T& value) { value = static_cast<T>(reader.EnumValue(EnumeratorsOf<T>())); }
  static void Write(JsonWriter writer, T value) { writer.SetEnum(EnumeratorsOf<T>(), static_cast<long long>(value)); }
};

template <class T> struct Serializer<std::optional<T>> {
  static void Read(const JsonReader& reader, std::optional<T>& value) {
    if (reader.IsNull())
      value.reset();
    else
      reader.Read(value ? *value : *(value = T{}));
  }
  static void Write(JsonWriter writer, const std::optional<T>& value) {
    if (value)
      writer.Write(*value);
  }
  static void Remap(std::optional<T>& value, Remapper& remapper) {
    if (value)
      RemapReferences(*value, remapper);
  }
};

template <class T> struct Serializer<std::vector<T>> {
  static void Read(const JsonReader& reader, std::vector<T>& list) {
    list.clear();
    const std::size_t size = reader.IsNull() ? 0 : reader.Size();
    for (std::size_t i = 0; i < size; ++i)
      list.push_back(reader[i].template As<T>());
  }
  static void Write(JsonWriter writer, const std::vector<T>& list) {
    writer.MakeList();
    for (const T& item : list)
      writer.Append().Write(item);
  }
  static void Remap([[maybe_unused]] std::vector<T>& list, [[maybe_unused]] Remapper& remapper) {
    if constexpr (std::is_class_v<T>)
      for (T& item : list)
        RemapReferences(item, remapper);
  }
};

template <class T, std::size_t N> struct Serializer<std::array<T, N>> {
  static void Read(const JsonReader& reader, std::array<T, N>& list) {
    if (reader.Size() != N)
      reader.Fail("expected a list of " + std::to_string(N));
    for (std::size_t i = 0; i < N; ++i)
      reader[i].Read(list[i]);
  }
  static void Write(JsonWriter writer, const std::array<T, N>& list) {
    for (const T& item : list)
      writer.Append().Write(item);
  }
  static void Remap(std::array<T, N>& list, Remapper& remapper) {
    for (T& item : list)
      RemapReferences(item, remapper);
  }
};

/// Reads a map key that is no text, such as a number or an enumerator, from the name of `member`.
void ReadMapKey(const std::string& name, const JsonReader& member, const Codec& codec, void* key);
std::string MapKeyText(const Codec& codec, const void* key);

template <class Map>
  requires requires { typename Map::mapped_type; } && (!requires(Map& map, JsonReader& in) { map.ReadJson(in); })
struct Serializer<Map> {
  using Key = typename Map::key_type;

  static void Read(const JsonReader& reader, Map& map) {
    map.clear();
    if (reader.IsNull())
      return;
    reader.ForEachMember([&map](const std::string& name, const JsonReader& member) {
      Key key{};
      if constexpr (std::same_as<Key, std::string>)
        key = name;
      else
        ReadMapKey(name, member, CodecOf<Key>, &key);
      member.Read(map[key]);
    });
  }
  static void Write(JsonWriter writer, const Map& map) {
    writer.MakeObject();
    for (const auto& [key, value] : map)
      writer.Member(MapKeyText(CodecOf<Key>, &key)).Write(value);
  }
  static void Remap(Map& map, Remapper& remapper) {
    for (auto& entry : map)
      RemapReferences(entry.second, remapper);
  }
};

/// An asset by its key, or an object written in place, with a "type" unless it is a plain `wanted`.
std::shared_ptr<Object> ReadOwnedObject(const JsonReader& reader, const Type& wanted);
void WriteOwnedObject(JsonWriter writer, const Object& object);
Object* ReadReference(const JsonReader& reader, const Type& wanted);

template <class T> struct Serializer<std::shared_ptr<T>> {
  using Value = std::remove_const_t<T>;

  static void Read(const JsonReader& reader, std::shared_ptr<T>& value) {
    if (reader.IsNull()) {
      value.reset();
    } else if constexpr (std::derived_from<Value, Object>) {
      value = std::static_pointer_cast<Value>(ReadOwnedObject(reader, TypeOf<Value>()));
    } else {
      auto fresh = std::make_shared<Value>();
      reader.Read(*fresh);
      value = std::move(fresh);
    }
  }
  static void Write(JsonWriter writer, const std::shared_ptr<T>& value) {
    if (!value)
      return;
    if constexpr (std::derived_from<Value, Object>)
      WriteOwnedObject(writer, *value);
    else
      writer.Write<Value>(*value);
  }
  static void Remap(std::shared_ptr<T>& value, Remapper& remapper) {
    if (!value)
      return;
    if constexpr (std::derived_from<Value, Object>) {
      value = std::static_pointer_cast<Value>(remapper.MapOwned(std::const_pointer_cast<Value>(value)));
    } else if constexpr (!std::is_const_v<T>) {
      value = std::make_shared<Value>(*value);
      RemapReferences(*value, remapper);
    }
  }
};

/// References are read from content only; they are written as null.
template <class T> struct Serializer<Ref<T>> {
  static void Read(const JsonReader& reader, Ref<T>& ref) {
    ref = dynamic_cast<T*>(ReadReference(reader, TypeOf<T>()));
  }
  static void Write(JsonWriter, const Ref<T>&) {}
  static void Remap(Ref<T>& ref, Remapper& remapper) {
    if (Object* original = ref.Watcher().Get())
      if (Object* mapped = remapper.Map(original); mapped != original)
        ref = dynamic_cast<T*>(mapped);
  }
};

/// Throws `JsonException` when `json` does not fit.
template <class T> T FromJson(const Json& json, const ReadOptions& options = {}) {
  return JsonReader(json, options).As<T>();
}

template <class T, std::same_as<Json> Tree = Json> Tree ToJson(const T& value) {
  Tree json;
  JsonWriter(json).Write(value);
  return json;
}

void ReadJsonText(std::string_view text, const ReadOptions& options, const Codec& codec, void* value);
std::string WriteJsonText(const Codec& codec, const void* value, int indent);

template <class T> T FromJsonText(std::string_view text, const ReadOptions& options = {}) {
  T value{};
  ReadJsonText(text, options, CodecOf<T>, &value);
  return value;
}

template <class T> std::string ToJsonText(const T& value, int indent = -1) {
  return WriteJsonText(CodecOf<T>, &value, indent);
}

/// A remapper that leaves every reference as it is.
Remapper& KeepReferences();

/// A copy that shares no `shared_ptr` record with the original.
template <class T> T DeepCopy(T value) {
  RemapReferences(value, KeepReferences());
  return value;
}

} // namespace Engine
