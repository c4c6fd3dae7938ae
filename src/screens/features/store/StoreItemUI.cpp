/*
 * Dresses a card from a catalogue item and buys that item when the card is pressed. Bind keeps the
 * item and lets ItemString, Tint and ShowLine read its custom data for colours, pictures and
 * texts. A part or a key that is absent is passed over or given a default, so one class serves
 * several templates. After a purchase the card asks PNL_Store to rebuild the list.
 */
#include "screens/features/store/StoreItemUI.h"

#include "backend/ServerService.h"
#include "core/async/AsyncCall.h"
#include "core/constants/CatalogItemCustomDataKeys.h"
#include "engine/reflect/Register.h"
#include "framework/services/Service.h"
#include "monetisation/store/StoreService.h"
#include "screens/LoadSprite.h"
#include "screens/PurchaseWait.h"
#include "screens/features/store/PNL_Store.h"
#include "ui/localisation/LocManager.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;
using Nimbrel::Localisation::LocID;
using Nimbrel::Localisation::LocManager;

namespace Kivo4 {

// UI_BuyButtonPressed is virtual, so the pointer registered here reaches the override when the
// card is a StoreDailyGiftUI, which therefore registers no method of that name itself.
ENGINE_REGISTER(StoreItemUI, type) {
  using Self = StoreItemUI;
  type.Base<Component>()
      .Field("titleLabel", &Self::titleLabel)
      .Field("itemIcon", &Self::itemIcon)
      .Field("includedGemIcon", &Self::includedGemIcon)
      .Field("includedCharactersIcon", &Self::includedCharactersIcon)
      .Field("includedEnergyIcon", &Self::includedEnergyIcon)
      .Field("includedItemIcon", &Self::includedItemIcon)
      .Field("discountContainer", &Self::discountContainer)
      .Field("TextTitleComponent", &Self::TextTitleComponent)
      .Field("includedGemLabel", &Self::includedGemLabel)
      .Field("includedCharactersLabel", &Self::includedCharactersLabel)
      .Field("includedEnergyLabel", &Self::includedEnergyLabel)
      .Field("includedItemLabel", &Self::includedItemLabel)
      .Field("discountLabel", &Self::discountLabel)
      .Field("priceLabel", &Self::priceLabel)
      .Field("BackgroundComponent", &Self::BackgroundComponent)
      .Field("ButtonComponent", &Self::ButtonComponent)
      .Field("OutlineComponent", &Self::OutlineComponent)
      .Field("FillComponent", &Self::FillComponent)
      .Field("DefaultBackgroundColour", &Self::DefaultBackgroundColour)
      .Field("DefaultButtonColour", &Self::DefaultButtonColour)
      .Field("DefaultOutlineColour", &Self::DefaultOutlineColour)
      .Field("DefaultFillColour", &Self::DefaultFillColour)
      .Field("DefaultTextColor", &Self::DefaultTextColor)
      .Method("UI_BuyButtonPressed", &Self::UI_BuyButtonPressed);
}

std::string StoreItemUI::ItemString(const char* key) const {
  const Json& data = storeItem->CustomData();
  // A value that is not a string, such as the number 5, reads as empty, just like a missing key.
  // The item has to be set before this is called.
  return data.contains(key) && data[key].is_string() ? data[key].get<std::string>() : "";
}

void StoreItemUI::Tint(const Ref<Graphic>& part, const char* key, Color fallback) const {
  // There are three outcomes: a missing key gives the fallback, a readable colour gives that
  // colour, and a text that cannot be parsed gives white rather than the fallback.
  if (part)
    part->SetColor(storeItem->CustomData().contains(key) ? Color::Parse(ItemString(key)).value_or(Color{1, 1, 1, 1})
                                                         : fallback);
}

void StoreItemUI::ShowLine(const Ref<Image>& icon, const char* iconKey, const Ref<Text>& label,
                           const char* textKey) const {
  // The icon decides about the whole line: without its key the text is not written either. Nothing
  // is hidden here, so a line that an earlier item switched on would stay on if the same card were
  // bound again.
  if (!icon || ItemString(iconKey).empty())
    return;
  // The parent holds the line, so this brings the line into view and not just the picture.
  icon->Owner().Parent()->SetActive(true);
  LoadSpriteInto(icon, ItemString(iconKey)).Detach();
  if (!label)
    return;
  // Words are named by their row, and numbers are written as they are.
  const std::string text = ItemString(textKey);
  // A text that is the key of a row is replaced by that row's translation, while one such as 500,
  // for which there is no row, is shown unchanged.
  const LocID id(text);
  label->SetText(LocManager::FindRow(id) ? LocManager::GetTextViaLocHashID(id) : text);
}

void StoreItemUI::Bind(std::shared_ptr<ICatalogItem> item, bool includesCharacters, bool isGems) {
  using namespace CatalogItemCustomDataKeys;
  // A null item is stored too, so that UI_BuyButtonPressed does nothing on a card without an item.
  storeItem = std::move(item);
  if (!storeItem)
    return;
  // A gem pack is titled by its quantity, so it must contain at least one currency, and the first
  // one counts. Other items are titled by their text row.
  if (titleLabel && isGems)
    titleLabel->SetTextDirectly(std::to_string(storeItem->BundleCurrencies().at(0).Quantity));
  else if (titleLabel)
    titleLabel->Set(ServerService::GetItemLocId(*storeItem));

  Tint(BackgroundComponent, BackgroundColour, DefaultBackgroundColour);
  Tint(ButtonComponent, ButtonColour, DefaultButtonColour);
  Tint(OutlineComponent, OutlineColour, DefaultOutlineColour);
  Tint(FillComponent, FillColour, DefaultFillColour);
  Tint(TextTitleComponent, TextTitleColour, DefaultTextColor);
  Tint(includedGemLabel, IncludedGemsColour, DefaultTextColor);
  Tint(includedCharactersLabel, IncludedCharactersColour, DefaultTextColor);
  Tint(includedEnergyLabel, IncludedEnergyColour, DefaultTextColor);
  Tint(includedItemLabel, ItemsIncludedColor, DefaultTextColor);

  if (discountContainer && discountLabel) {
    // Set both ways, so an item without a discount text hides the badge even if the template shows
    // it.
    discountContainer->Owner().SetActive(!ItemString(DiscountText).empty());
    discountLabel->SetText(ItemString(DiscountText));
  }
  if (itemIcon && !ItemString(Icon).empty())
    LoadSpriteInto(itemIcon, ItemString(Icon)).Detach();
  if (priceLabel && !storeItem->VirtualCurrencyPrices().empty())
    priceLabel->SetText(Service::Get<StoreService>()->GetLocalisedPriceString(*storeItem));

  ShowLine(includedGemIcon, IncludedGemsIcon, includedGemLabel, IncludedGemsText);
  // The caller decides about this line: the store withholds it for gem packs and for the bundle
  // that removes adverts, even if the item's data names an icon.
  if (includesCharacters)
    ShowLine(includedCharactersIcon, IncludedCharactersIcon, includedCharactersLabel, IncludedCharactersText);
  ShowLine(includedEnergyIcon, IncludedEnergyIcon, includedEnergyLabel, IncludedEnergyText);
  ShowLine(includedItemIcon, IncludedItemsIcon, includedItemLabel, ItemsIncludedText);
}

Task<> StoreItemUI::UI_BuyButtonPressed() {
  if (!storeItem)
    co_return;
  co_await Core::AsyncCall::Try(BehindPurchaseOverlay(Service::Get<StoreService>()->PurchaseItem(storeItem)), true,
                                Core::AsyncCall::LoadingScreenType::UnobtrusiveLoadingIcon, true);
  // This has to stay the last step: the rebuild destroys the cloned cards, and this card is one of
  // them when it stands in the store's list.
  PNL_Store::Instance()->UI_ShowBundleItems();
}

} // namespace Kivo4
