#pragma once

#include "engine/base/Errors.h"

#include <any>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace Kivo4 {

/// A dotted version packed into one comparable number: 1.3.9 is 10309. The default stands for no version.
struct Version {
  static constexpr uint32_t TopVersionNumberScaleFactor = 10000;
  static constexpr uint32_t SecondaryVersionNumberScaleFactor = 100;
  static const Version Max;
  static const Version Min;

  Version() = default;
  /// Reads one to three unsigned numbers joined by dots, and throws for anything else.
  explicit Version(const std::string& versionString);
  /// A scaled number is the major part alone, and has no text.
  Version(uint32_t versionNumber, bool scaleVersion);

  bool operator==(const Version& other) const { return VersionNumber == other.VersionNumber; }
  std::strong_ordering operator<=>(const Version& other) const { return VersionNumber <=> other.VersionNumber; }
  /// -1, 0 or 1. Every version follows an empty `other`; one that holds another type is an error.
  int CompareTo(const std::any& other) const;

  /// A version without text gets its major part as text, and keeps it.
  std::string ToString();
  std::string ToString() const { return Version(*this).ToString(); }

  uint32_t VersionNumber = 0;
  std::optional<std::string> VersionString;
};

struct VersionRange {
  explicit VersionRange(Version minVersion, Version maxVersion = Version::Max);
  /// Reads "min" or "min-max".
  explicit VersionRange(const std::string& versionString);

  bool IsSupported(const Version& version, bool maxVersionInclusive) const;
  bool operator==(const VersionRange&) const = default;

  Version MinVersion;
  Version MaxVersion;
};

/// No revision of the back end serves this application.
ENGINE_EXCEPTION(VersionException);

namespace ServerUtilities {
/// The running application's version.
const Version& ClientVersion();
} // namespace ServerUtilities

} // namespace Kivo4

template <> struct std::hash<Kivo4::Version> {
  size_t operator()(const Kivo4::Version& version) const { return std::hash<uint32_t>()(version.VersionNumber); }
};
