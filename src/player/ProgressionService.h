#pragma once

#include "engine/base/Object.h"
#include "framework/services/IService.h"

namespace Kivo4 {

/// The player's score, which only the back end changes.
class ProgressionService : public Engine::Object,
                           public Nimbrel::GameFramework::IServiceAsync,
                           public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  Engine::Task<> InitEssentials() override;
  Engine::Task<> InitFinal() override { return InitEssentials(); }
  std::string EssentialsLoadingMessage() const override { return {}; }

  int GetScore() const;

  /// For the developer panel. The back end offers none of these, so the first two throw and the third does nothing.
  void ResetScore();
  void ModifyScore(int amountToAdd);
  void ResetCompletedMinigamesCount();

private:
  ENGINE_TYPE(ProgressionService);
};

} // namespace Kivo4
