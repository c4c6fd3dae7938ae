/*
 * Simulates an advert network with two sets of formats, those being loaded and those ready to
 * show. Load takes a format through both by way of Fetch, and Play removes it again, so a further
 * show needs a further load. Progress is told through OnNotice.
 */
#include "sdk/mediation/Mediation.h"

#include "engine/base/AppStatic.h"
#include "engine/scene/Application.h"
#include "engine/tasks/Wait.h"
#include "sdk/dialog/SimulatedDialog.h"

using namespace Engine;

namespace Sdk::Mediation {

namespace {

AppStatic<Mediation> instance;

const MediationOptions& Options() {
  return App().Settings().Options<MediationOptions>();
}

} // namespace

Mediation& Mediation::Instance() {
  return *instance;
}

Task<> Mediation::Initialise() {
  initialised = true;
  co_return;
}

void Mediation::ShowDebugger() const {
  SimulatedDialog::Ask("SimulatedAdvertDebugger", fmt::format("{} adverts are ready", ready.size())).Detach();
}

void Mediation::Load(Format format, const std::string& adUnit) {
  // The insertion fails while a load of that format is running, so repeated calls share one fetch
  // and its one notice.
  if (!IsReady(format) && loading.insert(format).second)
    Fetch(format, adUnit).Detach();
}

Task<> Mediation::Fetch(Format format, std::string adUnit) {
  co_await NextFrame();
  loading.erase(format);
  if (Options().loadsFail) {
    OnNotice(format, Notice::LoadFailed, adUnit, "No fill");
    co_return;
  }
  ready.insert(format);
  OnNotice(format, Notice::Loaded, adUnit, "");
}

Task<> Mediation::Play(Format format, std::string adUnit) {
  // The erase comes first, so a ready advert is used up even when the options make the display
  // fail.
  if (ready.erase(format) == 0 || Options().displaysFail) {
    co_await NextFrame();
    OnNotice(format, Notice::DisplayFailed, adUnit, "The advert could not be shown");
    co_return;
  }
  const bool rewarded = format == Format::Rewarded;
  const char* screen = rewarded ? "SimulatedRewardedAdvert" : "SimulatedInterstitial";
  // The dialog opens here but its answer is awaited only after Displayed, which keeps the notices
  // in order even for a scripted answer.
  const Task<bool> answer = Options().watched ? TaskFromResult(*Options().watched) : SimulatedDialog::Ask(screen);
  co_await NextFrame();
  OnNotice(format, Notice::Displayed, adUnit, "");
  if (co_await answer)
    OnNotice(format, rewarded ? Notice::RewardReceived : Notice::Clicked, adUnit, rewarded ? "1 reward" : "");
  OnNotice(format, Notice::Hidden, adUnit, "");
}

// An ad unit without a banner is ignored, not added.
void Mediation::SetBannerShown(const std::string& adUnit, bool shown) {
  if (const auto banner = banners.find(adUnit); banner != banners.end())
    banner->second = shown;
}

} // namespace Sdk::Mediation
