#pragma once

#include "backend/models/BackendKeys.h"

/// The back end's currency codes.
namespace Kivo4::VirtualCurrencies {

inline constexpr const char* Coins = CurrencyKeys::CurrencyKey_Coins;
inline constexpr const char* Gems = CurrencyKeys::CurrencyKey_Gems;
inline constexpr const char* RealMoney = "RM";

/// Whatever is neither gems nor money counts as coins.
constexpr const char* GetCurrencyCode(ECurrency currency) {
  return currency == ECurrency::RealMoney ? RealMoney : CurrencyKeys::GetCurrencyKey(currency);
}

} // namespace Kivo4::VirtualCurrencies
