// Numbers as text, the same in every locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// White space around the number and a leading sign are allowed. None for anything else and for overflow.
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseLong(std::string_view text);
/// Also reads an exponent, "NaN", "Infinity" and "-Infinity".
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
/// "True" or "False" in any case.
std::optional<bool> TryParseBool(std::string_view text);

/// These throw `FormatException` where the forms above give none.
int ParseInt(std::string_view text);
int64_t ParseLong(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

/// The shortest text that reads back as the same value: "4.99", "3", "1E-05".
std::string FormatNumber(float value);
std::string FormatNumber(double value);

/// `format` is a letter with an optional precision, or a picture. Halves round away from zero.
///   "N0" 1,235   "F2" 1234.50   "D3" 007   "X2" 0A   "P0" 50 %   "G7" 1.234568E+08
///   "00" 07      "0.##" 0.5     "#.#" .5 (and nothing for 0)     "#,##0" 1,235
std::string FormatNumber(int64_t value, std::string_view format);
std::string FormatNumber(int value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(double value, std::string_view format);

/// "True" or "False".
const char* FormatBool(bool value);

/// Halves go to the even neighbour.
double RoundHalfToEven(double value, int decimals = 0);

} // namespace Engine
