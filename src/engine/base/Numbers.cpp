/*
 * Reads and writes numbers by `from_chars` and `to_chars`, which take no notice of the locale.
 * Reading goes through `TryParse`, and `Parse` turns its empty result into an exception. Writing
 * goes through `Format`, which breaks the value into a `Decimal` and then follows a letter or a
 * picture. Rounding is done on the decimal digits, not on the binary value.
 */
#include "engine/base/Numbers.h"

#include <charconv>
#include <limits>

#include "engine/base/Errors.h"
#include "engine/base/Strings.h"

namespace Engine {
namespace {

template <class T> std::optional<T> TryParse(std::string_view untrimmed) {
  // Kept in a local, since `text` is a view into it.
  const std::string trimmed = Trim(untrimmed);
  std::string_view text = trimmed;
  if constexpr (std::floating_point<T>) {
    if (text == "NaN")
      return std::numeric_limits<T>::quiet_NaN();
    if (text == "Infinity")
      return std::numeric_limits<T>::infinity();
    if (text == "-Infinity")
      return -std::numeric_limits<T>::infinity();
  }
  // Refuses spellings that `from_chars` would take for floating point, such as "inf" and "nan";
  // only the three words above pass.
  if (text.find_first_not_of("0123456789+-.eE") != std::string_view::npos)
    return std::nullopt;
  // `from_chars` accepts no plus sign. One is dropped, but "+-5" is left whole so that it fails.
  if (text.starts_with('+') && !text.starts_with("+-"))
    text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12.5" read as an `int` stops at the point and gives none.
  // Overflow arrives as an error.
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

template <class T> T Parse(std::string_view text) {
  if (const auto value = TryParse<T>(text))
    return *value;
  throw FormatException(fmt::format("\"{}\" is not {}", text, std::integral<T> ? "a whole number" : "a number"));
}

/// A finite number as decimal digits, so that rounding goes by the number as it is written.
class Decimal {
public:
  // The value is 0.digits times ten to the power `point`: 1234.5 is "12345" with point 4, and 0.05
  // is "5" with point -1.
  template <class T> explicit Decimal(T value) : negative(value < 0) {
    char buffer[32];
    if constexpr (std::integral<T>) {
      // The sign is cut from the text instead of negating the value, which would overflow for the
      // lowest integer.
      digits = Trim({buffer, std::to_chars(buffer, std::end(buffer), value).ptr}, "-");
      point = static_cast<int>(digits.size());
    } else {
      const std::string_view text(
          buffer, std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific).ptr);
      const size_t exponent = text.find('e');
      // Without a list of pieces, so that a short number is written with no allocation.
      const std::string_view mantissa = text.substr(0, exponent);
      digits.assign(mantissa.begin(), mantissa.end());
      std::erase(digits, '.');
      // 1234.5 is written "1.2345e+03", so its point is 3 + 1 = 4.
      point = ParseInt(text.substr(exponent + 1)) + 1;
    }
    Normalise();
  }

  void MakePercent() { point += digits.empty() ? 0 : 2; }

  std::string Fixed(int minimumWhole, int minimumDecimals, int maximumDecimals, bool grouped) {
    // Comes first, as rounding may add a whole digit: 9.99 with one decimal becomes 10.
    KeepDigits(point + maximumDecimals);
    std::string text = negative ? "-" : "";
    // Places above the first digit read as zeros: 7 with three whole digits has point 1, so places
    // 3 and 2 give "00" before the "7".
    for (int place = std::max(point, minimumWhole); place > 0; --place) {
      text += Digit(point - place);
      if (grouped && place > 1 && place % 3 == 1)
        text += ',';
    }
    // Trailing zeros are gone from `digits`, so `minimumDecimals` brings them back: 1234.5 with
    // two decimals has one left and is padded to "1234.50".
    const int decimals = std::max(minimumDecimals, static_cast<int>(digits.size()) - point);
    if (decimals > 0)
      text += '.';
    for (int place = 0; place < decimals; ++place)
      text += Digit(point + place);
    return text;
  }

  /// At most `precision` digits, with an exponent for very small numbers and from `largest` whole digits on.
  std::string General(int precision, int largest) {
    // Rounded before the exponent is taken, since a carry can raise it.
    KeepDigits(precision);
    const int exponent = point - 1;
    if (exponent > -5 && exponent < largest)
      return Fixed(1, 0, precision + 4, false);
    // Leaves one digit before the decimal point: 123456789 at precision 7 keeps "1234568" and
    // gives "1.234568E+08".
    point = 1;
    return fmt::format("{}E{:+03}", Fixed(1, 0, precision, false), exponent);
  }

private:
  char Digit(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

  void KeepDigits(int count) {
    // The first dropped digit alone decides. A negative `count` reads as '0' here and leaves
    // nothing, so the number becomes zero.
    const bool roundUp = Digit(count) >= '5';
    digits.resize(std::clamp<int>(count, 0, static_cast<int>(digits.size())));
    if (roundUp) {
      // Nines at the end carry over: "199" becomes "2" with the same point. If all are nines, as
      // in "99", the result is "1" with the point one further right.
      digits.erase(digits.find_last_not_of('9') + 1);
      if (digits.empty()) {
        digits = "1";
        ++point;
      } else {
        ++digits.back();
      }
    }
    Normalise();
  }

  void Normalise() {
    // For all zeros `find_last_not_of` gives `npos`, and `npos` + 1 is 0, so everything is erased.
    // Zero is thus an empty string without a sign, and -0.001 with two decimals prints "0.00".
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty()) {
      point = 0;
      negative = false;
    }
  }

  bool negative;
  /// Without leading and trailing zeros.
  std::string digits;
  /// How many digits stand before the decimal point.
  int point = 0;
};

std::string FormatPicture(Decimal number, std::string_view picture) {
  const size_t first = picture.find_first_of("#0.");
  const size_t last = picture.find_last_of("#0");
  if (last == std::string_view::npos || last < first) {
    throw FormatException(fmt::format("\"{}\" is not a number format", picture));
  }
  if (Contains(picture, "%"))
    number.MakePercent();
  // Runs from the first place to the last; the text on either side is copied as it is, a percent
  // sign included.
  const auto places = picture.substr(first, last + 1 - first);
  const auto whole = places.substr(0, places.find('.'));
  // The `min` covers a picture without a point, where `substr` would otherwise start past the end
  // and throw.
  const auto decimals = places.substr(std::min(whole.size() + 1, places.size()));
  // Zeros count the digits that must appear, while the length of the decimals sets the most:
  // "0.##" writes 0.5 with at least none and at most two decimals.
  const auto zeros = [](std::string_view text) { return static_cast<int>(std::ranges::count(text, '0')); };
  return fmt::format(
      "{}{}{}", picture.substr(0, first),
      number.Fixed(zeros(whole), zeros(decimals), static_cast<int>(decimals.size()), Contains(whole, ",")),
      picture.substr(last + 1));
}

template <class T> std::string Format(T value, std::string_view format) {
  if constexpr (std::floating_point<T>) {
    if (std::isnan(value))
      return "NaN";
    if (std::isinf(value))
      return value < 0 ? "-Infinity" : "Infinity";
  }
  Decimal number(value);
  // 20 digits are more than any of these types needs, so nothing is rounded. Floating-point
  // numbers change to an exponent from 1E+15 on.
  const auto shortest = [&] { return number.General(20, std::integral<T> ? 20 : 15); };
  if (format.empty())
    return shortest();

  // More than a letter and two digits, or anything but digits after the first character, is a
  // picture. Short ones such as "00" pass on to the `default` case.
  if (format.size() > 3 || format.find_first_not_of("0123456789", 1) != std::string_view::npos) {
    return FormatPicture(number, format);
  }
  const auto precision = TryParseInt(format.substr(1));
  const int decimals = precision.value_or(2);
  // Clearing this bit makes lower-case letters upper-case.
  switch (format[0] & ~0x20) {
  case 'N': return number.Fixed(1, decimals, decimals, true);
  case 'F': return number.Fixed(1, decimals, decimals, false);
  case 'D': return number.Fixed(std::max(1, precision.value_or(1)), 0, 0, false);
  case 'P': number.MakePercent(); return number.Fixed(1, decimals, decimals, true) + " %";
  case 'G':
  // An empty optional compares less than 0, so "G" and "G0" both give the shortest form.
  case 'R': return precision > 0 ? number.General(*precision, *precision) : shortest();
  case 'X':
    if constexpr (std::integral<T>) {
      // Negative numbers show their two's complement: -1 as an `int` is "ffffffff".
      const auto hex = fmt::format("{:0{}x}", static_cast<std::make_unsigned_t<T>>(value), precision.value_or(1));
      return format[0] == 'X' ? ToUpper(hex) : hex;
    }
    throw FormatException("Only whole numbers have a hexadecimal form");
  default: return FormatPicture(number, format);
  }
}

} // namespace

std::optional<int> TryParseInt(std::string_view text) {
  return TryParse<int>(text);
}
std::optional<int64_t> TryParseLong(std::string_view text) {
  return TryParse<int64_t>(text);
}
std::optional<float> TryParseFloat(std::string_view text) {
  return TryParse<float>(text);
}
std::optional<double> TryParseDouble(std::string_view text) {
  return TryParse<double>(text);
}

std::optional<bool> TryParseBool(std::string_view text) {
  const std::string word = ToLower(Trim(text));
  if (word != "true" && word != "false")
    return std::nullopt;
  return word == "true";
}

int ParseInt(std::string_view text) {
  return Parse<int>(text);
}
int64_t ParseLong(std::string_view text) {
  return Parse<int64_t>(text);
}
float ParseFloat(std::string_view text) {
  return Parse<float>(text);
}
double ParseDouble(std::string_view text) {
  return Parse<double>(text);
}

std::string FormatNumber(float value) {
  return Format(value, {});
}
std::string FormatNumber(double value) {
  return Format(value, {});
}
std::string FormatNumber(int64_t value, std::string_view format) {
  return Format(value, format);
}
std::string FormatNumber(int value, std::string_view format) {
  return Format(value, format);
}
std::string FormatNumber(float value, std::string_view format) {
  return Format(value, format);
}
std::string FormatNumber(double value, std::string_view format) {
  return Format(value, format);
}

const char* FormatBool(bool value) {
  return value ? "True" : "False";
}

double RoundHalfToEven(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // `nearbyint` follows the current rounding mode, by default to even: 0.125 with two decimals
  // goes from 12.5 to 12 and gives 0.12.
  return std::nearbyint(value * scale) / scale;
}

} // namespace Engine
