/*
 * Puts an error answer into words: a name for its code, and the message followed by one line for
 * each faulty field.
 */
#include "sdk/playfab/PlayFabError.h"

#include "engine/base/Strings.h"

namespace Sdk::PlayFab {

using namespace Engine;

std::string PlayFabError::CodeName() const {
  // The service's own name also covers codes that the enum does not list.
  return ErrorName.empty() ? EnumName(Error) : ErrorName;
}

std::string PlayFabError::GenerateErrorReport() const {
  std::string report = ErrorMessage;
  if (ErrorDetails)
    for (const auto& [field, problems] : *ErrorDetails)
      report += "\n" + field + ": " + Join(problems, ", ");
  return report;
}

} // namespace Sdk::PlayFab
