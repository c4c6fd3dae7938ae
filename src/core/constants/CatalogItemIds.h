#pragma once

/// The store's products that code asks for by name.
namespace Kivo4::CatalogItemIds {

inline constexpr char CoinPack1[] = "kivo4_bundle_coin_pack_1_final";
inline constexpr char ClassicPack[] = "kivo4_bundle_classic_pack_consumable_final";
inline constexpr char StarterPack[] = "kivo4_bundle_starter_pack_consumable_final";
inline constexpr char RemoveAds[] = "kivo4_no_ads_consumable_final";

} // namespace Kivo4::CatalogItemIds
