/*
 * Expands a pattern in one pass from left to right. `FormatTextWith` copies plain text, halves
 * doubled braces and hands what lies between single braces to `FillField`, which picks the
 * argument, has it print itself and pads the result.
 */
#include "engine/base/FormatText.h"

#include "engine/base/Errors.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

namespace Engine {
namespace {

// Bounds the padding that a pattern can ask for, on either side.
constexpr int widestField = 1000;

/// `field` is "index[,width][:format]". None when it is malformed or names no argument.
std::optional<std::string> FillField(std::string_view field, std::span<const FormatArgument> arguments) {
  const auto head = field.substr(0, field.find(':'));
  const size_t comma = head.find(',');
  const auto index = TryParseInt(head.substr(0, comma));
  const auto width = comma == std::string_view::npos ? 0 : TryParseInt(head.substr(comma + 1));
  if (!index || *index < 0 || *index >= std::ssize(arguments))
    return std::nullopt;
  if (!width || *width < -widestField || *width > widestField)
    return std::nullopt;

  // Without a colon, `head` is the whole field, and the `min` keeps `substr` from starting past
  // the end. For "1:N0" the head has size 1, so the format starts at 2 and is "N0".
  const std::string text = arguments[*index].ToString(field.substr(std::min(head.size() + 1, field.size())));
  const std::string padding(std::max(0, std::abs(*width) - static_cast<int>(CharacterCount(text))), ' ');
  // A negative width aligns left: "abc" in "{0,-8}" gets five spaces after it. Text wider than the
  // field is kept whole.
  return *width < 0 ? text + padding : padding + text;
}

} // namespace

std::string FormatArgument::ToString(std::string_view format) const {
  return std::visit(
      [&]<class T>(const T& held) {
        if constexpr (std::same_as<T, std::string>) {
          return held;
        } else {
          return FormatNumber(held, format);
        }
      },
      value);
}

std::string FormatTextWith(std::string_view pattern, std::span<const FormatArgument> arguments) {
  std::string result;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c != '{' && c != '}') {
      result += c;
    } else if (i + 1 < pattern.size() && pattern[i + 1] == c) {
      result += pattern[++i];
    } else {
      const size_t end = pattern.find('}', i);
      const bool isField = c == '{' && end != std::string_view::npos;
      const auto text = isField ? FillField(pattern.substr(i + 1, end - i - 1), arguments) : std::nullopt;
      if (!text)
        throw FormatException(fmt::format("Cannot fill \"{}\" with {} values", pattern, arguments.size()));
      result += *text;
      // Stops on the closing brace, which the loop's increment then skips. In "{0}}}" the first
      // brace ends the field and the other two print one.
      i = end;
    }
  }
  return result;
}

} // namespace Engine
