/*
 * Gives each key of the custom data one spelling that code can share. The strings are a contract
 * with the stored data: a constant can be renamed along with its uses, but a changed string no
 * longer finds values kept under the old one. Styles vary between snake case, camel case and short
 * forms, so a key cannot be worked out from its constant's name.
 */
#pragma once

namespace Kivo4 {

/// The members of a catalogue item's custom data on the back end.
namespace CatalogItemCustomDataKeys {
inline constexpr char LocId[] = "loc_id";
inline constexpr char Icon[] = "icon";
inline constexpr char Category[] = "category";
inline constexpr char EnvironmentType[] = "environmentType";
inline constexpr char DiscountAmount[] = "discount_amount";
inline constexpr char ABvariant[] = "ab_variant";
inline constexpr char Expires[] = "expires";
inline constexpr char Hidden[] = "hidden";
inline constexpr char BlunkPick[] = "blunk_pick";
inline constexpr char PrefabSize[] = "size";
inline constexpr char PrefabBgIcon[] = "prefab_bg_icon";
inline constexpr char Limited[] = "limited";
inline constexpr char VisibleDurationSeconds[] = "duration";
inline constexpr char Activates[] = "act";
// These short keys differ by a single letter, as in showh, showp and shows. A slip yields another
// valid key, which the compiler cannot notice.
inline constexpr char ShowInHub[] = "showh";
inline constexpr char ShowInPopupQueue[] = "showp";
inline constexpr char ShowInShop[] = "shows";
inline constexpr char PopupQueuePriority[] = "prip";
inline constexpr char ShopPriority[] = "pris";
inline constexpr char ShopPosition[] = "poss";
inline constexpr char BeanPower[] = "bean_power";
inline constexpr char OverwriteObjectPrefix[] = "OV_";
inline constexpr char IncludesCharacter[] = "includesCharacter";
inline constexpr char BackgroundColour[] = "backgroundColour";
inline constexpr char ButtonColour[] = "buttonColour";
inline constexpr char OutlineColour[] = "outlineColour";
inline constexpr char FillColour[] = "fillColour";
inline constexpr char TextTitleColour[] = "textTitleColour";
inline constexpr char IncludedGemsIcon[] = "includedGemsIcon";
inline constexpr char IncludedGemsText[] = "includedGemsText";
inline constexpr char IncludedGemsColour[] = "includedGemsColour";
// The word order changes within this group: includedItemsIcon, but itemsIncludedText and
// itemsIncludedColor. The last also ends in Color where the other keys have Colour. Lookups need
// these exact forms.
inline constexpr char IncludedItemsIcon[] = "includedItemsIcon";
inline constexpr char ItemsIncludedText[] = "itemsIncludedText";
inline constexpr char ItemsIncludedColor[] = "itemsIncludedColor";
inline constexpr char IncludedCharactersIcon[] = "includedCharactersIcon";
inline constexpr char IncludedCharactersText[] = "includedCharactersText";
inline constexpr char IncludedCharactersColour[] = "includedCharactersColour";
inline constexpr char DiscountText[] = "discountText";
inline constexpr char IncludedEnergyIcon[] = "includedEnergyIcon";
inline constexpr char IncludedEnergyText[] = "includedEnergyText";
inline constexpr char IncludedEnergyColour[] = "includedEnergyColour";
inline constexpr char BeanUnlockedProcess[] = "unlock_process";
} // namespace CatalogItemCustomDataKeys

} // namespace Kivo4
