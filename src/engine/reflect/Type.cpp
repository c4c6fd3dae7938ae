/*
 * Keeps one `Type` record per C++ type and answers questions about it by name, base or interface.
 * Registration blocks run during static initialisation: each enrols its `Type`, then fills it
 * through `TypeDescription`. The first call to `TypeRegistry::Global` copies that list and indexes
 * it, so blocks must have run by then. Field values move through `Field::Access`, which hands a
 * visitor a pointer to the value, while the field's `ValueKind` does the typed work of copying,
 * JSON, numbers and references.
 */
#include "engine/reflect/Type.h"

#include "engine/reflect/Register.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace Engine {
namespace {

// A local static, so the list exists whichever source file's static initialiser asks for it first.
std::vector<const Type*>& Enrolled() {
  static std::vector<const Type*> enrolled;
  return enrolled;
}

// Turns `(anonymous namespace)::Game::Fuse` into `Game.Fuse`.
std::string Dotted(std::string name) {
  constexpr std::string_view anonymous = "(anonymous namespace)::";
  for (std::size_t at = 0; (at = name.find(anonymous)) != std::string::npos;)
    name.erase(at, anonymous.size());
  for (std::size_t at = 0; (at = name.find("::")) != std::string::npos;)
    name.replace(at, 2, ".");
  return name;
}

// Gives at most two leading namespaces: `Engine.Audio.Mixer.Voice` with the name `Voice` leaves
// `Engine.Audio.Mixer`, then `Engine.Audio`. The `max` keeps the unsigned subtraction from
// wrapping when there is no namespace. With a single namespace, `npos + 1` wraps to 0, the second
// search also finds nothing and the whole text is kept.
std::string OuterNamespaces(std::string_view fullName, std::string_view name) {
  const std::string_view spaces = fullName.substr(0, std::max(fullName.size(), name.size() + 1) - name.size() - 1);
  return std::string(spaces.substr(0, spaces.find('.', spaces.find('.') + 1)));
}

} // namespace

Field::~Field() = default;
Method::~Method() = default;

// The type must match exactly; an `int` is not converted for a `float` field.
const void* Field::Checked(const std::type_info& type, const void* value) const {
  if (type != kind.type)
    throw InvalidOperationException(fmt::format("The field {} is no {}.", name, FullTypeName(type)));
  return value;
}

// Passing `true` makes a property call its setter with the changed temporary; without it the new
// value would be lost.
void Field::SetValue(Object& owner, const void* value) const {
  Access(&owner, true, [&](void* own) { kind.copy(own, value); });
  owner.OnFieldsChanged();
}

// A kind without numbers gives zeros, whereas `SetNumbers` throws for a kind that cannot take
// them.
Vec4 Field::Numbers(const Object& owner) const {
  Vec4 numbers(0);
  if (kind.toNumbers)
    Access(const_cast<Object*>(&owner), false, [&](void* own) { numbers = kind.toNumbers(own); });
  return numbers;
}

// Integers and enums are rounded, so 2.6 is stored as 3.
void Field::SetNumbers(Object& owner, const Vec4& numbers) const {
  if (!kind.fromNumbers)
    throw InvalidOperationException(fmt::format("The field {} is not made of numbers.", name));
  Access(&owner, true, [&](void* own) { kind.fromNumbers(own, numbers); });
  owner.OnFieldsChanged();
}

// A target of the wrong class fails the `dynamic_cast` and leaves the reference null. Unlike the
// setters above, this does not call `OnFieldsChanged`.
void Field::PointAt(Object* owner, Object* target) const {
  if (!kind.pointAt)
    throw InvalidOperationException(fmt::format("The field {} is no reference.", name));
  Access(owner, true, [&](void* own) { kind.pointAt(own, target); });
}

