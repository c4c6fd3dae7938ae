// The steps that highlight one button of one screen and wait for its click. Only content names them.
#include "core/constants/UIPanelIds.h"
#include "engine/base/ScopeExit.h"
#include "engine/canvas/Button.h"
#include "engine/reflect/Register.h"
#include "screens/features/events/PNL_Events.h"
#include "screens/features/social/PNL_Social.h"
#include "screens/hub/PNL_HubWorld.h"
#include "screens/hub/collection/PNL_Collectibles.h"
#include "screens/hub/world/PNL_AreaBuild.h"
#include "tutorial/FTUEStep.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Nimbrel::UIPanels;

namespace Kivo4 {

/// The screen handles the click as it always does. The step fails if the screen closes or loses the button first.
template <class Screen> class DirectedStep : public FTUEStep {
protected:
  explicit DirectedStep(std::string_view buttonLabel) : buttonLabel(buttonLabel) {}

  // May return null; `LocateButton` then fails the step, so an override needs no report of its
  // own.
  virtual Target ButtonOf(Screen& screen) const = 0;

  // Finds the screen and its button once, at the start, and then waits on those two. The object
  // that `ButtonOf` returns must itself carry a `Button`.
  Task<> Run(CancellationToken cancellationToken) override {
    const Ref<UIPanel> screen = LocateScreen();
    const Ref<Button> button = LocateButton()->template GetComponent<Button>();
    // An open screen needs its button active and interactable. One that is not open passes only
    // while it is queued, so the step does not fail before the screen has had its turn: queued
    // with an inactive button gives true, closed and no longer queued gives false.
    const auto canBeClicked = [screen, button] {
      return screen->IsOpen() ? button->Owner().ActiveInHierarchy() && button->Interactable() : screen->IsQueued();
    };
    co_await WaitForClick(button, canBeClicked, cancellationToken);
  }

private:
  // Ignores the id it is given and highlights the button itself. It does its own lookup, so it
  // does not rely on `Run` having started.
  Task<Target> GetDarkenatorTarget(std::string) override { co_return LocateButton(); }

  Ref<Screen> LocateScreen() const {
    const Ref<Screen> screen = UIPanel::PanelService().GetPanel<Screen>();
    // `LocateButton` dereferences the result unchecked, and so relies on `Fail` not returning.
    if (!screen)
      Fail(TypeOf<Screen>().Name() + " could not be located.");
    return screen;
  }

  Target LocateButton() const {
    const Target button = ButtonOf(*LocateScreen());
    if (!button)
      Fail("the " + buttonLabel + " could not be located.");
    return button;
  }

  // Used only in the failure message: "Play Button" becomes "the Play Button could not be
  // located."
  std::string buttonLabel;
};

// `getButton` is pasted after `screen.`, so it must be a whole call with its arguments, such as
// `GetPlayButton(true)`. The registration names `FTUEStep` as the base, passing over the
// `DirectedStep` template, which has no registration here.
#define DIRECTED_STEP(Class, Screen, getButton, label)                                                                 \
  class Class : public DirectedStep<Screen> {                                                                          \
    Class() : DirectedStep(label) {}                                                                                   \
    Target ButtonOf(Screen& screen) const override {                                                                   \
      return screen.getButton;                                                                                         \
    }                                                                                                                  \
    ENGINE_TYPE(Class);                                                                                                \
  };                                                                                                                   \
  ENGINE_REGISTER(Class, type) {                                                                                       \
    type.Base<FTUEStep>();                                                                                             \
  }

// Each entry defines a class and registers it, so another button takes one more entry and a getter
// on its screen.
DIRECTED_STEP(WorldHudDirectedToPlayButton_FTUEStep, PNL_HubWorld, GetPlayButton(true), "Play Button")
DIRECTED_STEP(WorldHudDirectedToBeanCollection_FTUEStep, PNL_HubWorld, GetBeanCollectionButton(true),
              "Bean Collections Button")
DIRECTED_STEP(WorldHudDirectedToEnvironmentButton_FTUEStep, PNL_HubWorld, GetBuildButton(true), "Build Button")
DIRECTED_STEP(WorldHudDirectedToEventButton_FTUEStep, PNL_HubWorld, GetEventsButton(true), "Events Button")
DIRECTED_STEP(WorldHudDirectedToFriendsButton_FTUEStep, PNL_HubWorld, GetFriendsButton(true), "Socials/Friend Button")
DIRECTED_STEP(WorldHudDirectedToLeaderboardsButton_FTUEStep, PNL_HubWorld, GetLeaderboardsButton(true),
              "Leaderboards Button")
DIRECTED_STEP(WorldHudDirectedToEquipBean_FTUEStep, PNL_Collectibles, GetEquipButton(true), "Equip Button")
DIRECTED_STEP(WorldHudDirectedToSelectBean_FTUEStep, PNL_Collectibles, GetSwazzleButton(), "Swazzle Button")
DIRECTED_STEP(WorldHudDirectedToBeanCollectionExit_FTUEStep, PNL_Collectibles, GetExitButton(true), "Exit Button")
DIRECTED_STEP(WorldHudEnvironmentPNLDirectToExitButton_FTUEStep, PNL_AreaBuild, GetExitButton(true), "Exit Button")
DIRECTED_STEP(WorldHudEventsPNLDirectedToPlayButton_FTUEStep, PNL_Events, GetPlayButton(true), "Play Button")
DIRECTED_STEP(WorldHudSocialsPNLDirectToExit_FTUEStep, PNL_Social, GetExitButton(true), "Exit Button")
#undef DIRECTED_STEP

/// Points at the player's own card in the social screen's header. The tap on it is what opens the name card, which
/// the screen would otherwise show by itself to a player without a name, under the dimming.
class WorldHudSocialsPNLUsernameDirectToExit_FTUEStep : public DirectedStep<PNL_Social> {
  WorldHudSocialsPNLUsernameDirectToExit_FTUEStep() : DirectedStep("Exit Button") {}

