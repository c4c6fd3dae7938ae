#pragma once

#include "engine/base/Errors.h"
#include "engine/reflect/Type.h"

/// Checks that an object's authored references are assigned. Outside the editor and development builds it checks
/// nothing.
namespace Nimbrel::Utility::ReferenceValidation {

struct FieldSelection {
  /// Only the fields that the object's own class adds.
  bool onlyCheckInputType = false;
  /// Passes over those of an `IgnoreValidationAttribute`.
  bool allowIgnoreValidation = true;
  /// The fields of the object's own class, instead of those of the class that it is passed as.
  bool checkDerivedClassses = true;
  std::vector<std::string> excludedMembers;
};

/// The first field or list element that is none, or no error.
Engine::Error ValidateSerializableVariablesGetException(const Engine::Object& object, const Engine::Type& passedAs,
                                                        const FieldSelection& selection);

template <class T>
Engine::Error ValidateSerializableVariablesGetException(const T& object, const FieldSelection& selection = {}) {
  return ValidateSerializableVariablesGetException(object, Engine::TypeOf<T>(), selection);
}

/// Throws that error.
template <class T> void ValidateSerializableVariables(const T& object, const FieldSelection& selection = {}) {
  if (const Engine::Error error = ValidateSerializableVariablesGetException(object, selection))
    error.Throw();
}

/// Checks only the named fields. Throws for a name that the class does not have.
Engine::Error CheckVariables(const Engine::Object& object, const std::vector<std::string>& memberNames);

} // namespace Nimbrel::Utility::ReferenceValidation
