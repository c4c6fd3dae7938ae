#pragma once

#include "engine/base/Numbers.h"
#include "foundation/environment/FeatureDefines.h"

#include <utility>

namespace Nimbrel::Environment {

/// The name and variables of the environment that this build was made for, read from a resource on first use.
/// A load that fails is logged, and tried again by the next call.
class EnvironmentSettings {
public:
  static constexpr std::string_view BUILD_ENVIRONMENT_VARIABLES = "Nimbrel/EnvironmentSettings.bytes";
  /// These two are for build tooling.
  static constexpr std::string_view PROJ_ENVIRONMENT_VARIABLES = "ProjectSettings/EnvironmentSettings.json";
  static constexpr std::string_view DEFAULT_ENVIRONMENT_NAME = "<Default>";

  /// Neither is switched on: the resource is plain JSON.
  enum class EnvironmentSettingsFeatures { CompressForBuild, EncryptForBuild };
  static constexpr Management::FeatureSymbolDefinitionAttribute FeatureSymbols[] = {
      {"NB_ENV_USE_COMP", "The environment settings should be compressed for the final build", "CompressForBuild"},
      {"NB_ENV_USE_ENC", "The environment settings should be encrypted for the final build", "EncryptForBuild"}};

  static bool EnsureInstance();
  /// None until they are loaded, which this does not do.
  static std::optional<std::string> Name();
  static bool HasVariable(const std::string& name) { return Find(name).has_value(); }

  /// `T` is text, a bool or a number. A variable that is missing or does not convert gives `fallback`.
  template <class T> static T GetVariable(const std::string& name, T fallback = {}) {
    TryGetVariable(name, fallback, fallback);
    return fallback;
  }
  template <class T> static bool TryGetVariable(const std::string& name, T& output, T fallback = {}) {
    const auto text = Find(name);
    const std::optional<T> value = text ? Convert<T>(*text) : std::nullopt;
    output = value.value_or(fallback);
    return value.has_value();
  }

private:
  static std::optional<std::string> Find(const std::string& name);

  template <class T> static std::optional<T> Convert(const std::string& text) {
    if constexpr (std::same_as<T, bool>) {
      return Engine::TryParseBool(text);
    } else if constexpr (std::integral<T>) {
      const auto number = Engine::TryParseLong(text);
      return number && std::in_range<T>(*number) ? std::optional<T>(*number) : std::nullopt;
    } else if constexpr (std::same_as<T, float>) {
      return Engine::TryParseFloat(text);
    } else if constexpr (std::same_as<T, double>) {
      return Engine::TryParseDouble(text);
    } else {
      return text;
    }
  }
};

/// Declares that a text field holds the name of a variable.
struct EnvironmentVariableAttribute {
  std::string Field;
};

} // namespace Nimbrel::Environment
