#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

/// A caught exception kept as a value, or none. This is also how a coroutine, which cannot wait inside a `catch`
/// block, carries a failure out of one.
class Error {
public:
  Error() = default;
  Error(std::exception_ptr thrown) : thrown(std::move(thrown)) {}
  template <std::derived_from<std::exception> E> Error(E exception) : thrown(std::make_exception_ptr(exception)) {}

  /// The exception that is being handled.
  static Error Current() { return std::current_exception(); }

  explicit operator bool() const { return thrown != nullptr; }
  bool operator==(const Error&) const = default;

  /// The exception's class, without its namespace.
  std::string TypeName() const;
  std::string Message() const;
  Error Inner() const;
  /// The members of an `AggregateException`; empty for any other.
  std::vector<Error> Errors() const;
  /// "Type: message", followed by its causes.
  std::string ToString() const;

  /// The exception if it is an `E`. The pointer is good while this value lives.
  template <class E> const E* As() const { return dynamic_cast<const E*>(Get()); }

  /// Like `As`, but looks through inner and aggregated errors too.
  template <class E> const E* Find() const {
    if (const E* self = As<E>())
      return self;
    for (const Error& cause : Causes())
      if (const E* found = cause.Find<E>())
        return found;
    return nullptr;
  }

  [[noreturn]] void Throw() const;

private:
  const std::exception* Get() const;
  std::vector<Error> Causes() const;

  std::exception_ptr thrown;
};

class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& message, Error inner = {}) : runtime_error(message), inner(std::move(inner)) {}

  const Error& Inner() const { return inner; }

private:
  Error inner;
};

/// Several failures as one. Its inner error is the first of them.
class AggregateException : public Exception {
public:
  explicit AggregateException(std::vector<Error> errors, const std::string& message = "One or more errors occurred.");

  const std::vector<Error>& Errors() const { return errors; }

private:
  std::vector<Error> errors;
};

/// Ends a task as cancelled instead of failed.
class OperationCancelledException : public Exception {
public:
  explicit OperationCancelledException(const std::string& message = "The operation was cancelled.", Error inner = {})
      : Exception(message, std::move(inner)) {}
};

class NotImplementedException : public Exception {
public:
  explicit NotImplementedException(const std::string& message = "The operation is not implemented.")
      : Exception(message) {}
};

/// Declares a kind of exception that adds nothing but its name.
#define ENGINE_EXCEPTION(Name)                                                                                         \
  class Name : public ::Engine::Exception {                                                                            \
  public:                                                                                                              \
    using ::Engine::Exception::Exception;                                                                              \
  }

ENGINE_EXCEPTION(ArgumentException);
ENGINE_EXCEPTION(FormatException);
ENGINE_EXCEPTION(IndexOutOfRangeException);
ENGINE_EXCEPTION(InvalidOperationException);
ENGINE_EXCEPTION(IOException);
/// JSON that is malformed or does not fit what is read from it. The message names the file and the path.
ENGINE_EXCEPTION(JsonException);
ENGINE_EXCEPTION(KeyNotFoundException);
ENGINE_EXCEPTION(NullReferenceException);
ENGINE_EXCEPTION(TimeoutException);

class FileNotFoundException : public IOException {
public:
  using IOException::IOException;
};

[[noreturn]] void ThrowBadIndex(long long index, std::size_t size);

/// `list[index]` for an index that comes from data: a bad one throws.
template <class List> decltype(auto) At(List&& list, long long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= std::size(list))
    ThrowBadIndex(index, std::size(list));
  return list[static_cast<std::size_t>(index)];
}

} // namespace Engine
