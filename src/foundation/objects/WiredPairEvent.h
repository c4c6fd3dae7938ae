#pragma once

#include "engine/scene/WiredEvent.h"

namespace Nimbrel::Objects {

/// A wired event with two arguments. Listeners added by code get both; calls written in content can take the second.
template <class First, class Second>
class WiredPairEvent : public Engine::WiredCalls, public Engine::Event<First, Second> {
public:
  WiredPairEvent() = default;
  WiredPairEvent(const WiredPairEvent& other) : WiredCalls(other), Engine::Event<First, Second>() {}
  WiredPairEvent& operator=(const WiredPairEvent& other) {
    WiredCalls::operator=(other);
    return *this;
  }

  void operator()(First first, Second second) const {
    Call(&second);
    Engine::Event<First, Second>::operator()(first, second);
  }

  void ReadJson(const Engine::JsonReader& reader) { Read(reader, &typeid(Second)); }
};

} // namespace Nimbrel::Objects
