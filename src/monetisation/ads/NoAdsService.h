#pragma once

#include "monetisation/ads/AdType.h"
#include "monetisation/ads/IAdService.h"

namespace Nimbrel::Ads {

/// Pretends to show any advert, all within the call. Its reward comes after the close.
class NoAdsService : public Engine::Object, public IAdService {
public:
  std::string ServiceName() const override { return "NoAdsService"; }
  bool Initialise(const AdServiceSettings&) override { return true; }
  void Shutdown() override {}
  bool IsAdSupported(AdType) const override { return true; }
  bool IsAdAvailable(AdType, const std::string&) const override { return true; }
  bool LoadAd(AdType, const std::string&) override { return true; }
  bool ShowAd(AdType type, const std::string& placement) override;
  void HideBanner() override;
};

} // namespace Nimbrel::Ads
