#pragma once

#include "backend/interfaces/IServerScriptInterface.h"
#include "backend/playfab/PlayFabAdapterPart.h"

namespace Kivo4 {

/// Runs one function at a time, under the data lock. A failed call is never repeated: it may have been carried out.
class PlayFabServerScriptAdapter final : public PlayFabAdapterPart, public IServerScriptInterface {
public:
  using PlayFabAdapterPart::PlayFabAdapterPart;

  Engine::Task<Engine::Json> ExecuteFunctionAsync(std::string functionName, Engine::Json arguments, Version,
                                                  Engine::CancellationToken) override;

private:
  enum class Form { Map, Request };

  void Stamp(AzureRequestCommon& request) const override;
  Engine::Task<Engine::Json> ExecuteRequestAsync(std::string functionName, Engine::Json request, Version,
                                                 Engine::CancellationToken) override;
  Engine::Task<Engine::Json> Run(std::string functionName, Engine::Json parameter, Form form);
  static Engine::Task<Engine::Json> Send(std::string functionName, Engine::Json parameter, Form form);
};

} // namespace Kivo4
