/*
 * Tests error messages against a pattern, by recursion over aggregates and a loop over inner
 * errors.
 */
#include "core/async/ErrorPattern.h"

using namespace Engine;

namespace Kivo4::Utilities {

bool ExceptionMatchesErrorRegex(const Error& error, const Regex& regex) {
  // An aggregate's own message is not tested here, but one met further down an inner chain is
  // tested by its message alone.
  if (const auto* aggregate = error.As<AggregateException>())
    return std::ranges::any_of(aggregate->Errors(),
                               [&regex](const Error& member) { return ExceptionMatchesErrorRegex(member, regex); });
  for (Error link = error; link; link = link.Inner())
    if (regex.IsMatch(link.Message()))
      return true;
  return false;
}

} // namespace Kivo4::Utilities
