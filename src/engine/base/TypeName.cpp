/*
 * Turns compiler type names into readable ones and shortens them.
 */
#include "engine/base/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine {

std::string FullTypeName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                         &std::free);
  // Demangling gives null when it fails; the raw name serves then.
  return name ? name.get() : type.name();
}

std::string_view ShortTypeName(std::string_view fullName) {
  // Looks only before the template arguments, whose own "::" must not count: "A::B<C::D>" gives
  // "B<C::D>".
  const std::size_t colons = fullName.substr(0, fullName.find('<')).rfind("::");
  return colons == std::string_view::npos ? fullName : fullName.substr(colons + 2);
}

} // namespace Engine
