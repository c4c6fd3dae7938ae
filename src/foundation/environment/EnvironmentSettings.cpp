#include "foundation/environment/EnvironmentSettings.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/content/Assets.h"
#include "engine/reflect/Record.h"

using namespace Engine;

namespace Nimbrel::Environment {
namespace {

struct BuildEnvironmentValue {
  std::string key;
  std::string value;

  ENGINE_RECORD(key, value);
};

struct BuildEnvironmentDescription {
  std::string name;
  std::vector<BuildEnvironmentValue> variables;

  ENGINE_RECORD(name, variables);
};

struct Loaded {
  /// None until a load has succeeded.
  std::optional<std::string> name;
  std::map<std::string, std::string> data;
};

AppStatic<Loaded> loaded;

std::optional<BuildEnvironmentDescription> ReadBuildResource() {
  constexpr std::string_view path = EnvironmentSettings::BUILD_ENVIRONMENT_VARIABLES;
  constexpr std::size_t dot = path.rfind('.');
  const CatalogueEntry* entry = Assets::GetCatalogue().Find(path.substr(0, dot), path.substr(dot));
  if (!entry) {
    Log::Error("[EnvironmentSettings] Failed to find the build resource file");
    return std::nullopt;
  }
  try {
    return FromJsonText<BuildEnvironmentDescription>(DecodeText(Assets::ReadBytes(*entry)), {.source = entry->path});
  } catch (...) {
    Log::Error("[EnvironmentSettings] Failed to parse the build resource file. ERROR: {}", Error::Current().ToString());
    return std::nullopt;
  }
}

} // namespace

bool EnvironmentSettings::EnsureInstance() {
  if (loaded->name)
    return true;
  const auto description = ReadBuildResource();
  if (!description)
    return false;
  loaded->name = description->name;
  for (const auto& [key, value] : description->variables) {
    if (loaded->data.contains(key))
      Log::Warning("[EnvironmentSettings] Duplicate variable value under the key '{}'. The previous value of '{}' will "
                   "be replaced with '{}'",
                   key, loaded->data[key], value);
    loaded->data[key] = value;
  }
  Log::Info("[EnvironmentSettings] Initialised for environment '{}'", description->name);
  return true;
}

std::optional<std::string> EnvironmentSettings::Name() {
  return loaded->name;
}

std::optional<std::string> EnvironmentSettings::Find(const std::string& name) {
  return EnsureInstance() && loaded->data.contains(name) ? std::optional(loaded->data[name]) : std::nullopt;
}

} // namespace Nimbrel::Environment
