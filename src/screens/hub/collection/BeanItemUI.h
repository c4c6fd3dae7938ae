#pragma once

#include "backend/interfaces/ICatalogItem.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace Kivo4 {

/// How a locked bean is got: the values of its "unlock_process".
namespace BeanUnlockProcess {
inline constexpr char Ads[] = "Ads";
inline constexpr char Gems[] = "Gems";
inline constexpr char Events[] = "Event";
inline constexpr char Progress[] = "Progression";
inline constexpr char Store[] = "Store";

/// Throws for a bean without one.
std::string Of(const ICatalogItem& bean);
} // namespace BeanUnlockProcess

/// One bean's tile in the collection.
class BeanItemUI : public Engine::Component {
public:
  /// Ends once the portrait has come.
  Engine::Task<> Bind(std::shared_ptr<ICatalogItem> item, bool isOwned);
  void Select(bool select);
  void RefreshUI();

  const std::shared_ptr<ICatalogItem>& CatalogItem() const { return catalogItem; }
  bool Owned() const { return owned; }
  bool Selected() const { return selected; }
  bool Equipped() const;

  void UI_BeanButtonPressed();

private:
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::GameObject> lockOverlay, gemOverlay, storeOverlay, adOverlay, selectFrame, equippedMarker;

  std::shared_ptr<ICatalogItem> catalogItem;
  bool owned = false;
  bool selected = false;

  ENGINE_TYPE(BeanItemUI);
};

} // namespace Kivo4
