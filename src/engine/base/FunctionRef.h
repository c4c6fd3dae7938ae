#pragma once

#include <concepts>
#include <utility>

namespace Engine {

template <class Signature> class FunctionRef;

/// A callback parameter that is called before the function returns. It copies nothing, so never store one.
template <class Result, class... Args> class FunctionRef<Result(Args...)> {
public:
  template <class F>
    requires std::invocable<const F&, Args...>
  FunctionRef(const F& function)
      : function(&function), call([](const void* erased, Args... args) -> Result {
          return static_cast<Result>((*static_cast<const F*>(erased))(std::forward<Args>(args)...));
        }) {}

  Result operator()(Args... args) const { return call(function, std::forward<Args>(args)...); }

private:
  const void* function;
  Result (*call)(const void*, Args...);
};

} // namespace Engine
