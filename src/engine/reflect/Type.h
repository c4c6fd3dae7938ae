#pragma once

#include "engine/base/FunctionRef.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

#include <any>
#include <vector>

namespace Engine {

struct Codec;
class JsonReader;
class JsonWriter;
class Remapper;

/// What the registry can do with the type of a field or argument.
struct ValueKind {
  const std::type_info& type;
  const Codec& codec;
  std::shared_ptr<void> (*make)();
  void (*copy)(void* to, const void* from);
  /// How many numbers an animation sees in it: 1 for a number, boolean or enumeration, up to 4, or 0 for none.
  int numbers = 0;
  Vec4 (*toNumbers)(const void*) = nullptr;
  void (*fromNumbers)(void*, const Vec4&) = nullptr;
  /// For a `Ref<T>`: `T`, and a way to point it at an object.
  const Type& (*referent)() = nullptr;
  void (*pointAt)(void*, Object*) = nullptr;
  /// For a `Ref` or `shared_ptr`: whether it is none. For a list of them: the index of the first that is, or -1.
  bool (*isNone)(const void*) = nullptr;
  int (*findNone)(const void*) = nullptr;
};

/// A field, property or static field of a registered class. A static one ignores its `owner`, which may be null.
class Field {
public:
  enum class Use { Authored, Injected, Static };

  Field(std::string_view name, const ValueKind& kind, Use use) : name(name), kind(kind), use(use) {}
  virtual ~Field();

  const std::string& Name() const { return name; }
  const ValueKind& Kind() const { return kind; }
  /// Read from content and copied by cloning.
  bool IsAuthored() const { return use == Use::Authored; }
  bool IsStatic() const { return use == Use::Static; }
  /// `T` if it is a `Ref<T>`.
  const Type* ReferencedType() const { return kind.referent ? &kind.referent() : nullptr; }

  /// These three tell the owner through `OnFieldsChanged`.
  void SetNumbers(Object& owner, const Vec4& numbers) const;
  /// `value` points at the field's own type.
  void SetValue(Object& owner, const void* value) const;
  template <class T> void Set(Object& owner, const T& value) const { SetValue(owner, Checked(typeid(T), &value)); }

  Vec4 Numbers(const Object& owner) const;
  template <class T> T Get(const Object& owner) const {
    T value{};
    Access(const_cast<Object*>(&owner), false,
           [&](void* own) { value = *static_cast<const T*>(Checked(typeid(T), own)); });
    return value;
  }

  /// Points a `Ref` field at `target`, or at none.
  void PointAt(Object* owner, Object* target) const;
  /// Every live object that the field refers to, inside lists and records too.
  std::vector<Object*> References(const Object& owner) const;

  /// Hands `visit` the address of the value. For a property that is a copy, stored back if `writes`.
  virtual void Access(Object* owner, bool writes, FunctionRef<void(void*)> visit) const = 0;

private:
  const void* Checked(const std::type_info& type, const void* value) const;

  std::string name;
  const ValueKind& kind;
  Use use;
};

/// A method that content may call, with at most one argument.
class Method {
public:
  Method(std::string_view name, const ValueKind* parameter) : name(name), parameter(parameter) {}
  virtual ~Method();

  const std::string& Name() const { return name; }
  /// Null when it takes no argument.
  const ValueKind* Parameter() const { return parameter; }
  virtual void Call(Object& receiver, const void* argument = nullptr) const = 0;

private:
  std::string name;
  const ValueKind* parameter;
};

/// A static function marked with a declaration. Both are got back with `std::any_cast`.
struct MarkedFunction {
  std::string name;
  std::any function;
  std::any declaration;
};

/// A class or interface. Every one has a `Type`, compared by address; only a registered one has more than its name.
class Type {
public:
  explicit Type(const std::type_info& info);
  Type(const Type&) = delete;
  ~Type();

  static Type& Of(const std::type_info& info);

