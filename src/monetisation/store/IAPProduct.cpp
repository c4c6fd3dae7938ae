/*
 * Implements a store product: which platforms sell it, under which id, with what texts and price,
 * and what it grants. Platform ids are looked up among the overrides first, with the general id as
 * the fallback. Data from the store is kept apart from the authored data and merged in
 * SetOverrideMetaData. Applying and rescinding share one walk over the rewards, VisitRewards,
 * which raises the matching event at the end.
 */
#include "monetisation/store/IAPProduct.h"

#include "engine/base/Strings.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"
#include "foundation/objects/DisplayText.h"

using namespace Engine;
using Nimbrel::Management::PlatformFlags;

namespace Nimbrel::Store {

ENGINE_REGISTER(RewardBase, type) {
  type.Base<Asset>();
}

ENGINE_REGISTER(IAPProduct, type) {
  type.Base<Asset>()
      .Field("enabled", &IAPProduct::enabled)
      .Field("supportedPlatforms", &IAPProduct::supportedPlatforms)
      .Field("generalProductId", &IAPProduct::generalProductId)
      .Field("platformProductId", &IAPProduct::platformProductId)
      .Field("productType", &IAPProduct::productType)
      .Field("metaData", &IAPProduct::metaData)
      .Field("rewards", &IAPProduct::rewards);
}

bool IAPProduct::IsProductEnabledForPlatform(RuntimePlatform platform) const {
  return enabled && supportedPlatforms.HasFlag(platform);
}

std::string IAPProduct::GetProductIdForPlatform(RuntimePlatform platform) const {
  const auto covers = [platform](const PlatformProductID& entry) { return entry.key.HasFlag(platform); };
  return Objects::GenericMappingUtility::Get(platformProductId, covers, generalProductId);
}

// Takes the platform out of each existing entry first, so that at most one entry covers it
// afterwards. If one entry gives two platforms the id "a" and the second is set to "b", the first
// keeps "a" and a new entry holds "b".
void IAPProduct::SetProductIdForPlatform(RuntimePlatform platform, std::string id) {
  for (PlatformProductID& entry : platformProductId)
    entry.key = entry.key & ~PlatformFlags::GetPlatformMask(platform);
  // An entry whose last platform was just removed can match nothing more.
  std::erase_if(platformProductId, [](const PlatformProductID& entry) { return entry.key == 0; });
  if (!id.empty())
    platformProductId.emplace_back(platform, std::move(id));
}

void IAPProduct::SetOverrideMetaData(ProductMetaData data, bool fillIn) {
  if (fillIn) {
    // This may refer into overrideMetaData itself, so everything needed from it has to be copied
    // into data before the assignment at the end.
    const ProductMetaData& current = GetOverridableMetaData();
    if (!data.icon)
      data.icon = current.icon;
    for (const auto text : {&ProductMetaData::title, &ProductMetaData::description, &ProductMetaData::currencyCode,
                            &ProductMetaData::priceString})
      if (IsBlank(data.*text))
        data.*text = current.*text;
  }
  overrideMetaData = std::move(data);
}

StorePromise IAPProduct::ApplyProduct() {
  return StorePromise::FromTask(VisitRewards(Direction::Apply));
}

StorePromise IAPProduct::RescindProduct() {
  return StorePromise::FromTask(VisitRewards(Direction::Rescind));
}

Task<bool> IAPProduct::VisitRewards(Direction direction) {
  const bool apply = direction == Direction::Apply;
  bool success = true;
  // The list can be replaced while a reward is awaited. The index is checked against the current
  // size on each pass, and the copied pointer keeps the awaited reward alive.
  for (std::size_t slot = 0; slot < rewards.size(); ++slot) {
    const std::shared_ptr<RewardBase> reward = rewards[slot];
    // An empty slot or a reward that can't change now is passed over without counting as a
    // failure, so a product with no usable rewards still succeeds and raises its event.
    if (!reward || !(apply ? reward->CanApplyReward() : reward->CanRescindReward()))
      continue;
    const StorePromise change = apply ? reward->ApplyReward() : reward->RescindReward();
    if (co_await change.Task())
      continue;
    success = false;
    Log::Error("{} was unable to {} the reward {} (Slot: {}) {} the player", ToString(), apply ? "apply" : "rescind",
               DisplayText(reward.get()), slot, apply ? "to" : "from");
  }
  // With three rewards of which the second answers false, the first and third stay changed, no
  // event is raised and the result is false.
  if (success)
    (apply ? OnProductApplied : OnProductRescinded)(*this);
  co_return success;
}

std::string IAPProduct::ToString() const {
  return fmt::format("{} ({})", Name(), GetProductIdForPlatform(Platform::Current()));
}

} // namespace Nimbrel::Store
