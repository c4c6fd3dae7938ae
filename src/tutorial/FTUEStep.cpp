/*
 * Runs one tutorial step: it shows a line, looks for the object to highlight, waits for the
 * derived class's work and then reports completion. The overlays are shared between steps, so the
 * presenter records which step used them last, and a step that ends hides them only if they are
 * its own or nobody's. A step that throws skips both the hiding and the report, and FTUEService
 * then clears up through HideOverlaysOf.
 */
#include "tutorial/FTUEStep.h"

#include "core/constants/UIPanelIds.h"
#include "core/scene/GUIDTag.h"
#include "engine/base/Log.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/reflect/Register.h"
#include "engine/render/Sprite.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/services/Service.h"
#include "tutorial/IFTUEService.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;
using Nimbrel::UIPanels::UIPanel;

namespace Kivo4 {
namespace {

constexpr double SearchSeconds = 1;

/// The step whose line or target the overlays show.
AppStatic<Ref<const FTUEStep>> presenter;

Ref<PNL_Darkenator> Overlay() {
  return UIPanel::PanelService().GetPanel<PNL_Darkenator>(UIPanelIds::Darkenator);
}

} // namespace

ENGINE_REGISTER(FTUEStep, type) {
  type.Field("name", &FTUEStep::name)
      .Field("dialogue", &FTUEStep::dialogue)
      .Field("dialoguePosition", &FTUEStep::dialoguePosition)
      .Field("characterSprite", &FTUEStep::characterSprite)
      .Field("darkenatorTarget", &FTUEStep::darkenatorTarget)
      .Field("darkenatorType", &FTUEStep::darkenatorType)
      .Field("handGesture", &FTUEStep::handGesture)
      .Field("handOffset", &FTUEStep::handOffset)
      .Field("handZRotation", &FTUEStep::handZRotation);
}

std::optional<FTUESectionId> FTUEStep::CurrentFTUESection() {
  return Service::Get<IFTUEService>()->ActiveFTUE();
}

Task<> FTUEStep::RunStep(FTUESectionId section, CancellationToken cancellationToken) {
  if (!dialogue.IsEmpty()) {
    PNL_FTUE_Dialogue::ShowDialogue(dialogue, dialoguePosition, characterSprite);
    *presenter = this;
  }
  // The search can take several frames, in which the line is already up and the step's own work
  // has not begun. Finding nothing does not stop the step.
  if (const Target target = co_await GetDarkenatorTarget(darkenatorTarget))
    if (const auto rect = target->GetComponent<RectTransform>())
      Highlight(rect);

  co_await Run(cancellationToken);

  // A long step may end while a later section is showing something.
  if (!*presenter || *presenter == this)
    HideOverlays();
  // A step named "Open" in the section WorldHudIntro reports "Open WorldHudIntro".
  const std::string id = fmt::format("{} {}", name, EnumName(section));
  Log::Info("FTUE step ID {}", id);
  EventManager::Fire(this, Analytics::AnalyticsFTUEStepCompletedEvent{id});
}

void FTUEStep::Highlight(const Ref<RectTransform>& target) const {
  *presenter = this;
  Overlay()->FocusRect(target, darkenatorType);
  FTUEHand& hand = Overlay()->HandFTUE();
  // A marker within the element takes precedence over the element's own pivot.
  if (const auto marker = FTUEHand::TryFindTargetInChildren(target->Owner()))
    hand.ShowOnTarget(*marker, handGesture, handOffset, handZRotation);
  else
    hand.ShowOnTarget(target, handGesture, handOffset, handZRotation);
  // Comes last, so the panel appears already fitted to its target.
  UIPanel::PanelService().Show(UIPanelIds::Darkenator);
}

void FTUEStep::HideOverlaysOf(const std::vector<std::shared_ptr<FTUEStep>>& steps) {
  // Without a presenter no other section's overlay can be lost, so that case hides them too.
  if (!*presenter || std::ranges::any_of(steps, [](const auto& step) { return *presenter == step.get(); }))
    HideOverlays();
}

void FTUEStep::HideOverlays() {
  *presenter = nullptr;
  Overlay()->ClearFocusTarget();
  UIPanel::PanelService().Hide(UIPanelIds::Darkenator);
  UIPanel::PanelService().Hide(UIPanelIds::FTUEDialogue);
}

Task<FTUEStep::Target> FTUEStep::GetDarkenatorTarget(std::string darkenatorId) {
  // In either case there is no target, and RunStep then skips Highlight.
  if (darkenatorId.empty() || darkenatorType == PNL_Darkenator::DarkenatorType::FullCover)
    co_return nullptr;
  co_return co_await FindTagged(darkenatorId);
}

Task<FTUEStep::Target> FTUEStep::FindTagged(std::string guid) {
  Target found = GUIDTag::Find(guid);
  while (!found && UIPanel::PanelService().PanelsAnimating()) {
    co_await NextFrame();
    found = GUIDTag::ForceFind(guid);
  }
  // The clock starts once the panels have settled: if they animate for 0.4 s, the search ends
  // about 1.4 s after it began.
  for (const double start = Time::RealNow(); !found && Time::RealNow() - start < SearchSeconds;) {
    co_await NextFrame();
    found = GUIDTag::ForceFind(guid);
  }
  if (!found)
    Log::Warning("Unable to find darkenator target with guid: {}", guid);
  co_return found;
}

Task<> FTUEStep::WaitForClick(Ref<Button> button, Delegate<bool()> canBeClicked,
                              CancellationToken cancellationToken) const {
  const CancellationSource giveUp;
  const Task<bool> click = button->WaitForClick(giveUp.Token());
  // Watching the click as well lets this task finish after a press, instead of polling on while
  // the button stays usable.
  const Task<> blocked =
      AsTask(WaitUntil([=] { return click.IsDone() || !button || !canBeClicked(); }, cancellationToken));
  co_await WhenAny(click, blocked);
  // Ends the wait for a click if the other task finished first.
  giveUp.Cancel();
  // Looked at before the cancellation, so a press that came together with one still counts.
  if (click.Succeeded() && click.Result())
    co_return;
  // Keeps a cancellation apart from a blocked button, which is reported as a failure.
  cancellationToken.ThrowIfCancelled();
  Fail("its button can no longer be pressed.");
}

void FTUEStep::Fail(std::string_view reason) const {
  throw InvalidOperationException(fmt::format("{} failed because {}", GetType().Name(), reason));
}

} // namespace Kivo4
