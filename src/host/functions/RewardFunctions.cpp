/*
 * Answers the client's requests for coins from adverts, for event prizes and for the daily gift.
 * Each handler leaves the decision to one rule, either PayForAdvert here or a function of Accounts
 * or Events, and then attaches the changed records to its answer for the client to take. Payment
 * comes before the advert is stamped, so a refused request leaves the time of the last advert as
 * it was.
 */
#include "backend/models/functions/MinigameFunctions.h"
#include "backend/models/functions/StoreFunctions.h"
#include "host/functions/FunctionTable.h"
#include "host/rules/Accounts.h"
#include "host/rules/Events.h"
#include "host/store/Inventory.h"

namespace Kivo4::Host {

namespace {

/// That an advert was watched is taken on trust, up to a limit.
void PayForAdvert(const Player& player, bool inCoins, int amount) {
  const int most = player.context.title.economy.mostAdvertCoins;
  // Both ends count as valid: with a limit of 50, amounts 1 and 50 are paid, while 0 and 51 are
  // refused.
  if (!inCoins || amount < 1 || amount > most)
    throw HardRefusal(fmt::format("An advert pays 1 to {} coins", most));
  Inventory(player).Add(Coins, amount);
}

/// For an event, the reward and the place named in the request do not count: the host knows both.
Answer Claim(const Player& player, const ClaimReward::Request& request) {
  if (request.IsLTE) {
    const bool granted = request.IsTopThreeCheck ? ClaimEventTopThreePrize(player) : ClaimEventGoalPrize(player);
    return Answer(ClaimReward::Response{.RewardGranted = granted}).With(player.Load<UserCoreData>());
  }
  // A list that is empty or has several rewards becomes a default Reward, which then goes through
  // the same check as a real one.
  const Reward reward = request.Reward.size() == 1 ? request.Reward.front() : Reward();
  PayForAdvert(player, reward.RewardType == EReward::Coins, reward.Amount);
  return Answer(ClaimReward::Response{.RewardGranted = true})
      .With(player.Load<UserCoreData>())
      .With(StampRewardedAdvert(player));
}

Answer GrantAdvertCoins(const Player& player, const GrantCurrency::Request& request) {
  PayForAdvert(player, request.CurrencyName == Coins, request.Amount);
  // Read after the payment, so the balance includes the new coins.
  return Answer(GrantCurrency::Response{.NewCurrencyAmount = Inventory(player).Balance(Coins)})
      .With(StampRewardedAdvert(player));
}

/// The gift is the reward of an advert.
Answer ClaimGift(const Player& player, const ClaimStoreDailyGift::Request&) {
  const bool isPaid = ClaimDailyGift(player);
  // Loaded only after the claim, because ClaimDailyGift saves the new count in the record.
  const int collected = player.Load<UserSecondaryData>().NumFreeGiftsCollectedToday;
  // An unpaid gift is a normal answer with the current count, and leaves the advert unstamped.
  if (!isPaid)
    return ClaimStoreDailyGift::Response{{.BlunkError = EBlunkError::Unknown}, collected, false};
  return Answer(ClaimStoreDailyGift::Response{.NumClaimed = collected, .Claimed = true})
      .With(StampRewardedAdvert(player));
}

Answer ExpireGift(const Player& player, const ExpireStoreDailyGift::Request&) {
  return Answer().With(RenewDailyGift(player));
}

const FunctionTable functions{Serve<ClaimReward>(Claim), Serve<GrantCurrency>(GrantAdvertCoins),
                              Serve<ClaimStoreDailyGift>(ClaimGift), Serve<ExpireStoreDailyGift>(ExpireGift)};

} // namespace

} // namespace Kivo4::Host
