/*
 * Keeps a balance per address that `Spend` may take below zero and that time refills. Nothing runs
 * in the background: `Fill` brings a balance up to date whenever it is asked for.
 */
#include "host/server/AddressRate.h"

#include <algorithm>

namespace Kivo4::Host {

AddressRate::Clock::duration AddressRate::Wait(const std::string& address) {
  if (perSecond <= 0)
    return {};
  const Allowance& allowance = Fill(address);
  if (allowance.left >= 0)
    return {};
  // Owing 500 at 100 per second means 5 s. Rounding up keeps a caller from returning while a
  // fraction is still owed.
  return std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(-allowance.left / perSecond));
}

void AddressRate::Spend(const std::string& address, double amount) {
  if (perSecond > 0)
    Fill(address).left -= amount;
}

AddressRate::Allowance& AddressRate::Fill(const std::string& address) {
  const Clock::time_point now = Clock::now();
  // An address that would be whole again is as good as one never seen.
  if (allowances.size() > remembered)
    std::erase_if(allowances, [&](const auto& entry) { return LeftAt(entry.second, now) >= whole; });
  Allowance& allowance = allowances.try_emplace(address, Allowance{whole, now}).first->second;
  // Balance and time must change together, or the same seconds would be credited twice.
  allowance = {LeftAt(allowance, now), now};
  return allowance;
}

double AddressRate::LeftAt(const Allowance& allowance, Clock::time_point now) const {
  return std::min(whole, allowance.left + std::chrono::duration<double>(now - allowance.filled).count() * perSecond);
}

} // namespace Kivo4::Host
