#pragma once

#include "engine/base/Delegate.h"
#include "engine/reflect/Type.h"

namespace Engine {

/// A call written in content: `{"target": "Score", "method": "Counter.Add", "argument": 1}`. A method name may also be
/// that of a field, which the call then sets.
class WiredCall {
public:
  /// `eventArgument` is the type of what the event passes, if anything. Members in `ignored` are the caller's.
  void Read(const JsonReader& reader, const std::type_info* eventArgument,
            std::initializer_list<std::string_view> ignored = {});
  void ReadJson(const JsonReader& reader) { Read(reader, nullptr); }
  void RemapReferences(Remapper& remapper);

  /// Works on an inactive target and skips a destroyed one.
  void operator()(const void* eventArgument = nullptr) const;

  const Ref<Object>& Target() const { return target; }
  const std::string& MethodName() const;

private:
  bool Bind(Object& receiver, std::string_view name, const JsonReader* argument, const std::type_info* eventArgument);
  const ValueKind* Parameter() const;

  Ref<Object> target;
  const Method* method = nullptr;
  const Field* field = nullptr;
  std::shared_ptr<void> constant;
};

class WiredCalls {
public:
  const std::vector<WiredCall>& Calls() const { return calls; }
  void RemapReferences(Remapper& remapper);

protected:
  void Read(const JsonReader& reader, const std::type_info* eventArgument);
  void Call(const void* eventArgument) const;

private:
  std::vector<WiredCall> calls;
};

/// An event with no or one argument whose first listeners are written in content, as a call or a list of calls.
/// Listeners added by code come after them and are not copied to clones.
template <class... Args> class WiredEvent : public WiredCalls, public Event<Args...> {
  static_assert(sizeof...(Args) <= 1);

public:
  WiredEvent() = default;
  WiredEvent(const WiredEvent& other) : WiredCalls(other), Event<Args...>() {}
  WiredEvent& operator=(const WiredEvent& other) {
    WiredCalls::operator=(other);
    return *this;
  }

  void operator()(Args... args) const {
    Call(std::array<const void*, 1>{&args...}[0]);
    Event<Args...>::operator()(args...);
  }

  void ReadJson(const JsonReader& reader) { Read(reader, std::array<const std::type_info*, 1>{&typeid(Args)...}[0]); }
};

} // namespace Engine
