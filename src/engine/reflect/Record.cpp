/*
 * Converts records to and from JSON, and remaps the references in clones, by walking type-erased
 * lists of fields. `RecordFields` holds a pointer, a name and a codec for each field, and the
 * codec leads back to the `Serializer` of the field's type, which may walk a record of its own.
 * Objects behind a `shared_ptr` are read as assets or in place, and failed content look-ups are
 * reported with their path in the JSON. Values are filled in place, so a read that throws midway
 * leaves the earlier fields changed.
 */
#include "engine/reflect/Record.h"

#include "engine/content/Asset.h"

#include <charconv>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

/// Runs a look-up whose errors do not know where in the file they arose.
template <class LookUp> decltype(auto) Located(const JsonReader& reader, LookUp lookUp) {
  // The message is kept, but the exception becomes a `JsonException` with the source and path in
  // front.
  try {
    return lookUp(reader.Resolver());
  } catch (const std::exception& exception) {
    reader.Fail(exception.what());
  }
}

// A lone number fills every component: 2 reads as (2, 2, 2) in a `Vec3`. Anything else must be a
// list of exactly the right length, and `Size` fails for what is no list.
template <class Vector> void ReadVector(const JsonReader& reader, Vector& value) {
  if (reader.IsNumber()) {
    value = Vector(reader.As<float>());
    return;
  }
  if (reader.Size() != Vector::length())
    reader.Fail(fmt::format("expected {} numbers", Vector::length()));
  for (int i = 0; i < Vector::length(); ++i)
    reader[i].Read(value[i]);
}

template <class Vector> void WriteVector(JsonWriter writer, const Vector& value) {
  for (int i = 0; i < Vector::length(); ++i)
    writer.Append().SetNumber(value[i]);
}

// Reads "name" or "name/opacity": "white/0.5" looks up "white" and then sets its alpha to 0.5, in
// place of the alpha it had. Content is asked only for names that `Color::Parse` does not know, so
// literal colours need no resolver.
Color ColorNamed(const JsonReader& reader) {
  const std::string_view text = reader.Text();
  const std::size_t slash = text.find('/');
  const std::string_view name = text.substr(0, slash);
  const std::optional<Color> literal = Color::Parse(name);
  Color color =
      literal ? *literal : Located(reader, [name](const ContentResolver& content) { return content.FindColor(name); });
  if (slash != std::string_view::npos) {
    // Parsing must reach the end of the text, so "white/0.5x" fails.
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + slash + 1, end, color.a).ptr != end)
      reader.Fail("expected an opacity after the \"/\"");
  }
  return color;
}

} // namespace

// Assets stay shared between the original and the clone; other objects are created anew by their
// actual type. The same remapper goes down into their fields, so nested references are mapped too,
// and `OnFieldsChanged` runs once the fields are in place. `original` must not be null, which the
// `shared_ptr` serializer checks before it calls.
std::shared_ptr<Object> Remapper::MapOwned(const std::shared_ptr<Object>& original) {
  if (dynamic_cast<const Asset*>(original.get()))
    return original;
  std::shared_ptr<Object> copy = original->GetType().Create();
  CopyFields(*original, *copy, *this);
  copy->OnFieldsChanged();
  return copy;
}

// Only references stay as they are: `MapOwned` is inherited, so owned objects are still cloned.
// The one instance holds no state and can be shared.
Remapper& KeepReferences() {
  static struct final : Remapper {
    Object* Map(Object* original) override { return original; }
  } keep;
  return keep;
}

// Keeps the bare address of the field, so the record must neither move nor end while the list is
// in use.
void RecordFields::Add(void* value, const Codec& codec, std::string_view name, unsigned form) {
  entries.push_back({value, &codec, name, form});
}

