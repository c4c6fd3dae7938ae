/*
 * Reads the score from the user's core data on each call and keeps no copy, so a reload of the
 * records shows at once.
 */
#include "player/ProgressionService.h"

#include "backend/ServerService.h"
#include "core/GameLogger.h"
#include "framework/services/DeclareService.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(ProgressionService, type) {
  Nimbrel::GameFramework::DeclareService(type);
}

Task<> ProgressionService::InitEssentials() {
  // The score arrives with the user's records, so there is nothing to load here.
  co_await NextFrame();
}

int ProgressionService::GetScore() const {
  return ServerService::User()->CoreData()->CurrentScore;
}

void ProgressionService::ResetScore() {
  throw NotImplementedException();
}

void ProgressionService::ModifyScore(int) {
  throw NotImplementedException();
}

void ProgressionService::ResetCompletedMinigamesCount() {
  GameLogger::Log("Set Completed Minigames Count to 0 - TODO");
}

} // namespace Kivo4
