#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {

/// The name of `T` with its namespaces. `T` may be incomplete.
template <class T> constexpr std::string_view FullTypeName() {
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::size_t start = signature.find("T = ") + 4;
  return signature.substr(start, signature.size() - start - 1);
}

std::string FullTypeName(const std::type_info& type);

/// `fullName` without its namespaces and enclosing classes.
std::string_view ShortTypeName(std::string_view fullName);

} // namespace Engine