// Finds references by running the codec's remapping with a remapper that notes each object and
// hands it back. Duplicates are kept.
std::vector<Object*> Field::References(const Object& owner) const {
  struct Collector final : Remapper {
    Object* Map(Object* original) override { return found.emplace_back(original); }
    std::shared_ptr<Object> MapOwned(const std::shared_ptr<Object>& original) override {
      found.push_back(original.get());
      return original;
    }
    std::vector<Object*> found;
  } collector;

  // Remapping writes to the value it walks, so it works on a copy and the const owner stays
  // untouched.
  const std::shared_ptr<void> copy = kind.make();
  Access(const_cast<Object*>(&owner), false, [&](void* own) { kind.copy(copy.get(), own); });
  kind.codec.remap(copy.get(), collector);
  return std::move(collector.found);
}

// The module is a default taken from the namespaces; `SetModule` replaces it.
Type::Type(const std::type_info& info) {
  const std::string demangled = FullTypeName(info);
  name = Dotted(std::string(ShortTypeName(demangled)));
  fullName = Dotted(demangled);
  module = OuterNamespaces(fullName, name);
}

Type::~Type() = default;

Type& Type::Of(const std::type_info& info) {
  // The program is linked as one piece, so each type has one `type_info`.
  static auto* const types = new std::unordered_map<const std::type_info*, Type>;
  // Map nodes do not move on rehashing and the map is never destroyed, so references and base
  // pointers to a `Type` stay valid until the program ends.
  return types->try_emplace(&info, info).first->second;
}

// The base's interfaces come first, then each own interface followed by those it extends, without
// repeats.
std::vector<const Type*> Type::Interfaces() const {
  std::vector<const Type*> all = base ? base->Interfaces() : std::vector<const Type*>();
  const auto add = [&all](const Type* interface) {
    if (std::ranges::find(all, interface) == all.end())
      all.push_back(interface);
  };
  for (const Type* interface : interfaces) {
    add(interface);
    std::ranges::for_each(interface->Interfaces(), add);
  }
  return all;
}

bool Type::Is(const Type& other) const {
  if (this == &other || (base && base->Is(other)))
    return true;
  return std::ranges::any_of(interfaces, [&other](const Type* interface) { return interface->Is(other); });
}

std::shared_ptr<Object> Type::Create() const {
  if (!create)
    throw InvalidOperationException(fmt::format("{} cannot be made: it is abstract or not registered.", fullName));
  return create();
}

// Base fields come first. A list that is not empty is cached, so a field added after that would
// not show up.
const std::vector<const Field*>& Type::Fields() const {
  if (allFields.empty()) {
    if (base)
      allFields = base->Fields();
    for (const auto& field : fields)
      allFields.push_back(field.get());
  }
  return allFields;
}

// Searches from the end, so a derived class's field hides a base field of the same name.
const Field* Type::FindField(std::string_view wanted) const {
  for (const Field* field : Fields() | std::views::reverse)
    if (field->Name() == wanted)
      return field;
  return nullptr;
}

// Returns overloads and base methods alike, nearest class first; nothing is hidden.
std::vector<const Method*> Type::FindMethods(std::string_view wanted) const {
  std::vector<const Method*> found;
  for (const Type* type = this; type; type = type->base)
    for (const auto& method : type->methods)
      if (method->Name() == wanted)
        found.push_back(method.get());
  return found;
}

const std::any* Type::FindDeclaration(const std::type_info& kind, bool inherited) const {
  for (const std::any& declaration : declarations)
    if (declaration.type() == kind)
      return &declaration;
  return inherited && base ? base->FindDeclaration(kind, true) : nullptr;
}

// A null `create` still enrols the class: it can be found by name, but `Create` throws.
void TypeDescription::Enrol(std::shared_ptr<Object> (*create)()) {
  described.create = create;
  Enrolled().push_back(&described);
}

// `Base` also links the base to its nearest registered class, which is the base itself if it has a
// block. Linking a type to itself would make every walk up the bases endless.
void TypeDescription::SetBase(Type& type, const Type& base) {
  if (&type != &base)
    type.base = &base;
}

