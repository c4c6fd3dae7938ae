#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// A text, number or bool for `FormatText`.
class FormatArgument {
public:
  FormatArgument(std::string text) : value(std::move(text)) {}
  FormatArgument(std::string_view text) : value(std::string(text)) {}
  FormatArgument(const char* text) : value(std::string(text)) {}
  FormatArgument(bool flag) : value(std::string(flag ? "True" : "False")) {}
  FormatArgument(std::integral auto number) : value(static_cast<int64_t>(number)) {}
  FormatArgument(float number) : value(number) {}
  FormatArgument(double number) : value(number) {}

  /// `format` applies to numbers; see `FormatNumber`.
  std::string ToString(std::string_view format = {}) const;

private:
  std::variant<std::string, int64_t, float, double> value;
};

/// Fills a pattern that is only known at run time, such as a translated text: "{0} of {1:N0}", "{0,-8}", "{{".
/// Throws `FormatException` for a stray brace or a missing argument. Patterns written in code use `fmt::format`.
std::string FormatTextWith(std::string_view pattern, std::span<const FormatArgument> arguments);

template <class... Arguments> std::string FormatText(std::string_view pattern, const Arguments&... arguments) {
  return FormatTextWith(pattern, std::array<FormatArgument, sizeof...(Arguments)>{FormatArgument(arguments)...});
}

} // namespace Engine