// Required fields are checked before anything is stored, so a missing one leaves the record
// untouched. The check also comes before the null test: null is accepted as "change nothing" only
// by a record without required fields.
void RecordFields::Read(const JsonReader& reader) const {
  for (const Entry& entry : entries)
    if (entry.form & Required)
      reader.RequiredMember(entry.name);
  if (reader.IsNull())
    return;

  reader.ForEachMember([this](const std::string& name, const JsonReader& member) {
    // This `return` ends the visit of one member, not the whole read. A name that matches no field
    // falls through to the strict check.
    for (const Entry& entry : entries)
      if (entry.name == name)
        return entry.codec->read(member, entry.value);
    if (member.Options().strict)
      member.Fail(fmt::format("there is no such field; there are: {}",
                              fmt::join(entries | std::views::transform(&Entry::name), ", ")));
  });
}

void RecordFields::Write(JsonWriter writer) const {
  writer.MakeObject();
  for (const Entry& entry : entries) {
    // Each value is built apart from the record, so that it can still be changed or dropped.
    Json value;
    entry.codec->write(JsonWriter(value), entry.value);
    // The codec has written the enumerator's name, which is turned back into its number: with
    // `Slow, Fast` counted from 0, "Fast" becomes 1. A value without a name is a number already.
    if ((entry.form & AsNumber) && value.is_string())
      value = EnumeratorValue(entry.codec->enumerators(), value.get_ref<const std::string&>()).value_or(0);
    // An empty `optional` or `shared_ptr` writes nothing and so leaves `value` null.
    if (!(entry.form & OmitIfNone) || !value.is_null())
      writer.Member(entry.name).Node() = std::move(value);
  }
}

void RecordFields::Remap(Remapper& remapper) const {
  for (const Entry& entry : entries)
    entry.codec->remap(entry.value, remapper);
}

void Serializer<bool>::Read(const JsonReader& reader, bool& value) {
  value = reader.Bool();
}
void Serializer<bool>::Write(JsonWriter writer, const bool& value) {
  writer.SetBool(value);
}

void Serializer<float>::Read(const JsonReader& reader, float& value) {
  // Casting a `double` beyond the range of `float` is undefined, so 1e39 must fail here.
  if (std::abs(reader.Number()) > std::numeric_limits<float>::max())
    reader.Fail("the number is too large");
  value = static_cast<float>(reader.Number());
}
void Serializer<float>::Write(JsonWriter writer, const float& value) {
  writer.SetNumber(value);
}

void Serializer<double>::Read(const JsonReader& reader, double& value) {
  value = reader.Number();
}
void Serializer<double>::Write(JsonWriter writer, const double& value) {
  writer.SetNumber(value);
}

void Serializer<std::string>::Read(const JsonReader& reader, std::string& value) {
  value = reader.IsNull() ? "" : reader.Text();
}
void Serializer<std::string>::Write(JsonWriter writer, const std::string& value) {
  writer.SetText(value);
}

void Serializer<Json>::Read(const JsonReader& reader, Json& value) {
  value = reader.Node();
}
void Serializer<Json>::Write(JsonWriter writer, const Json& value) {
  writer.Node() = value;
}

void Serializer<Vec2>::Read(const JsonReader& reader, Vec2& value) {
  ReadVector(reader, value);
}
void Serializer<Vec2>::Write(JsonWriter writer, const Vec2& value) {
  WriteVector(writer, value);
}
void Serializer<Vec3>::Read(const JsonReader& reader, Vec3& value) {
  ReadVector(reader, value);
}
void Serializer<Vec3>::Write(JsonWriter writer, const Vec3& value) {
  WriteVector(writer, value);
}
void Serializer<Vec4>::Read(const JsonReader& reader, Vec4& value) {
  ReadVector(reader, value);
}
void Serializer<Vec4>::Write(JsonWriter writer, const Vec4& value) {
  WriteVector(writer, value);
}

void Serializer<Quat>::Read(const JsonReader& reader, Quat& value) {
  // Goes through `Vec3`, so a lone number sets all three angles.
  value = FromEuler(reader.As<Vec3>());
}
void Serializer<Quat>::Write(JsonWriter writer, const Quat& value) {
  WriteVector(writer, ToEuler(value));
}

