#pragma once

#include <chrono>
#include <string>
#include <unordered_map>

namespace Kivo4::Host {

/// How fast each address may spend something, bytes or connections: an allowance that refills at a steady rate up to
/// a whole one, and that an address may overspend once, to wait until it owes nothing again. What an address owes
/// outlives its connections.
class AddressRate {
public:
  using Clock = std::chrono::steady_clock;

  /// A rate of 0 sets no limit. `remembered` addresses at most are kept with a full allowance.
  AddressRate(double whole, double perSecond, size_t remembered)
      : whole(whole), perSecond(perSecond), remembered(remembered) {}

  /// How long `address` must wait before it may spend again.
  Clock::duration Wait(const std::string& address);
  void Spend(const std::string& address, double amount);

private:
  struct Allowance {
    double left = 0;
    Clock::time_point filled;
  };

  Allowance& Fill(const std::string& address);
  double LeftAt(const Allowance& allowance, Clock::time_point now) const;

  const double whole;
  const double perSecond;
  const size_t remembered;
  std::unordered_map<std::string, Allowance> allowances;
};

} // namespace Kivo4::Host
