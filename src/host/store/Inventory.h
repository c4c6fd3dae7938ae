#pragma once

#include "host/store/Player.h"

namespace Kivo4::Host {

inline constexpr const char* Coins = CurrencyKeys::CurrencyKey_Coins;
inline constexpr const char* Gems = CurrencyKeys::CurrencyKey_Gems;

/// A player's balances and items. An unknown currency, a negative amount and a balance that would overflow are
/// `CallError`s.
class Inventory {
public:
  explicit Inventory(Player owner) : owner(std::move(owner)), database(this->owner.context.database) {}

  int Balance(const std::string& currency) const;
  PlayFab::Map<int> Balances() const;
  void Add(const std::string& currency, int64_t amount);
  /// False, and nothing taken, when the balance is short.
  [[nodiscard]] bool Take(const std::string& currency, int64_t amount);

  bool Owns(const std::string& itemId) const;
  /// In the order they were granted.
  std::vector<PlayFab::ItemInstance> Items() const;
  std::optional<PlayFab::ItemInstance> FindInstance(const std::string& instanceId) const;

  /// A bundle is unpacked. Of the consumables only those that stack are kept; the rest are used on the spot. Whatever
  /// else, beans among it, is held once at most.
  void Grant(const Product& product, int count = 1);
  void Grant(const std::string& itemId);
  /// Removes the item along with its last use. Returns the uses left.
  int Remove(const PlayFab::ItemInstance& item, int uses);

  void Pay(const Reward& reward);
  void Pay(const std::vector<Reward>& rewards);

private:
  void Store(const std::string& currency, int64_t balance);

  Player owner;
  Database& database;
};

} // namespace Kivo4::Host
