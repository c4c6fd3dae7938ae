#pragma once

#include "engine/base/TypeName.h"

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class Object;
class Type;
struct TypeAccess;
template <class T> class TypeBuilder;

/// Stands last in a class that has an `ENGINE_REGISTER` block, which may then name its private members.
#define ENGINE_TYPE(Class)                                                                                             \
  friend struct ::Engine::TypeAccess;                                                                                  \
  using RegisteredClass = Class;                                                                                       \
  static void DescribeType(::Engine::TypeBuilder<Class>&)

/// Watches one object without keeping it. The untyped half of `Ref`.
class Watch {
public:
  Watch() = default;
  explicit Watch(const Object* object);
  Watch(const Watch& other) : link(other.link) { Hold(); }
  Watch(Watch&& other) noexcept : link(std::exchange(other.link, nullptr)) {}
  Watch& operator=(Watch other) noexcept {
    std::swap(link, other.link);
    return *this;
  }
  ~Watch();

  /// Null once the object is destroyed.
  Object* Get() const { return link ? link->object : nullptr; }
  /// Whether it ever had an object.
  bool IsSet() const { return link != nullptr; }
  /// Tells objects apart, destroyed ones too.
  const void* Identity() const { return link; }

private:
  friend class Object;
  struct Link {
    Object* object;
    unsigned holders;
  };

  void Hold() {
    if (link)
      ++link->holders;
  }

  Link* link = nullptr;
};

/// The base of everything with identity: components, assets, services, adapters. Make one with `make_shared`, so that
/// its member coroutines can keep its memory alive. Never a virtual base, and for the main thread only.
class Object : public std::enable_shared_from_this<Object> {
public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// False after the scene has destroyed it. A task that outlives its component asks this after a wait.
  bool IsAlive() const { return self.Get() != nullptr; }
  const Type& GetType() const;

  template <class T> std::shared_ptr<T> SharedAs() { return std::dynamic_pointer_cast<T>(shared_from_this()); }

  /// Called after registered fields were written from outside: by content, by cloning or by an animation.
  virtual void OnFieldsChanged() {}

protected:
  /// From now on every `Ref` to it reads as none, though its memory may live on.
  void MarkDestroyed() { self.link->object = nullptr; }
  /// Makes a destroyed object alive again under its old identity, for a kept object to be used afresh. False, and still
  /// destroyed, while anything else watches it, as every `Ref` to it must go on reading as none.
  bool Revive();

private:
  friend class Watch;
  Watch self;

  ENGINE_TYPE(Object);
};

[[noreturn]] void ThrowMissingReference(std::string_view typeName, bool destroyed);

/// A reference that does not own. It reads as none once its object is destroyed, and `->` on none throws.
/// `T` is an `Object` or an interface that one implements.
template <class T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U* object) : pointer(object), watch(AsObject(object)) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const std::shared_ptr<U>& object) : Ref(object.get()) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : pointer(other.Get()), watch(other.Watcher()) {}

  T* Get() const { return watch.Get() ? pointer : nullptr; }
  explicit operator bool() const { return watch.Get() != nullptr; }
  T* operator->() const {
    if (!watch.Get())
      ThrowMissingReference(FullTypeName<T>(), watch.IsSet());
    return pointer;
  }
  T& operator*() const { return *operator->(); }

  /// The same object as another class or interface, or none.
  template <class U> Ref<U> As() const { return dynamic_cast<U*>(watch.Get()); }
  const Watch& Watcher() const { return watch; }

  template <class U> bool operator==(const Ref<U>& other) const { return watch.Get() == other.Watcher().Get(); }
  bool operator==(const T* other) const { return Get() == other; }

private:
  template <class U> static const Object* AsObject(U* object) {
    if constexpr (std::derived_from<U, Object>)
      return object;
    else
      return dynamic_cast<const Object*>(object);
  }

  T* pointer = nullptr;
  Watch watch;
};

template <class T> Ref(T*) -> Ref<T>;

} // namespace Engine

template <class T> struct std::hash<Engine::Ref<T>> {
  std::size_t operator()(const Engine::Ref<T>& ref) const { return std::hash<const void*>{}(ref.Watcher().Identity()); }
};