void Serializer<Color>::Read(const JsonReader& reader, Color& value) {
  // A list needs all four components. A colour read by name is later written as hex, and the name
  // is lost.
  value = reader.IsList() ? Color::From(reader.As<Vec4>()) : ColorNamed(reader);
}
void Serializer<Color>::Write(JsonWriter writer, const Color& value) {
  writer.SetText("#" + value.ToHex());
}

void Serializer<Rect>::Read(const JsonReader& reader, Rect& value) {
  const auto parts = reader.As<Vec4>();
  value = {parts.x, parts.y, parts.z, parts.w};
}
void Serializer<Rect>::Write(JsonWriter writer, const Rect& value) {
  WriteVector(writer, Vec4(value.x, value.y, value.width, value.height));
}

// Member names are text, so the key's own form is recovered first: "12" becomes the number 12 and
// "true" a boolean, while a name such as "Slow" does not parse and stays text.
void ReadMapKey(const std::string& name, const JsonReader& member, const Codec& codec, void* key) {
  Json number = Json::parse(name, nullptr, false);
  const Json asJson = number.is_number() || number.is_boolean() ? std::move(number) : Json(name);
  // The reader keeps only a view of the path, and the temporary string behind it lives until this
  // statement ends. A reader stored in a variable would be left with a dangling view.
  codec.read(JsonReader(asJson, member.Options(), member.Path()), key);
}

// A key that is no text becomes its JSON text, 12 becoming "12", which `ReadMapKey` parses back.
std::string MapKeyText(const Codec& codec, const void* key) {
  Json json;
  codec.write(JsonWriter(json), key);
  return json.is_string() ? json.get<std::string>() : JsonText(json);
}

std::shared_ptr<Object> ReadOwnedObject(const JsonReader& reader, const Type& wanted) {
  if (reader.IsText())
    return Located(reader, [&](const ContentResolver& content) { return content.LoadAsset(reader.Text(), wanted); });

  // Where `wanted` has a field called "type", that member is plain data and cannot choose a class,
  // so the object is always a `wanted`.
  const bool typeIsAField = wanted.FindField("type") != nullptr;
  const Type* type = &wanted;
  if (const auto named = reader.Member("type"); named && !typeIsAField) {
    type = TypeRegistry::Global().Find(named->Text());
    if (!type)
      named->Fail(fmt::format("there is no class \"{}\"", named->Text()));
    // The `shared_ptr` serializer casts the result statically, so an object of an unrelated class
    // must be stopped here.
    if (!type->Is(wanted))
      named->Fail(fmt::format("{} is not a {}", type->Name(), wanted.Name()));
  }
  if (type->IsAbstract())
    reader.Fail(fmt::format("a {} cannot be made; name a \"type\" that can", type->Name()));

  std::shared_ptr<Object> object = type->Create();
  ReadFields(reader, *object, {typeIsAField ? "" : "type"});
  return object;
}

// An asset with a key is written as the key alone, which reads back through `LoadAsset`. One
// without a key is written in place like other objects.
void WriteOwnedObject(JsonWriter writer, const Object& object) {
  if (const auto* asset = dynamic_cast<const Asset*>(&object); asset && !asset->Key().empty())
    return writer.SetText(asset->Key());
  writer.Member("type").SetText(object.GetType().Name());
  WriteFields(writer, object);
}

Object* ReadReference(const JsonReader& reader, const Type& wanted) {
  if (reader.IsNull())
    return nullptr;
  const std::string& reference = reader.Text();
  // `FindObject` returns a reference, so null comes only from a JSON null and a failed look-up
  // throws.
  return Located(reader, [&](const ContentResolver& content) { return &content.FindObject(reference, wanted); });
}

// The tree ends with this call, so a codec must copy what it keeps.
void ReadJsonText(std::string_view text, const ReadOptions& options, const Codec& codec, void* value) {
  const Json json = ParseJson(text, options.source);
  codec.read(JsonReader(json, options), value);
}

std::string WriteJsonText(const Codec& codec, const void* value, int indent) {
  Json json;
  codec.write(JsonWriter(json), value);
  return JsonText(json, indent);
}

} // namespace Engine
