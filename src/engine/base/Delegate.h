#pragma once

#include "engine/base/Object.h"

#include <array>
#include <cstring>
#include <vector>

namespace Engine {

/// What every `Delegate` has, whatever its signature.
class DelegateBase {
public:
  /// False when it is empty or its receiver is gone; calling it then does nothing.
  explicit operator bool() const { return target && (!target->watch.IsSet() || target->watch.Get()); }
  /// The receiver, if it is a live `Object`.
  Object* Receiver() const { return target ? target->watch.Get() : nullptr; }

protected:
  struct Target {
    virtual ~Target() = default;

    Watch watch;
    const void* receiver = nullptr;
    /// The bytes of the function's address; all zero for a lambda.
    std::array<std::byte, 16> function{};
  };

  bool Equals(const DelegateBase& other) const;

  std::shared_ptr<Target> target;
};

template <class Signature> class Delegate;

/// A callback that can be compared and that skips a dead receiver.
///
///     {this, &Door::Open}          equal to any other of that receiver and method
///     &Function                    equal to any other of that function
///     {this, [this] { ... }}       a lambda that ends with `this`; equal only to its own copies
///     [] { ... }                   a lambda that never ends
///
/// A result that the signature does not ask for is dropped, so a task-returning method runs detached.
template <class Result, class... Args> class Delegate<Result(Args...)> : public DelegateBase {
public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  template <class F>
    requires(!std::derived_from<F, Delegate> && std::is_invocable_r_v<Result, F&, Args...>)
  Delegate(F function) {
    Bind(std::move(function));
  }

  template <class C, class F>
    requires std::is_invocable_r_v<Result, F&, Args...> || std::is_invocable_r_v<Result, F&, C*, Args...>
  Delegate(C* receiver, F function) {
    if constexpr (std::is_member_function_pointer_v<F>) {
      Bind([receiver, function](Args... args) -> decltype(auto) {
        return (receiver->*function)(std::forward<Args>(args)...);
      });
      std::memcpy(target->function.data(), &function, sizeof function);
    } else {
      Bind(std::move(function));
    }
    target->receiver = receiver;
    if constexpr (std::derived_from<C, Object>)
      target->watch = Watch(receiver);
    else if constexpr (std::is_polymorphic_v<C>)
      target->watch = Watch(dynamic_cast<const Object*>(receiver));
  }

  template <class C, class F>
  Delegate(const Ref<C>& receiver, F function) : Delegate(&*receiver, std::move(function)) {}

  Result operator()(Args... args) const {
    if (!*this)
      return Result();
    // The callback may overwrite the very delegate that is being called.
    const std::shared_ptr<Target> running = target;
    return static_cast<Callable&>(*running).Call(std::forward<Args>(args)...);
  }

  bool operator==(const Delegate& other) const { return Equals(other); }

private:
  struct Callable : Target {
    virtual Result Call(Args... args) = 0;
  };

  template <class F> struct Bound final : Callable {
    explicit Bound(F callback) : callback(std::move(callback)) {}
    Result Call(Args... args) override { return static_cast<Result>(callback(std::forward<Args>(args)...)); }
    F callback;
  };

  template <class F> void Bind(F function) {
    if constexpr (std::is_pointer_v<F>) {
      target.reset(new Bound<F>(function));
      std::memcpy(target->function.data(), &function, sizeof function);
    } else {
      target.reset(new Bound<F>(std::move(function)));
    }
  }
};

using Action = Delegate<void()>;

/// Listeners that are called in the order they were added. Changes made during a call take effect after it, and a
/// listener's exception reaches the caller.
template <class... Args> class Event {
public:
  using Listener = Delegate<void(Args...)>;

  void Add(Listener listener) { Edit().push_back(std::move(listener)); }
  /// Adds `listener` unless an equal one is there.
  void AddOnce(Listener listener) {
    if (!listeners || std::find(listeners->begin(), listeners->end(), listener) == listeners->end())
      Add(std::move(listener));
  }
  /// Removes the last equal listener.
  void Remove(const Listener& listener) {
    std::vector<Listener>& list = Edit();
    for (std::size_t i = list.size(); i-- > 0;)
      if (list[i] == listener)
        return void(list.erase(list.begin() + static_cast<std::ptrdiff_t>(i)));
  }
  void Clear() { listeners.reset(); }

  void operator+=(Listener listener) { Add(std::move(listener)); }
  void operator-=(const Listener& listener) { Remove(listener); }

  std::size_t Count() const {
    std::size_t live = 0;
    if (listeners)
      for (const Listener& listener : *listeners)
        live += listener ? 1 : 0;
    return live;
  }

  void operator()(Args... args) const {
    if (const auto called = listeners)
      for (const Listener& listener : *called)
        listener(args...);
  }

private:
  /// The list, free of dead listeners and no longer shared with a call in progress.
  std::vector<Listener>& Edit() {
    auto edited = std::make_shared<std::vector<Listener>>();
    if (listeners)
      for (const Listener& listener : *listeners)
        if (listener)
          edited->push_back(listener);
    listeners = edited;
    return *edited;
  }

  std::shared_ptr<const std::vector<Listener>> listeners;
};

} // namespace Engine
