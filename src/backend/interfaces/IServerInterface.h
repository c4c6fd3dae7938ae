#pragma once

#include "backend/interfaces/IAuthenticationInterface.h"
#include "backend/interfaces/IInventoryInterface.h"
#include "backend/interfaces/IServerScriptInterface.h"
#include "backend/interfaces/ISocialInterface.h"
#include "backend/interfaces/ITitleDataInterface.h"
#include "backend/interfaces/IUserDataInterface.h"

namespace Kivo4 {

/// All that the game asks of a back end. The parts live as long as the whole.
class IServerInterface {
public:
  virtual ~IServerInterface() = default;

  virtual IAuthenticationInterface& Authentication() = 0;
  virtual IInventoryInterface& Inventory() = 0;
  virtual IUserDataInterface& UserData() = 0;
  virtual ITitleDataInterface& TitleData() = 0;
  virtual Nimbrel::Server::ISocialInterface& Social() = 0;
  virtual IServerScriptInterface& ServerScript() = 0;

  virtual Engine::DateTime ServerTimeUTCNow() const = 0;
  /// The versions of the back end's data that serve this version of the game.
  virtual std::string ServerSettingsVersion() const = 0;
  virtual std::string CatalogVersion() const = 0;
  virtual std::string TitleDataVersion() const = 0;

  /// Connects. Fails with `VersionException` when the back end does not serve this version of the game.
  virtual Engine::Task<> Initialise() = 0;
  virtual void InitFinal() = 0;
};

} // namespace Kivo4
