// For source files only: what a class's ENGINE_REGISTER block needs.
#pragma once

#include "engine/reflect/Record.h"

/// Says all that other code may find of a class by name. It stands in the class's source file and namespace, and the
/// class ends in `ENGINE_TYPE`.
///
///     ENGINE_REGISTER(Fuse, type) {
///       type.Base<Component>().Field("seconds", &Fuse::seconds).Method("Light", &Fuse::Light);
///     }
#define ENGINE_REGISTER(Class, builder)                                                                                \
  [[maybe_unused]] static const bool BOOST_PP_CAT(engineRegistered, __COUNTER__) =                                     \
      ::Engine::TypeAccess::Register<Class>();                                                                         \
  void Class::DescribeType([[maybe_unused]] ::Engine::TypeBuilder<Class>& builder)

namespace Engine {

/// Picks one of several methods of a name: `Overload<float>(&Counter::Add)`, `Overload<>(&Counter::Add)`.
template <class... Args> struct OverloadPicker {
  template <class R, class C> constexpr auto operator()(R (C::*method)(Args...)) const { return method; }
};
template <class... Args> inline constexpr OverloadPicker<Args...> Overload{};

template <class T> inline constexpr bool IsHandle = false;
template <class T> inline constexpr bool IsHandle<Ref<T>> = true;
template <class T> inline constexpr bool IsHandle<std::shared_ptr<T>> = true;

template <class T> constexpr ValueKind MakeValueKind() {
  ValueKind kind{typeid(T), CodecOf<T>, [] { return std::shared_ptr<void>(new T{}); },
                 [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); }};
  if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    kind.numbers = 1;
    kind.toNumbers = [](const void* value) { return Vec4(static_cast<float>(*static_cast<const T*>(value)), 0, 0, 0); };
    kind.fromNumbers = [](void* value, const Vec4& numbers) {
      if constexpr (std::is_floating_point_v<T>)
        *static_cast<T*>(value) = numbers.x;
      else
        *static_cast<T*>(value) = static_cast<T>(std::lround(numbers.x));
    };
  } else if constexpr (std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Vec4>) {
    kind.numbers = T::length();
    kind.toNumbers = [](const void* value) {
      Vec4 numbers(0);
      for (int i = 0; i < T::length(); ++i)
        numbers[i] = (*static_cast<const T*>(value))[i];
      return numbers;
    };
    kind.fromNumbers = [](void* value, const Vec4& numbers) { *static_cast<T*>(value) = T(numbers); };
  } else if constexpr (std::same_as<T, Color>) {
    kind.numbers = 4;
    kind.toNumbers = [](const void* value) { return static_cast<const Color*>(value)->ToVec4(); };
    kind.fromNumbers = [](void* value, const Vec4& numbers) { *static_cast<Color*>(value) = Color::From(numbers); };
  } else if constexpr (requires(T ref) { ref.Watcher(); }) {
    using Referent = std::remove_pointer_t<decltype(T().Get())>;
    kind.referent = &TypeOf<Referent>;
    kind.pointAt = [](void* ref, Object* target) { *static_cast<T*>(ref) = dynamic_cast<Referent*>(target); };
  }
  if constexpr (IsHandle<T>) {
    kind.isNone = [](const void* pointer) { return !*static_cast<const T*>(pointer); };
  } else if constexpr (requires {
                         requires IsHandle<typename T::value_type>;
                         T().front();
                       }) {
    kind.findNone = [](const void* value) {
      const T& list = *static_cast<const T*>(value);
      for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i])
          return static_cast<int>(i);
      return -1;
    };
  }
  return kind;
}

template <class T> inline constexpr ValueKind ValueKindOf = MakeValueKind<T>();

/// The half of `TypeBuilder` that does not depend on the class.
class TypeDescription {
protected:
  explicit TypeDescription(Type& type) : described(type) {}

  void Enrol(std::shared_ptr<Object> (*create)());
  static void SetBase(Type& type, const Type& base);
  void SetModule(std::string_view module);
  void AddInterface(const Type& interface);
  /// These two take ownership.
  void Add(Engine::Field* field);
  void Add(Engine::Method* method);
  void AddDeclaration(std::any declaration);
  void AddFunction(std::string_view name, std::any function, std::any declaration);

  Type& described;
};

struct TypeAccess {
  template <class T> static bool Register() {
    TypeBuilder<T> builder;
    if constexpr (std::derived_from<T, Object> && requires { new T(); })
      builder.Enrol([] { return std::shared_ptr<Object>(static_cast<Object*>(new T())); });
    else
      builder.Enrol(nullptr);
    T::DescribeType(builder);
    return true;
  }

  /// `T` or its nearest base that has `ENGINE_TYPE`.
  template <class T> static const Type& NearestRegistered() {
    if constexpr (requires { typename T::RegisteredClass; })
      return TypeOf<typename T::RegisteredClass>();
    else
      return TypeOf<T>();
  }
};