  const std::string& Name() const { return name; }
  /// With namespaces, joined by dots.
  const std::string& FullName() const { return fullName; }
  /// The outer two namespaces, unless the registration says otherwise.
  const std::string& Module() const { return module; }
  /// "Full.Name, Module".
  std::string QualifiedName() const { return fullName + ", " + module; }

  const Type* Base() const { return base; }
  /// All that it implements, through its bases and other interfaces too.
  std::vector<const Type*> Interfaces() const;
  /// Whether it is, derives from or implements `other`.
  bool Is(const Type& other) const;
  template <class T> bool Is() const;
  bool IsInstance(const Object& object) const { return isInstance ? isInstance(object) : object.GetType().Is(*this); }

  /// True unless it is an `Object` that `Create` can make.
  bool IsAbstract() const { return create == nullptr; }
  std::shared_ptr<Object> Create() const;

  /// Its own and its bases' fields, the bases' first.
  const std::vector<const Field*>& Fields() const;
  const Field* FindField(std::string_view field) const;
  /// Every overload, its own before its bases'.
  std::vector<const Method*> FindMethods(std::string_view method) const;
  const std::vector<MarkedFunction>& MarkedFunctions() const { return markedFunctions; }

  /// The declaration of that kind on the class or, if `inherited`, on its nearest base that has one.
  template <class D> const D* Declaration(bool inherited = true) const {
    return std::any_cast<D>(FindDeclaration(typeid(D), inherited));
  }

private:
  friend class TypeDescription;
  friend class TypeRegistry;
  template <class T> friend Type& MutableTypeOf();

  const std::any* FindDeclaration(const std::type_info& kind, bool inherited) const;

  std::string name;
  std::string fullName;
  std::string module;
  const Type* base = nullptr;
  std::vector<const Type*> interfaces;
  std::shared_ptr<Object> (*create)() = nullptr;
  bool (*isInstance)(const Object&) = nullptr;
  std::vector<std::unique_ptr<Field>> fields;
  std::vector<std::unique_ptr<Method>> methods;
  std::vector<MarkedFunction> markedFunctions;
  std::vector<std::any> declarations;
  mutable std::vector<const Field*> allFields;
};

template <class T> Type& MutableTypeOf() {
  static Type& type = []() -> Type& {
    Type& found = Type::Of(typeid(T));
    if constexpr (std::is_polymorphic_v<T>)
      found.isInstance = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
    return found;
  }();
  return type;
}

template <class T> const Type& TypeOf() {
  return MutableTypeOf<T>();
}
template <class T> bool Type::Is() const {
  return Is(TypeOf<T>());
}

/// A set of types, sorted by module and then full name, so that nothing depends on link order.
class TypeRegistry {
public:
  /// A private registry, for a test.
  explicit TypeRegistry(std::vector<const Type*> types);

  /// Every type with an `ENGINE_REGISTER` block.
  static const TypeRegistry& Global();

  const std::vector<const Type*>& Types() const { return types; }
  /// By short, full or qualified name. A short name that two types share throws.
  const Type* Find(std::string_view name) const;

private:
  std::vector<const Type*> types;
  std::vector<std::pair<std::string, const Type*>> byName;
};

/// Declares a static function that runs as each application starts, before its first scene.
struct OnStartUp {};

/// Declares when a component or system is called among the others: lower is earlier, and the default is 0.
struct UpdateOrder {
  int order = 0;
};

/// Reads the members of a JSON object into the authored fields of that name, then calls `OnFieldsChanged`. Members in
/// `ignored` are the caller's.
void ReadFields(const JsonReader& reader, Object& object, std::initializer_list<std::string_view> ignored = {});
void WriteFields(JsonWriter writer, const Object& object);
/// Copies the authored fields between two objects of one class. The caller calls `OnFieldsChanged`.
void CopyFields(const Object& from, Object& to, Remapper& remapper);
/// A new object of the same class with the same authored fields. Scene objects are cloned by `Instantiate`.
std::shared_ptr<Object> CloneObject(const Object& original);
template <class T> std::shared_ptr<T> Clone(const T& original) {
  return std::static_pointer_cast<T>(CloneObject(original));
}

} // namespace Engine
