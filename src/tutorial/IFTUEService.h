#pragma once

#include "core/constants/FTUESectionId.h"
#include "engine/tasks/Task.h"

namespace Kivo4 {

/// The first-time tutorial. How far a player has come is their `NextFTUEStep`, which the rest of the game reads itself.
class IFTUEService {
public:
  virtual ~IFTUEService() = default;

  /// Of the running sections, the one that started last.
  virtual std::optional<FTUESectionId> ActiveFTUE() const = 0;
  virtual bool FTUEActive() const = 0;
  virtual bool FTUEEnabled() const = 0;
  /// Always false: sections are not remembered one by one.
  virtual bool HasCompletedFTUE(FTUESectionId sectionId) const = 0;
  /// Runs beside any section that is running already, and saves nothing itself. The flags have no effect.
  virtual Engine::Task<> RunFTUE(FTUESectionId sectionId, bool runIfAlreadyCompleted = false,
                                 bool saveCoreDataOnComplete = false, bool onlySaveSecondaryData = false) = 0;
  /// These two throw `NotImplementedException`.
  virtual void CancelFTUE(bool markAsComplete, bool forceClearActiveFTUE) = 0;
  virtual void ToggleFTUEEnabled(bool enabled) = 0;
  /// Always true.
  virtual bool LevelHasFTUE(int levelIndex) const = 0;
  /// Throws `NotImplementedException`.
  virtual std::optional<FTUESectionId> GetLevelFTUESectionId(int levelIndex) const = 0;
};

} // namespace Kivo4
