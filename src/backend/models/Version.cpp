/*
 * Turns version text of up to three levels into one weighted number, and tests versions against a
 * range. Text for a range is split into two versions, whose order the `VersionRange` constructor
 * checks. The client's own version is parsed from a build-time macro.
 */
#include "backend/models/Version.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

using namespace Engine;

namespace Kivo4 {

namespace {

void RequireText(const std::string& versionString) {
  if (IsBlank(versionString))
    throw ArgumentException("Value cannot be null. Parameter name: _versionString");
}

uint32_t ParsePart(const std::string& text) {
  const auto number = TryParseLong(text);
  // The text is read as a wider signed number first, so that "-1" and "4294967296" are rejected
  // here and not wrapped by the cast.
  if (!number || !std::in_range<uint32_t>(*number))
    throw FormatException(fmt::format("'{}' is not an unsigned 32-bit number", text));
  return static_cast<uint32_t>(*number);
}

constexpr Version WithoutText(uint32_t number) {
  Version version;
  version.VersionNumber = number;
  return version;
}

VersionRange ParseRange(const std::string& versionString) {
  RequireText(versionString);
  const auto sides = Split(versionString, '-');
  const Version min(sides[0]);
  // "1.2-2.0" gives both ends, while "1.2" alone is open upwards to `Version::Max`.
  VersionRange range(min, sides.size() > 1 ? Version(sides[1]) : Version::Max);
  if (sides.size() > 2)
    throw FormatException("Invalid version range format: " + versionString);
  return range;
}

} // namespace

// `constinit` has the value ready before any dynamic initialisation, so statics in other source
// files can use it whatever their order.
constinit const Version Version::Max = WithoutText(UINT32_MAX - (TopVersionNumberScaleFactor - 1));
constinit const Version Version::Min;

Version::Version(const std::string& versionString) : VersionString(versionString) {
  RequireText(versionString);
  constexpr std::array<uint32_t, 3> weights{TopVersionNumberScaleFactor, SecondaryVersionNumberScaleFactor, 1};
  const auto parts = Split(Trim(versionString), '.');
  if (parts.size() > weights.size())
    throw InvalidOperationException("Version string cannot be longer then 3 levels deep, given string: " +
                                    versionString);
  // Levels that are left out add nothing, so "1", "1.0" and "1.0.0" yield the same number.
  // `VersionString` keeps the text as given, untrimmed.
  for (size_t level = 0; level < parts.size(); ++level)
    VersionNumber += ParsePart(parts[level]) * weights[level];
}

Version::Version(uint32_t versionNumber, bool scaleVersion)
    : VersionNumber(scaleVersion ? versionNumber * TopVersionNumberScaleFactor : versionNumber) {
  // A scaled version gets no text here; `ToString` makes it by dividing, so 3 scaled still prints
  // as "3".
  if (!scaleVersion)
    VersionString = std::to_string(VersionNumber);
}

int Version::CompareTo(const std::any& other) const {
  // An empty `any` sorts before every version.
  if (!other.has_value())
    return 1;
  // The pointer form of `any_cast` returns null for another type instead of throwing
  // `std::bad_any_cast`.
  const auto* version = std::any_cast<Version>(&other);
  if (!version)
    throw InvalidOperationException("Attempt to compare to object that is not Version");
  return *this == *version ? 0 : *this < *version ? -1 : 1;
}

std::string Version::ToString() {
  if (!VersionString)
    VersionString = std::to_string(VersionNumber / TopVersionNumberScaleFactor);
  return VersionString->empty() ? std::to_string(VersionNumber) : *VersionString;
}

VersionRange::VersionRange(Version minVersion, Version maxVersion)
    : MinVersion(std::move(minVersion)), MaxVersion(std::move(maxVersion)) {
  // Reads the members because the parameters have been moved from. Equal ends are allowed.
  if (MinVersion > MaxVersion)
    throw InvalidOperationException(fmt::format("Min version '{}' cannot be greater then max version '{}'",
                                                MinVersion.ToString(), MaxVersion.ToString()));
}

VersionRange::VersionRange(const std::string& versionString) : VersionRange(ParseRange(versionString)) {}

bool VersionRange::IsSupported(const Version& version, bool maxVersionInclusive) const {
  // The lower end always belongs to the range. For "1.0-2.0", version 2.0 passes just when
  // `maxVersionInclusive` is set; with equal ends and the flag off, nothing passes.
  return version >= MinVersion && (maxVersionInclusive ? version <= MaxVersion : version < MaxVersion);
}

const Version& ServerUtilities::ClientVersion() {
  // Parsed on the first call. If that throws, the static stays uninitialised and the next call
  // tries again.
  static const Version version(KIVO4_VERSION);
  return version;
}

} // namespace Kivo4
