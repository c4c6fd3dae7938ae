// For source files only: what a service's ENGINE_REGISTER block needs.
#pragma once

#include "engine/reflect/Register.h"
#include "framework/services/IService.h"
#include "framework/services/ServiceAttributes.h"

namespace Nimbrel::GameFramework {

/// Each operation is called at most once. A field is a `Ref` member, or a static `Ref`, of the service it wants.
template <class T> class ServiceDeclarations {
public:
  explicit ServiceDeclarations(Engine::TypeBuilder<T>& type) : type(type) {}

  /// The named services and those of the fields complete their essentials first. The fields are filled before ours.
  template <class... Services, class... Fields> ServiceDeclarations& DependsOn(Fields... fields) {
    return Declare(DependsOnAttribute{{&Engine::TypeOf<Services>()..., Offer(fields)...}});
  }
  /// Makes this service a dependency of the named classes.
  template <class... Services> ServiceDeclarations& InitPrecedes() {
    return Declare(InitPrecedesAttribute{{&Engine::TypeOf<Services>()...}});
  }
  /// The fields are filled between the essential and the final phases.
  template <class... Fields> ServiceDeclarations& Inject(Fields... fields) {
    return Declare(InjectAttribute{{Offer(fields)...}});
  }
  /// Like `Inject`, but a missing service leaves its field empty, and one that has started is filled in early.
  template <class... Fields> ServiceDeclarations& InjectOptional(Fields... fields) {
    return Declare(InjectOptionalAttribute{{Offer(fields)...}});
  }
  /// A component that is left out, instead of stopping start-up, when the game settings have no template for it.
  ServiceDeclarations& Optional() { return Declare(OptionalAttribute{}); }
  /// Found only by a container that asks for test services.
  ServiceDeclarations& TestService() { return Declare(TestServiceAttribute{}); }

private:
  template <class Attribute> ServiceDeclarations& Declare(Attribute attribute) {
    type.Declare(std::move(attribute));
    return *this;
  }
  template <class S, class C> const Engine::Type* Offer(Engine::Ref<S> C::* member) { return OfferAs<S>(member); }
  template <class S> const Engine::Type* Offer(Engine::Ref<S>* variable) { return OfferAs<S>(variable); }
  template <class S, class Field> const Engine::Type* OfferAs(Field field) {
    type.Injected(Engine::FullTypeName<S>(), field);
    return &Engine::TypeOf<S>();
  }

  Engine::TypeBuilder<T>& type;
};

/// Switches a service on. It is found under every class and interface it derives from, without naming them here.
///
///     ENGINE_REGISTER(StoreService, type) {
///       DeclareService(type).DependsOn<AudioService>(&StoreService::server).Inject(&StoreService::ads);
///     }
///
/// A component also says `type.Base<Component>()`, and needs a template that "GameSettings" lists.
template <std::derived_from<IService> T> ServiceDeclarations<T> DeclareService(Engine::TypeBuilder<T>& type) {
  type.template Implements<IService>();
  return ServiceDeclarations<T>(type);
}

/// For a class that is no service but wants its static fields filled: `UseServices(type).Inject(&Rounds::world)`.
template <class T> ServiceDeclarations<T> UseServices(Engine::TypeBuilder<T>& type) {
  return ServiceDeclarations<T>(type);
}

} // namespace Nimbrel::GameFramework
