#pragma once

#include "monetisation/ads/AdType.h"
#include "monetisation/ads/IAdService.h"
#include "sdk/mediation/Mediation.h"

namespace Nimbrel::Ads {

/// Rewarded adverts, interstitials and a banner from the mediation service, which somebody else starts.
class MaxAdsService : public Engine::Object, public IAdService {
public:
  std::string ServiceName() const override { return "MaxAdsService"; }
  bool Initialise(const AdServiceSettings& settings) override;
  void Shutdown() override;
  bool IsAdSupported(AdType type) const override;
  bool IsAdAvailable(AdType type, const std::string& placement) const override;
  bool LoadAd(AdType type, const std::string& placement) override;
  bool ShowAd(AdType type, const std::string& placement) override;
  void HideBanner() override;

private:
  void OnNotice(Sdk::Mediation::Format format, Sdk::Mediation::Notice notice, const std::string& adUnit,
                const std::string& detail);

  /// The ad unit of the banner, once it has been created.
  std::optional<std::string> bannerPlacement;
};

} // namespace Nimbrel::Ads
