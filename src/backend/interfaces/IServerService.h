// How the adapters reach the service and the player above them without naming their classes.
#pragma once

#include "backend/interfaces/ICatalogItem.h"
#include "backend/interfaces/IInventory.h"
#include "backend/models/functions/StoreFunctions.h"
#include "engine/tasks/Task.h"

namespace Kivo4 {

class IKivoUser {
public:
  virtual ~IKivoUser() = default;

  /// Null until it has been fetched.
  virtual std::shared_ptr<IInventory> Inventory() const = 0;
  virtual Engine::Task<RevokeItems::Response> RevokeItemsServerFunction(RevokeItems::Request request,
                                                                        Engine::CancellationToken token = {}) = 0;
};

class IServerService {
public:
  virtual ~IServerService() = default;

  virtual float SCPurchasableModifier() const = 0;
  virtual int SCPurchasableModifierIndex() const = 0;
  virtual Engine::Ref<IKivoUser> UserAccess() const = 0;
  virtual std::shared_ptr<ICatalogItem> GetCatalogItemLocal(const std::string& itemId, bool includeAbVariants) = 0;
};

} // namespace Kivo4