void TypeDescription::SetModule(std::string_view module) {
  described.module = module;
}
void TypeDescription::AddInterface(const Type& interface) {
  described.interfaces.push_back(&interface);
}
void TypeDescription::Add(Field* field) {
  described.fields.emplace_back(field);
}
void TypeDescription::Add(Method* method) {
  described.methods.emplace_back(method);
}
void TypeDescription::AddDeclaration(std::any declaration) {
  described.declarations.push_back(std::move(declaration));
}

void TypeDescription::AddFunction(std::string_view name, std::any function, std::any declaration) {
  described.markedFunctions.push_back({std::string(name), std::move(function), std::move(declaration)});
}

TypeRegistry::TypeRegistry(std::vector<const Type*> listed) : types(std::move(listed)) {
  // Makes the order independent of the order in which static initialisers ran.
  std::ranges::sort(types, {}, [](const Type* type) { return std::tie(type->Module(), type->FullName()); });
  for (const Type* type : types) {
    byName.emplace_back(type->Name(), type);
    byName.emplace_back(type->QualifiedName(), type);
    // A class outside any namespace has equal names; a second entry would make `Find` call it
    // ambiguous with itself.
    if (type->FullName() != type->Name())
      byName.emplace_back(type->FullName(), type);
  }
  std::ranges::sort(byName);
}

const TypeRegistry& TypeRegistry::Global() {
  static const TypeRegistry global(Enrolled());
  return global;
}

// Needs `byName` sorted. With `Game.Fuse` and `Tools.Fuse` enrolled, `Fuse` throws while either
// full name works.
const Type* TypeRegistry::Find(std::string_view name) const {
  const auto found =
      std::ranges::equal_range(byName, name, {}, [](const auto& entry) { return std::string_view(entry.first); });
  if (found.size() > 1)
    throw InvalidOperationException(
        fmt::format("\"{}\" may be {} or {}.", name, found[0].second->FullName(), found[1].second->FullName()));
  return found.empty() ? nullptr : found[0].second;
}

// Fields that the JSON leaves out keep their values. Injected and static fields count as unknown,
// which is an error only in strict mode.
void ReadFields(const JsonReader& reader, Object& object, std::initializer_list<std::string_view> ignored) {
  const Type& type = object.GetType();
  reader.ForEachMember([&](const std::string& name, const JsonReader& member) {
    if (std::ranges::find(ignored, name) != ignored.end())
      return;
    if (const Field* field = type.FindField(name); field && field->IsAuthored()) {
      field->Access(&object, true, [&](void* value) { field->Kind().codec.read(member, value); });
    } else if (member.Options().strict) {
      member.Fail(fmt::format("{} has no such field; it has: {}", type.Name(),
                              fmt::join(type.Fields() | std::views::transform(&Field::Name), ", ")));
    }
  });
  // Called once after the last member, so the object sees its fields together.
  object.OnFieldsChanged();
}

void WriteFields(JsonWriter writer, const Object& object) {
  if (!writer.Node().is_object())
    writer.MakeObject();
  for (const Field* field : object.GetType().Fields())
    if (field->IsAuthored())
      field->Access(const_cast<Object*>(&object), false,
                    [&](void* value) { field->Kind().codec.write(writer.Member(field->Name()), value); });
}

// `to` must be of the class of `from` or derive from it, as `Access` casts without checking.
// Remapping follows the copy, so the original's references stay as they are. The caller must call
// `OnFieldsChanged`.
void CopyFields(const Object& from, Object& to, Remapper& remapper) {
  for (const Field* field : from.GetType().Fields()) {
    if (!field->IsAuthored())
      continue;
    field->Access(const_cast<Object*>(&from), false, [&](void* original) {
      field->Access(&to, true, [&](void* copy) {
        field->Kind().copy(copy, original);
        field->Kind().codec.remap(copy, remapper);
      });
    });
  }
}

std::shared_ptr<Object> CloneObject(const Object& original) {
  std::shared_ptr<Object> copy = original.GetType().Create();
  CopyFields(original, *copy, KeepReferences());
  copy->OnFieldsChanged();
  return copy;
}

} // namespace Engine