template <class T> class TypeBuilder : TypeDescription {
public:
  template <class B> TypeBuilder& Base() {
    static_assert(std::derived_from<T, B>);
    SetBase(described, TypeOf<B>());
    // A class template in between cannot have a block of its own.
    SetBase(MutableTypeOf<B>(), TypeAccess::NearestRegistered<B>());
    return *this;
  }

  /// Name the interfaces that these extend too, unless they have blocks of their own.
  template <class... Interfaces> TypeBuilder& Implements() {
    static_assert((std::derived_from<T, Interfaces> && ...));
    (AddInterface(TypeOf<Interfaces>()), ...);
    return *this;
  }

  TypeBuilder& Module(std::string_view module) {
    SetModule(module);
    return *this;
  }

  /// Attaches any value to the class, to be found by its type with `Type::Declaration`.
  template <class D> TypeBuilder& Declare(D declaration) {
    AddDeclaration(std::move(declaration));
    return *this;
  }

  /// A field that content sets, clones copy and clips can animate.
  template <class V, class C> TypeBuilder& Field(std::string_view name, V C::* member) {
    Add(new MemberField<V>(name, member, Engine::Field::Use::Authored));
    return *this;
  }

  /// The same through a getter and a setter. Either may be a lambda that takes the object first.
  template <class Getter, class Setter> TypeBuilder& Property(std::string_view name, Getter getter, Setter setter) {
    Add(new PropertyField<Getter, Setter>(name, getter, setter));
    return *this;
  }

  /// A reference that the service container fills. Content cannot set it.
  template <class V, class C> TypeBuilder& Injected(std::string_view name, Ref<V> C::* member) {
    Add(new MemberField<Ref<V>>(name, member, Engine::Field::Use::Injected));
    return *this;
  }
  template <class V> TypeBuilder& Injected(std::string_view name, Ref<V>* variable) {
    Add(new StaticField<Ref<V>>(name, variable));
    return *this;
  }

  /// A method of no or one argument that wired events, clips and timelines may call. A task it returns runs detached.
  template <class R, class C, class... A> TypeBuilder& Method(std::string_view name, R (C::*method)(A...)) {
    Add(new BoundMethod<decltype(method), A...>(name, method));
    return *this;
  }
  template <class R, class C, class... A> TypeBuilder& Method(std::string_view name, R (C::*method)(A...) const) {
    Add(new BoundMethod<decltype(method), A...>(name, method));
    return *this;
  }
  /// The same from a function that takes the object first: `+[](Fuse& fuse, float seconds) { ... }`.
  template <class R, class... A> TypeBuilder& Method(std::string_view name, R (*function)(T&, A...)) {
    Add(new BoundMethod<decltype(function), A...>(name, function));
    return *this;
  }

  /// A static function that others find by its declaration, such as `OnStartUp`.
  template <class F, class D> TypeBuilder& Function(std::string_view name, F* function, D declaration) {
    AddFunction(name, function, std::move(declaration));
    return *this;
  }

private:
  friend struct TypeAccess;

  TypeBuilder() : TypeDescription(MutableTypeOf<T>()) {}

  template <class V> struct MemberField final : Engine::Field {
    MemberField(std::string_view name, V T::* member, Use use)
        : Engine::Field(name, ValueKindOf<V>, use), member(member) {}
    void Access(Object* owner, bool, FunctionRef<void(void*)> visit) const override {
      visit(&(static_cast<T*>(owner)->*member));
    }
    V T::* member;
  };

  template <class V> struct StaticField final : Engine::Field {
    StaticField(std::string_view name, V* variable)
        : Engine::Field(name, ValueKindOf<V>, Use::Static), variable(variable) {}
    void Access(Object*, bool, FunctionRef<void(void*)> visit) const override { visit(variable); }
    V* variable;
  };

  template <class Getter, class Setter> struct PropertyField final : Engine::Field {
    using V = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;
    PropertyField(std::string_view name, Getter getter, Setter setter)
        : Engine::Field(name, ValueKindOf<V>, Use::Authored), getter(getter), setter(setter) {}
    void Access(Object* owner, bool writes, FunctionRef<void(void*)> visit) const override {
      V value = std::invoke(getter, *static_cast<T*>(owner));
      visit(&value);
      if (writes)
        std::invoke(setter, *static_cast<T*>(owner), value);
    }
    Getter getter;
    Setter setter;
  };

  template <class F, class... A> struct BoundMethod final : Engine::Method {
    static_assert(sizeof...(A) <= 1, "A wired method takes at most one argument.");
    BoundMethod(std::string_view name, F function)
        : Engine::Method(name, std::array<const ValueKind*, 1>{&ValueKindOf<std::remove_cvref_t<A>>...}[0]),
          function(function) {}
    void Call(Object& receiver, [[maybe_unused]] const void* argument) const override {
      static_cast<void>(
          std::invoke(function, static_cast<T&>(receiver), *static_cast<const std::remove_cvref_t<A>*>(argument)...));
    }
    F function;
  };
};

} // namespace Engine
