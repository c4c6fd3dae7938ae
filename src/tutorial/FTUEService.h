#pragma once

#include "engine/reflect/Record.h"
#include "engine/scene/Component.h"
#include "framework/services/IService.h"
#include "tutorial/IFTUEService.h"

#include <list>

namespace Nimbrel::GameFramework {
class BaseState;
}

namespace Kivo4 {

class FTUESection;

/// Starts the section that the player's progress calls for whenever the game enters the hub or a session, and when the
/// bean collection asks for its lesson.
class FTUEService : public Engine::Component,
                    public IFTUEService,
                    public Nimbrel::GameFramework::IServiceAsync,
                    public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  /// At the stored step `Level`, the section `FTUE` runs.
  struct LevelFTUE {
    int Level = 0;
    FTUESectionId FTUE = FTUESectionId::WorldHudIntro;

    ENGINE_RECORD(Level, FTUE);
  };

  static constexpr char FTUESectionAddressableLabel[] = "FTUESection";

  Engine::Task<> InitEssentials() override;
  Engine::Task<> InitFinal() override;
  std::string EssentialsLoadingMessage() const override { return "Making Hotdogs..."; }

  std::optional<FTUESectionId> ActiveFTUE() const override;
  std::shared_ptr<FTUESection> ActiveFTUESection() const { return runs.empty() ? nullptr : runs.back().section; }
  bool FTUEActive() const override { return !runs.empty(); }
  bool FTUEEnabled() const override { return ftueEnabled; }
  bool HasCompletedFTUE(FTUESectionId) const override { return false; }
  Engine::Task<> RunFTUE(FTUESectionId sectionId, bool runIfAlreadyCompleted = false,
                         bool saveCoreDataOnComplete = false, bool onlySaveSecondaryData = false) override;
  void CancelFTUE(bool markAsComplete, bool forceClearActiveFTUE) override;
  void ToggleFTUEEnabled(bool enabled) override;
  bool LevelHasFTUE(int) const override { return true; }
  std::optional<FTUESectionId> GetLevelFTUESectionId(int levelIndex) const override;

  /// Each starts the section of its table's first row for that level, if there is one. A failure is only logged.
  void StartWorldHudFTUE(int levelIndex);
  void StartMinigameFTUE(int levelIndex) { StartRow(MinigameFTUE, levelIndex); }
  void StartNonLinearWorldHUDFTUE(int levelIndex);
  /// The bare look-ups in the hub's two tables. The flags are not passed on.
  void RunFTUESectionWithFloat(int playersFTUESection, bool runIfAlreadyCompleted = false,
                               bool saveCoreDataOnComplete = false, bool onlySaveSecondaryData = false);
  void RunNonLinearFTUESectionWithFloat(int playersFTUESection, bool runIfAlreadyCompleted = false,
                                        bool saveCoreDataOnComplete = false, bool onlySaveSecondaryData = false);

  /// The lessons about the collection wait until the first area is complete.
  bool CanRunNonLinearFTUE(int levelIndex) const;
  bool CheckAutomaticBeanCollectionsStep() const;
  bool LevelHasPreGameFTUE(int levelIndex) const;
  bool HasCompletedLevelFTUE(int) const { return true; }
  void UpdateLocalUserFTUEStep(int value) { localUsersFTUEstep = value; }

  /// Adds to the sections that are loaded already. The first of an id is the one that runs.
  Engine::Task<> LoadFTUESections();

private:
  struct SectionRun {
    std::shared_ptr<FTUESection> section;
    Engine::CancellationSource cancelFTUESource;
  };

  Engine::Task<> OnReFetch();
  void OnStateEntered(Nimbrel::GameFramework::BaseState& state);
  void OnCollectionOpened();
  void StartRow(const std::vector<LevelFTUE>& table, int level);

  std::vector<LevelFTUE> WorldHudFTUE;
  std::vector<LevelFTUE> MinigameFTUE;
  std::vector<LevelFTUE> NonLinearWorldHubFTUE;

  std::vector<std::shared_ptr<FTUESection>> ftueSections;
  /// Oldest first. Two overlap when a step's click starts a session.
  std::list<SectionRun> runs;
  bool ftueEnabled = true;
  int localUsersFTUEstep = 0;

  ENGINE_TYPE(FTUEService);
};

} // namespace Kivo4
