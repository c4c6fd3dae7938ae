#pragma once

#include "engine/content/ContentLocation.h"
#include "engine/scene/Component.h"
#include "framework/services/IService.h"

namespace Nimbrel::GameSpecificLocalisation::Services {

class ILocalisationService : public virtual GameFramework::IService {
public:
  virtual bool LocalisationInitialised() const = 0;
};

/// Loads string tables as delivered content, in place of the packaged one. It has a service's operations but is
/// deliberately none: as a service it would be switched on, and this game ships its table.
class LocalisationService : public Engine::Component {
public:
  std::string EssentialsLoadingMessage() const { return "Setting Up Trundlewick"; }
  std::string FinalLoadingMessage() const { return {}; }
  bool LocalisationInitialised() const { return localisationInitialised; }

  /// An address that gives no table is skipped, and the later tables move down by one.
  Engine::Task<> InitEssentials();
  Engine::Task<> InitFinal() { return Engine::CompletedTask(); }
  Engine::Task<std::vector<Engine::ContentLocation>> GetPreDownloadAssetAddresses();

private:
  std::vector<std::string> addressesForIndividualLocTables;
  bool localisationInitialised = false;

  ENGINE_TYPE(LocalisationService);
};

} // namespace Nimbrel::GameSpecificLocalisation::Services
