/*
 * Works out the player's energy from a list of return times instead of a running counter, so that
 * energy comes back without any timer. Consuming a unit appends a time to the list, and queries
 * compare the entries with the current UTC time. `CleanRechargeTimes` repairs the list before it
 * is counted, so even a query may change it.
 */
#include "backend/models/UserCoreData.h"

#include "engine/base/Errors.h"

using namespace Engine;

namespace Kivo4 {

namespace {

constexpr int SecondsPerUnit = 30;
constexpr int LongestGapSeconds = 120;
constexpr int MendedGapSeconds = 60;

// Stored entries are arbitrary 64-bit numbers, so this range check comes before `TimeOf` turns one
// into a `DateTime`.
bool IsTime(int64_t unixSeconds) {
  return unixSeconds >= DateTime::MinValue().ToUnixSeconds() && unixSeconds <= DateTime::MaxValue().ToUnixSeconds();
}

DateTime TimeOf(int64_t entry) {
  return DateTime::FromUnixSeconds(entry);
}

} // namespace

float UserCoreData::AverageRMSpend() const {
  return TotalItemsPurchased > 0 ? static_cast<float>(TotalRMSpend) / static_cast<float>(TotalItemsPurchased) : 0;
}

void UserCoreData::CleanRechargeTimes() {
  std::erase_if(EnergyRechargeTimes, [](int64_t entry) { return !IsTime(entry); });
  DateTime reference = DateTime::UtcNow();
  for (int64_t& entry : EnergyRechargeTimes) {
    // The gap is measured from the entry before, or from now for the first. At second 1000,
    // entries 1030 and 5000 become 1030 and 1090, as 3970 is over the limit.
    if ((TimeOf(entry) - reference).TotalSeconds() > LongestGapSeconds)
      entry = reference.ToUnixSeconds() + MendedGapSeconds;
    reference = TimeOf(entry);
  }
}

int UserCoreData::CurrentEnergy() {
  CleanRechargeTimes();
  const DateTime now = DateTime::UtcNow();
  const auto returned = std::ranges::count_if(EnergyRechargeTimes, [&](int64_t entry) { return TimeOf(entry) < now; });
  // With a cap of 30 and five entries, two of them past, this is 25 and the energy is 25 + 2, plus
  // any extra.
  const int untouched = std::max(0, RechargeUntilEnergy - static_cast<int>(EnergyRechargeTimes.size()));
  return ExtraEnergy + std::min(untouched + static_cast<int>(returned), RechargeUntilEnergy);
}

TimeSpan UserCoreData::TimeUntilRecharge() {
  if (!Recharging() || EnergyRechargeTimes.empty())
    return TimeSpan::Zero();
  const DateTime now = DateTime::UtcNow();
  // A fallback for when no entry lies ahead; the result is then clamped to zero below.
  DateTime next = TimeOf(EnergyRechargeTimes.back());
  for (const int64_t entry : EnergyRechargeTimes)
    if (TimeOf(entry) > now)
      next = std::min(next, TimeOf(entry));
  return std::max(next - now, TimeSpan::Zero());
}

TimeSpan UserCoreData::TimeUntilFullyRecharged() {
  const int missing = RechargeUntilEnergy - CurrentEnergy();
  if (missing <= 0)
    return TimeSpan::Zero();
  // The first missing unit takes the time left on it and the others a full period each: three
  // missing, with 12 seconds left, make 12 + 2 * 30 = 72 seconds.
  return TimeUntilRecharge() + TimeSpan::FromSeconds(static_cast<double>(missing - 1) * RechargeTime);
}

void UserCoreData::ConsumeEnergy(int amount) {
  if (amount <= 0)
    throw InvalidOperationException("Cannot add a negative number.");
  for (int unit = 0; unit < amount; ++unit) {
    if (CurrentEnergy() == 0)
      throw InvalidOperationException("Attempt to consume lives when user currently has 0 lives");
    if (ExtraEnergy > 0) {
      --ExtraEnergy;
      continue;
    }
    const DateTime now = DateTime::UtcNow();
    int64_t rechargeStart = now.ToUnixSeconds();
    // Units return one after another. Two consumed at second 1000 with an empty list come back at
    // 1030 and 1060.
    if (!EnergyRechargeTimes.empty())
      rechargeStart = std::max(rechargeStart, EnergyRechargeTimes.back());
    EnergyRechargeTimes.push_back(rechargeStart + SecondsPerUnit);
    // Dropping a returned entry costs no energy, since `CurrentEnergy` then counts that unit as
    // untouched.
    std::erase_if(EnergyRechargeTimes, [&](int64_t entry) { return !IsTime(entry) || TimeOf(entry) < now; });
    CleanRechargeTimes();
  }
}

void UserCoreData::AddExtraEnergy(int amount) {
  const DateTime now = DateTime::UtcNow();
  // Going backwards cancels the latest returns first, and an erase moves just entries already
  // visited. With two units recharging, an amount of 5 clears both and adds 3 extra.
  for (auto position = std::ssize(EnergyRechargeTimes) - 1; position >= 0; --position) {
    if (amount < 1)
      return;
    const auto entry = EnergyRechargeTimes.begin() + position;
    if (IsTime(*entry) && TimeOf(*entry) > now) {
      EnergyRechargeTimes.erase(entry);
      --amount;
    }
  }
  ExtraEnergy += amount;
  CleanRechargeTimes();
}

// An empty list means nothing is missing, so this leaves energy at `RechargeUntilEnergy`, not at
// zero.
void UserCoreData::ResetEnergy() {
  ExtraEnergy = 0;
  EnergyRechargeTimes.clear();
}

} // namespace Kivo4
