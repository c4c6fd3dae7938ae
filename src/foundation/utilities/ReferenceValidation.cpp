/*
 * Finds the first unassigned reference in an object by walking its reflected fields and asking
 * each value's kind whether it is none. The two public functions differ in how they choose fields:
 * one filters a class's whole list, the other takes names. Both hand each field to Check, which
 * builds the error text, and both stop at the first error.
 */
#include "foundation/utilities/ReferenceValidation.h"

#include "engine/base/Regex.h"
#include "engine/platform/Platform.h"
#include "foundation/objects/DisplayText.h"
#include "foundation/utilities/FieldAttributes.h"

using namespace Engine;

namespace Nimbrel::Utility::ReferenceValidation {
namespace {

bool IsSwitchedOn() {
  return Platform::IsEditor() || Platform::IsDevelopmentBuild();
}

// Matches by field name at each class from the object's own up to the root, so a derived class can
// exempt a field that it inherits.
bool IsIgnored(const Type& type, const Field& field) {
  for (const Type* at = &type; at; at = at->Base())
    if (const auto* ignored = at->Declaration<Attributes::IgnoreValidationAttribute>(false))
      if (std::ranges::count(ignored->Fields, field.Name()) > 0)
        return true;
  return false;
}

std::string DescribeOwner(const Object& object) {
  const std::string& type = object.GetType().Name();
  if (const auto name = NameOf(object))
    return fmt::format("GameObject <i><b><color=white>{}</color> (<color=#44c7a1>{}</color>)</b></i>", *name, type);
  return fmt::format("Serializable Structure <i><b><color=#44c7a1>{}</color></b></i>", type);
}

/// "Door" for a reference to one, and "Door[]" for a list of those.
std::string DescribeType(const ValueKind& kind) {
  // Takes the first word directly followed by ">" or ",": in "Ref<Game::Door>", "Ref" and "Game"
  // are passed over and "Door" is captured. A type name with no such word gives an empty string.
  static const Regex referent(R"((\w+)[>,])");
  const auto match = referent.Match(FullTypeName(kind.type));
  return (match ? match->groups[1] : "") + (kind.findNone ? "[]" : "");
}

// Fields that are not authored, or whose kind can test neither a value nor a list, keep the two
// defaults below and so pass.
Error Check(const Object& object, const Field& field) {
  const ValueKind& kind = field.Kind();
  bool isNone = false;
  int element = -1;
  if (field.IsAuthored() && (kind.isNone || kind.findNone))
    field.Access(const_cast<Object*>(&object), false, [&](void* value) {
      isNone = kind.isNone && kind.isNone(value);
      // The index of the first list element that is none; a negative result means that there is no
      // such element.
      element = kind.findNone ? kind.findNone(value) : -1;
    });
  if (!isNone && element < 0)
    return {};

  const std::string type = DescribeType(kind);
  const auto variable =
      fmt::format("<i><b><color=#44c7a1>{}</color> <color=white>{}</color></b></i>", type, field.Name());
  // For a list the culprit also names the element, such as "Door[] doors at array element 2",
  // while the hierarchy line names just the field.
  const auto culprit = isNone ? variable
                              : fmt::format("<i><b><color=#44c7a1>{}</color></b> <b><color=white>{}</color></b></i> at "
                                            "<i><b><color=white>array element {}</color></b></i>",
                                            type, field.Name(), element);
  return Exception(
      fmt::format("{0} has not been assigned in {1}. Please assign it. Alternatively add a IgnoreValidation "
                  "Attribute.\nVariable Hierarchy:\n{2} in {1}\n",
                  culprit, DescribeOwner(object), variable));
}

} // namespace

Error ValidateSerializableVariablesGetException(const Object& object, const Type& passedAs,
                                                const FieldSelection& selection) {
  if (!IsSwitchedOn())
    return {};
  const Type& own = object.GetType();
  for (const Field* field : (selection.checkDerivedClassses ? own : passedAs).Fields()) {
    // Compared by field pointer against the direct base's list. A class without a base has no
    // inherited fields.
    const bool inherited = own.Base() && std::ranges::count(own.Base()->Fields(), field) > 0;
    if ((selection.onlyCheckInputType && inherited) || (selection.allowIgnoreValidation && IsIgnored(own, *field)) ||
        std::ranges::count(selection.excludedMembers, field->Name()) > 0)
      continue;
    if (Error error = Check(object, *field))
      return error;
  }
  return {};
}

// Ignore declarations have no effect here: a field that is named outright is checked. Names are
// handled in order, so an unassigned field is returned before a later unknown name can throw.
Error CheckVariables(const Object& object, const std::vector<std::string>& memberNames) {
  if (!IsSwitchedOn())
    return {};
  for (const std::string& name : memberNames) {
    const Field* field = object.GetType().FindField(name);
    if (!field)
      throw Exception(fmt::format("Couldn't find field {} on GameObject [{}]", name, NameOf(object).value_or("")));
    if (Error error = Check(object, *field))
      return error;
  }
  return {};
}

} // namespace Nimbrel::Utility::ReferenceValidation
