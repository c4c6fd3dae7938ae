#pragma once

#include "engine/platform/Platform.h"

#include <span>

namespace Engine {
class JsonReader;
class JsonWriter;
} // namespace Engine

namespace Nimbrel::Management {

/// A set of platforms. In content it is the mask (Android is 32, all is -1), a platform's name or a list of names.
class PlatformFlags {
public:
  static constexpr int MAXIMUM_PLATFORM_ENTRIES = 32;

  /// 0 for a value that is no platform.
  static int GetPlatformMask(Engine::RuntimePlatform platform);
  static int AllPlatformsMask();

  PlatformFlags(int mask = 0) : mask(mask) {}
  PlatformFlags(Engine::RuntimePlatform platform) : mask(GetPlatformMask(platform)) {}
  explicit PlatformFlags(std::span<const Engine::RuntimePlatform> platforms) { AssignPlatforms(platforms); }

  explicit operator int() const { return mask; }
  void AssignPlatforms(std::span<const Engine::RuntimePlatform> platforms);
  bool HasFlag(Engine::RuntimePlatform platform) const { return (*this & platform) != 0; }
  /// "Empty", "Everything" or "IOS | Android".
  std::string ToString() const;
  int GetHashCode() const { return mask; }

  friend bool operator==(PlatformFlags a, PlatformFlags b) = default;
  friend PlatformFlags operator|(PlatformFlags a, PlatformFlags b) { return a.mask | b.mask; }
  friend PlatformFlags operator&(PlatformFlags a, PlatformFlags b) { return a.mask & b.mask; }
  friend PlatformFlags operator^(PlatformFlags a, PlatformFlags b) { return a.mask ^ b.mask; }

  void ReadJson(const Engine::JsonReader& reader);
  void WriteJson(Engine::JsonWriter writer) const;

private:
  int mask = 0;
};

} // namespace Nimbrel::Management
