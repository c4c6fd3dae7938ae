/*
 * Loads the listed string tables and hands them to the localisation manager. The same address list
 * also yields the content locations to fetch before play.
 */
#include "foundation/remote/LocalisationService.h"

#include "engine/content/Assets.h"
#include "engine/content/ContentDelivery.h"
#include "engine/content/TextAsset.h"
#include "engine/reflect/Register.h"
#include "ui/localisation/LocManager.h"

using namespace Engine;

namespace Nimbrel::GameSpecificLocalisation::Services {

ENGINE_REGISTER(LocalisationService, type) {
  type.Base<Component>().Field("addressesForIndividualLocTables",
                               &LocalisationService::addressesForIndividualLocTables);
}

Task<> LocalisationService::InitEssentials() {
  std::vector<std::shared_ptr<TextAsset>> tables;
  for (const std::string& address : addressesForIndividualLocTables)
    if (Assets::Find(address, TypeOf<TextAsset>()))
      tables.push_back(co_await ContentDelivery::Load<TextAsset>(address));
  co_await Localisation::LocManager::RuntimeInitialise(std::move(tables));
  // Reached only when the loads and the manager's initialisation have succeeded, since an
  // exception leaves the coroutine earlier.
  localisationInitialised = true;
}

Task<std::vector<ContentLocation>> LocalisationService::GetPreDownloadAssetAddresses() {
  const auto request = ContentDelivery::Locate(addressesForIndividualLocTables);
  // The failure arrives here as a value, so it can be passed on as the cause inside an exception
  // that says which service failed.
  if (const Error error = co_await request.Settled())
    throw InvalidOperationException("Failed to fetch localisation service addressables", error);
  co_return request.Result();
}

} // namespace Nimbrel::GameSpecificLocalisation::Services