  Target ButtonOf(PNL_Social& screen) const override { return screen.GetUserProfileExitButton(true); }

  Task<> Run(CancellationToken cancellationToken) override {
    const Ref<PNL_Social> screen = PNL_Social::Get();
    screen->HoldNameCard(true);
    // Releases the card on every way out of the wait, whether by click, cancellation or failure.
    // The reference is tested again because the wait may outlast the screen.
    const ScopeExit release([screen] {
      if (screen)
        screen->HoldNameCard(false);
    });
    // Has to be awaited here. Handing back the base's task with a plain return would run the
    // guard, and release the card, before the click came.
    co_await DirectedStep::Run(cancellationToken);
  }

  ENGINE_TYPE(WorldHudSocialsPNLUsernameDirectToExit_FTUEStep);
};

ENGINE_REGISTER(WorldHudSocialsPNLUsernameDirectToExit_FTUEStep, type) {
  type.Base<FTUEStep>();
}

/// Points at the topmost item that can be built, and then clears the view for the item to appear in.
class WorldHud_EnvironmentItemPurchase_FTUEStep : public DirectedStep<PNL_AreaBuild> {
  static constexpr double SecondsToAdmire = 4;

  WorldHud_EnvironmentItemPurchase_FTUEStep() : DirectedStep("Area Item Buy Button") {}

  // The screen gives the row, but `Run` needs the object that holds the `Button`, so this searches
  // within the row and returns the owner of what it finds. With no row, or no button in it, the
  // result is null and the step fails.
  Target ButtonOf(PNL_AreaBuild& screen) const override {
    const Target row = screen.GetFirstBuyButton(true);
    const Ref<Button> button = row ? row->GetComponentInChildren<Button>() : nullptr;
    return button ? &button->Owner() : nullptr;
  }

  Task<> Run(CancellationToken cancellationToken) override {
    co_await DirectedStep::Run(cancellationToken);
    // Reached only after the click. The overlay and the build screen both go before the delay
    // starts, so that the four seconds are spent on an open view.
    HideOverlays();
    UIPanel::PanelService().Hide(UIPanelIds::AreaBuild);
    co_await Delay(SecondsToAdmire);
  }

  ENGINE_TYPE(WorldHud_EnvironmentItemPurchase_FTUEStep);
};

ENGINE_REGISTER(WorldHud_EnvironmentItemPurchase_FTUEStep, type) {
  type.Base<FTUEStep>();
}

} // namespace Kivo4
