#include "foundation/developer/DeveloperPropertiesHandler.h"

#include "engine/base/Strings.h"
#include "foundation/developer/DeveloperStatusCore.h"
#include "foundation/developer/DeveloperStatusManager.h"

namespace Nimbrel::DeveloperStatus {

using DeveloperStatusCore::Logger;

DeveloperProperty::DeveloperProperty(std::string key, std::string remoteValue)
    : key(std::move(key)), remoteValue(std::move(remoteValue)) {
  if (Engine::IsBlank(this->key))
    Logger().LogWarning(this, "Key should not be empty.");
}

void DeveloperPropertiesHandler::Setup(const Engine::OrderedMap<std::string, std::string>& remoteProperties) {
  if (setup)
    return Logger().LogWarning(this, "Initialization has already been performed.");
  if (!DeveloperStatusManager::HasStatus())
    return Logger().LogWarning(this, "Initialization is not permitted without Developer Status.");

  std::string text = "Developer Status remote properties upon setup:\n";
  for (const auto& [key, value] : remoteProperties) {
    text += fmt::format("Key: {}, Value: {}\n", key, value);
    properties.emplace_back(key, value);
  }
  Logger().Log(this, remoteProperties.empty() ? "There are no Developer Status remote properties upon setup." : text);
  setup = true;
}

} // namespace Nimbrel::DeveloperStatus
