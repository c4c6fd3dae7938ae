/*
 * Binds a method or field named in JSON to a receiver, and calls or sets it when an event fires.
 * `WiredCall::Read` finds the target, `FindReceiver` narrows it to the object or one of its
 * components, and `Bind` picks the overload that suits the argument. The result holds either a
 * method or a field, and perhaps a constant that takes the place of the event's own argument.
 * `WiredCalls` applies this to a list.
 */
#include "engine/scene/WiredEvent.h"

#include "engine/reflect/Record.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <fmt/format.h>

namespace Engine {
namespace {

bool Offers(const Object& object, std::string_view name) {
  return !object.GetType().FindMethods(name).empty() || object.GetType().FindField(name);
}

/// The object itself or the one of its components that a method's name means.
Object& FindReceiver(Object& target, std::string_view className, std::string_view name, const JsonReader& place) {
  // A target that is no `GameObject` is its own receiver. For a bare name the `GameObject` itself
  // comes before its components, so a component's method of the same name needs its class written
  // out.
  auto* whole = dynamic_cast<GameObject*>(&target);
  if (!whole || className == "GameObject" || (className.empty() && Offers(target, name)))
    return target;
  if (!className.empty()) {
    const Ref<Component> component = ResolveComponent(*whole, className);
    if (!component)
      place.Fail(fmt::format("{} has no {}", whole->Name(), className));
    return *component;
  }

  Object* found = nullptr;
  // `std::exchange` stores the new match and yields the previous one, so the second component that
  // offers the name triggers the failure.
  for (const auto& component : whole->ComponentsView())
    if (Offers(*component, name) && std::exchange(found, component.get()))
      place.Fail(fmt::format("several components of {} have \"{}\"; write Class.{}", whole->Name(), name, name));
  if (!found)
    place.Fail(fmt::format("no component of {} has a method \"{}\"", whole->Name(), name));
  return *found;
}

} // namespace

void WiredCall::Read(const JsonReader& reader, const std::type_info* eventArgument,
                     std::initializer_list<std::string_view> ignored) {
  reader.ForEachMember([ignored](const std::string& name, const JsonReader& member) {
    if (name != "target" && name != "method" && name != "argument" && std::ranges::find(ignored, name) == ignored.end())
      member.Fail("a call has a \"target\", a \"method\" and an \"argument\"");
  });

  const JsonReader methodName = reader.RequiredMember("method");
  const std::string_view text = methodName.Text();
  // Splits at the last dot: "Door.Open" gives the class "Door" and the name "Open". Without a dot
  // `rfind` returns `npos`, and `npos + 1` wraps to 0, so the whole text is the name.
  const std::size_t dot = text.rfind('.');
  const std::string_view name = text.substr(dot + 1);

  const auto named = reader.Member("target");
  // A missing "target" means the object that the resolver finds for "."; a "target" that is
  // written but null is an error.
  Object* object =
      named ? ReadReference(*named, TypeOf<Object>()) : &reader.Resolver().FindObject(".", TypeOf<Object>());
  if (!object)
    reader.Fail("the target is null");
  Object& receiver = FindReceiver(*object, dot == std::string_view::npos ? "" : text.substr(0, dot), name, methodName);

  const auto argument = reader.Member("argument");
  if (!Bind(receiver, name, argument ? &*argument : nullptr, eventArgument))
    methodName.Fail(fmt::format("{} has no method \"{}\" that can be called {} an argument", receiver.GetType().Name(),
                                name, argument ? "with" : "without"));
}

bool WiredCall::Bind(Object& receiver, std::string_view name, const JsonReader* argument,
                     const std::type_info* eventArgument) {
  std::vector<WiredCall> candidates;
  for (const Method* overload : receiver.GetType().FindMethods(name))
    candidates.emplace_back().method = overload;
  if (const Field* named = receiver.GetType().FindField(name))
    candidates.emplace_back().field = named;

  const WiredCall* chosen = nullptr;
  Error misfit;
  // With a written argument, the first candidate that can read it wins, methods before the field.
  // Without one, a parameter of the event's type wins at once, while a parameterless method is
  // only noted and the loop goes on. For a float event, `Set(float)` is thus chosen even if
  // `Set()` is listed before it.
  for (WiredCall& candidate : candidates) {
    const ValueKind* parameter = candidate.Parameter();
    if (argument && parameter) {
      try {
        candidate.constant = parameter->make();
        parameter->codec.read(*argument, candidate.constant.get());
        chosen = &candidate;
        break;
      } catch (const JsonException&) {
        // Not final yet, as a later overload may accept the argument. If none does, the last
        // misfit is thrown, which says more than a plain refusal.
        misfit = Error::Current();
      }
    } else if (!argument && parameter && eventArgument && parameter->type == *eventArgument) {
      chosen = &candidate;
      break;
    } else if (!argument && !parameter && !chosen) {
      chosen = &candidate;
    }
  }

  if (!chosen && misfit)
    misfit.Throw();
  if (!chosen)
    return false;
  *this = *chosen;
  // Set after the copy, which would overwrite it: candidates carry no target.
  target = &receiver;
  return true;
}

// Null for a method without a parameter.
const ValueKind* WiredCall::Parameter() const {
  return field ? &field->Kind() : method->Parameter();
}

const std::string& WiredCall::MethodName() const {
  return field ? field->Name() : method->Name();
}

void WiredCall::RemapReferences(Remapper& remapper) {
  Engine::RemapReferences(target, remapper);
  if (!constant)
    return;
  const ValueKind& kind = *Parameter();
  // Copies of a call share the constant, so the references are remapped in a fresh copy. Changing
  // it in place would redirect the other calls too.
  std::shared_ptr<void> own = kind.make();
  kind.copy(own.get(), constant.get());
  kind.codec.remap(own.get(), remapper);
  constant = std::move(own);
}

void WiredCall::operator()(const void* eventArgument) const {
  // A call whose target is gone does nothing.
  if (!target)
    return;
  const void* argument = constant ? constant.get() : eventArgument;
  if (field)
    field->SetValue(*target, argument);
  else
    method->Call(*target, argument);
}

void WiredCalls::Read(const JsonReader& reader, const std::type_info* eventArgument) {
  // Reading again replaces the earlier calls. A single object counts as a list of one, and null as
  // an empty list.
  calls.clear();
  if (reader.IsObject())
    calls.emplace_back().Read(reader, eventArgument);
  else if (!reader.IsNull())
    for (std::size_t i = 0; i < reader.Size(); ++i)
      calls.emplace_back().Read(reader[i], eventArgument);
}

void WiredCalls::RemapReferences(Remapper& remapper) {
  for (WiredCall& call : calls)
    call.RemapReferences(remapper);
}

void WiredCalls::Call(const void* eventArgument) const {
  // Runs in the order of the file, handing the same argument to each call.
  for (const WiredCall& call : calls)
    call(eventArgument);
}

} // namespace Engine
