/*
 * Looks inside a stored exception by rethrowing it and catching it again. `Get` does this for
 * `TypeName` and `Message`, and through `As` for `Inner` and `Errors`. `Causes` merges those last
 * two into the list that `ToString` and `Find` descend recursively.
 */
#include "engine/base/Errors.h"

#include "engine/base/TypeName.h"

#include <fmt/format.h>

namespace Engine {

const std::exception* Error::Get() const {
  if (!thrown)
    return nullptr;
  // Rethrowing makes no copy on our ABI, so the address is that of the object which `thrown` keeps.
  try {
    std::rethrow_exception(thrown);
  } catch (const std::exception& exception) {
    return &exception;
  } catch (...) {
    return nullptr;
  }
}

std::string Error::TypeName() const {
  const std::exception* exception = Get();
  // `typeid` on the dereferenced pointer gives the class that was thrown, not `std::exception`. An
  // empty value and a thrown object of some unrelated type both read as "Exception".
  return exception ? std::string(ShortTypeName(FullTypeName(typeid(*exception)))) : "Exception";
}

std::string Error::Message() const {
  const std::exception* exception = Get();
  return exception ? exception->what() : "";
}

Error Error::Inner() const {
  const auto* exception = As<Exception>();
  return exception ? exception->Inner() : Error();
}

std::vector<Error> Error::Errors() const {
  const auto* aggregate = As<AggregateException>();
  return aggregate ? aggregate->Errors() : std::vector<Error>();
}

std::vector<Error> Error::Causes() const {
  std::vector<Error> causes = Errors();
  // An aggregate's inner error is also the first of its errors, so adding it would report it
  // twice: errors A and B give A, B and not A, B, A.
  if (const Error inner = Inner(); inner && causes.empty())
    causes.push_back(inner);
  return causes;
}

std::string Error::ToString() const {
  std::string text = fmt::format("{}: {}", TypeName(), Message());
  for (const Error& cause : Causes())
    text += " ---> " + cause.ToString();
  return text;
}

void Error::Throw() const {
  if (!thrown)
    throw InvalidOperationException("There is no error to throw.");
  std::rethrow_exception(thrown);
}

namespace {

std::string WithMessagesOf(std::string message, const std::vector<Error>& errors) {
  for (const Error& error : errors)
    message += fmt::format(" ({})", error.Message());
  return message;
}

} // namespace

// The base is built before the member, so both of its arguments still see the full list that is
// moved afterwards.
AggregateException::AggregateException(std::vector<Error> errors, const std::string& message)
    : Exception(WithMessagesOf(message, errors), errors.empty() ? Error() : errors.front()), errors(std::move(errors)) {
}

void ThrowBadIndex(long long index, std::size_t size) {
  throw IndexOutOfRangeException(fmt::format("Index {} is outside a list of {}.", index, size));
}

} // namespace Engine
