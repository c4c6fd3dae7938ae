#pragma once

#include "backend/interfaces/ICatalogItem.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "ui/labels/UILocLabelBase.h"

namespace Kivo4 {

/// The card of a gem pack or a bundle, dressed by the item's custom data. Every part but the tinted ones is optional.
class StoreItemUI : public Engine::Component {
public:
  /// Pictures arrive later. Without an item the card stays as it is.
  void Bind(std::shared_ptr<ICatalogItem> item, bool includesCharacters, bool isGems);
  virtual Engine::Task<> UI_BuyButtonPressed();

protected:
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> titleLabel;
  Engine::Ref<Engine::Image> itemIcon, includedGemIcon, includedCharactersIcon, includedEnergyIcon, includedItemIcon,
      discountContainer;
  Engine::Ref<Engine::Text> TextTitleComponent, includedGemLabel, includedCharactersLabel, includedEnergyLabel,
      includedItemLabel, discountLabel, priceLabel;
  Engine::Ref<Engine::Image> BackgroundComponent, ButtonComponent, OutlineComponent, FillComponent;
  Engine::Color DefaultBackgroundColour, DefaultButtonColour, DefaultOutlineColour, DefaultFillColour, DefaultTextColor;

private:
  /// Empty where the item has none.
  std::string ItemString(const char* key) const;
  void Tint(const Engine::Ref<Engine::Graphic>& part, const char* key, Engine::Color fallback) const;
  void ShowLine(const Engine::Ref<Engine::Image>& icon, const char* iconKey, const Engine::Ref<Engine::Text>& label,
                const char* textKey) const;

  std::shared_ptr<ICatalogItem> storeItem;

  ENGINE_TYPE(StoreItemUI);
};

} // namespace Kivo4
