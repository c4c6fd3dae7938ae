/*
 * Answers, for each advert type, whether it is enabled, how long it must wait and which other
 * types wait after it. Reads search a list from the front and fall back to a default. The setters
 * for enabled state and buffer period go through Replace, which takes the named types out of older
 * entries so that the new one answers for them. Sympathetic periods have their own, looser
 * replacement.
 */
#include "monetisation/ads/AdsOverrides.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Nimbrel::Ads {

namespace {

template <class Mapping, class Value> Value LookUp(const std::vector<Mapping>& entries, AdType type, Value fallback) {
  // Any shared bit is a match, so one entry can serve several types: key 6 answers for
  // Interstitial and Banner.
  const auto entry = std::ranges::find_if(entries, [=](const Mapping& each) { return each.key & MaskOf(type); });
  return entry == entries.end() ? fallback : entry->value;
}

// Setting key 4 to 10 over an entry of key 6 and value 90 leaves key 2 with 90 and adds key 4 with
// 10. A key of 0 names no type and is ignored.
template <class Mapping> void Replace(std::vector<Mapping>& entries, const Mapping& replacement) {
  if (replacement.key == 0)
    return;
  for (Mapping& entry : entries)
    entry.key &= ~replacement.key;
  // Entries that lost their last type could never match again, so they are dropped.
  std::erase_if(entries, [](const Mapping& entry) { return entry.key == 0; });
  entries.push_back(replacement);
}

} // namespace

ENGINE_REGISTER(AdsOverrides, type) {
  using Self = AdsOverrides;
  type.Base<ScriptableSingleton<Self>>()
      .Declare(
          Singleton::ScriptableSingletonAttribute{.ResourcesPath = "Nimbrel/Ads/AdsOverrides", .DuplicateAsset = true})
      .Field("defaultAdEnabledState", &Self::defaultAdEnabledState)
      .Field("specificAdEnabledStates", &Self::specificAdEnabledStates)
      .Field("defaultAdBufferPeriod", &Self::defaultAdBufferPeriod)
      .Field("specificAdBufferPeriod", &Self::specificAdBufferPeriod)
      .Field("sympathyAdBufferPeriods", &Self::sympathyAdBufferPeriods)
      .Field("initialLoadAds", &Self::initialLoadAds)
      .Field("reloadOnCloseAds", &Self::reloadOnCloseAds)
      .Field("logErrorAsWarningRegex", &Self::logErrorAsWarningRegex)
      .Field("maxSdkSettings", &Self::maxSdkSettings)
      .Field("ironSourceSdkSettings", &Self::ironSourceSdkSettings)
      .Field("fyberSdkSettings", &Self::fyberSdkSettings)
      .Field("adjustAppToken", &Self::adjustAppToken);
}

bool AdsOverrides::IsAdTypeEnabled(AdType type) const {
  return LookUp(specificAdEnabledStates, type, defaultAdEnabledState);
}

float AdsOverrides::GetAdTypeBufferPeriod(AdType type) const {
  return LookUp(specificAdBufferPeriod, type, defaultAdBufferPeriod);
}

// Entries are not merged: the first match gives its whole list, as a copy, and no match gives an
// empty one.
std::vector<AdTimeMapping> AdsOverrides::GetSympatheticBufferPeriods(AdType type) const {
  for (const SympathyAdTimeMapping& entry : sympathyAdBufferPeriods)
    if (entry.primary & MaskOf(type))
      return entry.benefactors;
  return {};
}

void AdsOverrides::SetAdEnabledState(AdMask types, bool enabled) {
  Replace(specificAdEnabledStates, {types, enabled});
}

void AdsOverrides::SetAdBufferPeriod(AdMask types, float seconds) {
  Replace(specificAdBufferPeriod, {types, seconds});
}

void AdsOverrides::SetSympatheticBufferPeriods(AdMask types, std::vector<AdTimeMapping> benefactors) {
  if (types == 0)
    return;
  // Removes only entries whose types all lie within the new ones. For types 3, an entry of 2 goes,
  // but one of 6 stays because it also names Banner, and it keeps answering for Interstitial.
  std::erase_if(sympathyAdBufferPeriods,
                [=](const auto& entry) { return (entry.primary & types) && !(entry.primary & ~types); });
  sympathyAdBufferPeriods.push_back({types, std::move(benefactors)});
}

} // namespace Nimbrel::Ads
