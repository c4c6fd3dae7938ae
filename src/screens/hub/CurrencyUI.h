#pragma once

#include "backend/models/BackendKeys.h"
#include "engine/scene/Component.h"
#include "events/GameEvents.h"

namespace Engine {
class Text;
}

namespace Kivo4 {

/// The player's balance of one currency. A tap opens the store.
class CurrencyUI : public Engine::Component {
public:
  void Refresh(int amount);
  void UI_ShowStoreButton();

private:
  void OnStart() override;
  template <class Change> void OnBalanceChanged(const Change& change);
  Engine::Task<> ShowBalance();

  Engine::Ref<Engine::Text> ownedAmountLabel;
  ECurrency currency = ECurrency::Coins;

  ENGINE_TYPE(CurrencyUI);
};

} // namespace Kivo4
