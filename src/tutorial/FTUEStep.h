#pragma once

#include "core/constants/FTUESectionId.h"
#include "tutorial/overlays/FTUEHand.h"
#include "tutorial/overlays/PNL_Darkenator.h"
#include "tutorial/overlays/PNL_FTUE_Dialogue.h"

namespace Engine {
class Button;
}

namespace Kivo4 {

/// One step of a section. Every kind may say a line, highlight an object and point at it while its own `Run` lasts.
class FTUEStep : public Engine::Object {
public:
  virtual std::string Description() const { return {}; }
  virtual std::string FTUEStepName() const { return {}; }
  virtual bool GrantsServerItems() const { return false; }

  FTUEHand::Gesture HandGesture() const { return handGesture; }
  const std::string& DarkenatorTarget() const { return darkenatorTarget; }
  /// The service's. While two sections overlap it need not be the one that holds this step.
  static std::optional<FTUESectionId> CurrentFTUESection();

  /// Reports itself as a step of `section`. One that fails reports nothing, and leaves the overlays to its caller.
  Engine::Task<> RunStep(FTUESectionId section, Engine::CancellationToken cancellationToken);
  static void HideOverlays();
  /// Hides them unless a step outside `steps`, of another section, shows something now.
  static void HideOverlaysOf(const std::vector<std::shared_ptr<FTUEStep>>& steps);

protected:
  using Target = Engine::Ref<Engine::GameObject>;

  virtual Engine::Task<> Run(Engine::CancellationToken cancellationToken) = 0;
  /// What to highlight, or none. By default the object with that tag.
  virtual Engine::Task<Target> GetDarkenatorTarget(std::string darkenatorId);

  /// Looks for as long as panels animate and for a second more. Then it warns and gives none.
  static Engine::Task<Target> FindTagged(std::string guid);
  /// The overlay blocks all but the button, so this fails rather than wait for a click that cannot come: once the
  /// button is destroyed, or `canBeClicked` no longer holds.
  Engine::Task<> WaitForClick(Engine::Ref<Engine::Button> button, Engine::Delegate<bool()> canBeClicked,
                              Engine::CancellationToken cancellationToken) const;
  /// Throws, with the step's class before the reason.
  [[noreturn]] void Fail(std::string_view reason) const;

  PNL_Darkenator::DarkenatorType darkenatorType = PNL_Darkenator::DarkenatorType::Normal;

private:
  void Highlight(const Engine::Ref<Engine::RectTransform>& target) const;

  std::string name;
  Nimbrel::Localisation::LocID dialogue;
  PNL_FTUE_Dialogue::DialoguePoisition dialoguePosition = PNL_FTUE_Dialogue::DialoguePoisition::Top;
  std::shared_ptr<Engine::Sprite> characterSprite;
  std::string darkenatorTarget;
  FTUEHand::Gesture handGesture = FTUEHand::Gesture::None;
  /// In screen pixels. An `FTUEHandTarget` marks a place that holds at any window size.
  Engine::Vec2 handOffset{0};
  float handZRotation = 0;

  ENGINE_TYPE(FTUEStep);
};

} // namespace Kivo4
