#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Object.h"
#include "engine/tasks/Task.h"

#include <set>

namespace Sdk::Mediation {

enum class Format { Rewarded, Interstitial, Banner };
enum class Notice { Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, RewardReceived, Hidden };

/// For unattended runs.
struct MediationOptions {
  bool loadsFail = false;
  bool displaysFail = false;
  /// Stands in for the player, who then sees no advert: one watched to its end, or an interstitial clicked.
  std::optional<bool> watched;
};

/// The simulated advert network. An advert is a marked dialog, and every notice comes on a later frame. A show ends in
/// exactly one of `Hidden` and `DisplayFailed`.
class Mediation : public Engine::Object {
public:
  static constexpr char Version[] = "simulated 1.0";

  static Mediation& Instance();

  Engine::Task<> Initialise();
  bool IsInitialised() const { return initialised; }
  void ShowDebugger() const;

  bool IsReady(Format format) const { return ready.contains(format); }
  void Load(Format format, const std::string& adUnit);
  void Show(Format format, const std::string& adUnit) { Play(format, adUnit).Detach(); }

  /// Banners are only kept track of.
  void CreateBanner(const std::string& adUnit) { banners[adUnit] = false; }
  void SetBannerShown(const std::string& adUnit, bool shown);
  void DestroyBanner(const std::string& adUnit) { banners.erase(adUnit); }
  const std::map<std::string, bool>& Banners() const { return banners; }

  /// With the ad unit, and what went wrong or was earned.
  Engine::Event<Format, Notice, const std::string&, const std::string&> OnNotice;
  std::string SdkKey;
  std::string UserId;

private:
  Engine::Task<> Fetch(Format format, std::string adUnit);
  Engine::Task<> Play(Format format, std::string adUnit);

  bool initialised = false;
  std::set<Format> ready, loading;
  std::map<std::string, bool> banners;
};

} // namespace Sdk::Mediation
