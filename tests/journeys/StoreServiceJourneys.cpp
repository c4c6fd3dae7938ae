/*
 * Buys things in the store through the running client and compares what the client believes with
 * what the host holds. The fixture brings a fresh account with 20 gems to the title, and the buy
 * helpers block until the store's task has finished. To test failures, a test sets the host's one
 * intercept, which replaces the answer to a single named call; setting another drops the one
 * before. Events are tallied in one shared counter.
 */
#include "backend/ServerService.h"
#include "engine/scene/Application.h"
#include "engine/storage/Files.h"
#include "events/EventManager.h"
#include "events/StoreEvents.h"
#include "framework/services/Service.h"
#include "monetisation/store/IAPProduct.h"
#include "monetisation/store/StoreManager.h"
#include "monetisation/store/StoreService.h"
#include "sdk/purchasing/StoreController.h"
#include "support/Game.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Kivo4;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;
using Sdk::Purchasing::PurchasingOptions;
using testing::HasSubstr;

constexpr char GemPack[] = "kivo4_gem_pack_medium";
constexpr char Life[] = "kivo4_minigameLife_0";

class StoreServiceJourney : public testing::Test, public Testing::Game {
protected:
  StoreServiceJourney() {
    // The outcome and the account are settled before StartAtTitle, because the tests rely on the
    // 20 gems from their first purchase on.
    App().Settings().Options<PurchasingOptions>().outcome = PurchasingOptions::Outcome::Buy;
    host->PrepareNextAccount({.gems = 20});
    StartAtTitle();
  }

  static StoreService& Store() { return *Service::Get<StoreService>(); }
  static User& Player() { return *ServerService::User(); }
  bool BuyGems() { return Await(Store().PurchaseItem(ServerService::GetCatalogItem(GemPack))); }
  bool BuyLife() {
    return Await(Store().PurchaseItemWithHardCurrency(Life, EPurchasableItemWithHardCurrency::MinigameLife, 1));
  }

  // Whatever the record type, the same counter goes up, so a test that listened for two types
  // could not tell them apart.
  template <class Record> void Count() {
    EventManager::Listen<Record>(Action([this] { ++heard; }));
  }
  /// The host runs the call, but the client hears what `edit` makes of its answer.
  void Garble(std::string name, std::function<void(HttpResponse&)> edit) {
    // The name and the edit are captured by copy because the intercept outlives this call. For
    // other names the optional stays empty and the host answers as usual.
    host->intercept = [=, this](const std::string& called, const HttpRequest& request) {
      std::optional<HttpResponse> answer;
      if (called == name)
        edit(answer.emplace(host->Host().Handle(request)));
      return answer;
    };
  }
  // Only the function's result is swapped for an error; the envelope around it stays readable. The
  // client therefore sees a clear refusal, not the unreadable answer of LoseAnswersTo.
  void Refuse(std::string function) {
    Garble(std::move(function), [](HttpResponse& answer) {
      Json body = ParseJson(answer.body);
      body["data"]["FunctionResult"] = {{"BlunkError", 1}};
      answer.body = JsonText(body);
    });
  }
  void LoseAnswersTo(std::string name) {
    Garble(std::move(name), [](HttpResponse& answer) { answer.body = "lost on the way"; });
  }

  int heard = 0;
};

TEST_F(StoreServiceJourney, APurchaseAfterAReFetchIsAnnouncedOnceAndReportedAtItsPrice) {
  // Fetching again comes before the purchase so that a listener registered twice by it would show
  // as a count of 2.
  Await(Service::Get<ServerService>()->ReFetchAllUserData());
  Count<Events::ShowStorePurchasesScreen>();
  EXPECT_TRUE(BuyGems());
  EXPECT_EQ(heard, 1);
  EXPECT_GT(host->Gems(), 20);
  EXPECT_EQ(Player().Currency().Gems(), host->Gems()) << "The answer must wait for the inventory.";
  const std::string reports = Files::Read(DataFolder() / "analytics/engine.jsonl");
  // The comma belongs to the match: it ends the number, so 4.9901 would not pass.
  EXPECT_THAT(reports, HasSubstr(R"("amount":4.99,)"));
  EXPECT_THAT(reports, HasSubstr("hcEvent"));
  EXPECT_THAT(reports, testing::Not(HasSubstr("scEvent")));
  EXPECT_THROW(Store().GetPrice(Life), InvalidOperationException);

  // A failure may arrive without a product. It must not crash and must not announce a purchase.
  Nimbrel::Store::StoreManager::Instance()->OnPurchaseFailed()(nullptr, "no product");
  EXPECT_EQ(heard, 1);

  EXPECT_TRUE(Await(Store().PurchaseItem(ServerService::GetCatalogItem("kivo4_bundle_coin_pack_1_final"))));
  EXPECT_THAT(Files::Read(DataFolder() / "analytics/engine.jsonl"), HasSubstr("scEvent"))
      << "A coin pack has no gems and still reports its coins.";
}

TEST_F(StoreServiceJourney, AGrantWhoseAnswerGotLostIsNotPaidForOrGrantedTwice) {
  // The host has granted the gems by the time the answer is spoiled, so its balance rises although
  // the client's purchase throws.
  LoseAnswersTo("ValidateGooglePlayPurchase");
  AllowErrors("No answer to");
  EXPECT_THROW(BuyGems(), InvalidOperationException);
  const int granted = host->Gems();
  EXPECT_GT(granted, 20);

  host->intercept = nullptr;
  // Buying again settles the grant already made: the balance equals the first one, not 20 plus two
  // packs.
  EXPECT_TRUE(BuyGems());
  EXPECT_EQ(Player().Currency().Gems(), granted);
}

TEST_F(StoreServiceJourney, AReceiptThatCannotBeReadIsRefusedAndGrantsNothing) {
  const auto product = std::make_shared<Nimbrel::Store::IAPProduct>();
  // The product id is a real one, which leaves the receipt as the only ground for refusal.
  product->SetGeneralProductId(GemPack);
  const Nimbrel::Store::PurchaseAcceptedEventArgs purchase{product, {.rawReceipt = "not a receipt"}};
  EXPECT_FALSE(Await(Nimbrel::Store::StoreManager::Instance()->OnPurchaseAccepted.Ask(purchase).Task()));
  EXPECT_EQ(host->Gems(), 20);
}

TEST_F(StoreServiceJourney, GemsBuyWhatTheHostAcceptsEvenIfTheRefreshFails) {
  Count<Events::PlayFabItemHardCurrencyPurchasedEvent>();
  Refuse("PurchaseCatalogueItem");
  EXPECT_FALSE(BuyLife());
  EXPECT_EQ(heard, 0);

  // This replaces the refusal above, so the purchase now goes through and only the inventory
  // refresh after it fails.
  LoseAnswersTo("GetUserInventory");
  EXPECT_TRUE(BuyLife());
  EXPECT_EQ(heard, 1);
  EXPECT_GT(TakeErrors(""), 0);
}

TEST_F(StoreServiceJourney, ARefusedGiftOrBeanAdvertKeepsItsCountAndShowsNothing) {
  Count<Events::ShowRewardGainedScreenEvent>();
  EXPECT_EQ(Await(Store().TryClaimStoreDailyGift()), 1);
  EXPECT_EQ(Await(Store().WatchAdForBeanReward("Grimbo")), 1);

  Refuse("ClaimStoreDailyGift");
  EXPECT_EQ(Await(Store().TryClaimStoreDailyGift()), 0);
  Refuse("WatchedAdForBeanReward");
  EXPECT_EQ(Await(Store().WatchAdForBeanReward("Grimbo")), 0);
  EXPECT_EQ(Player().SecondaryData()->NumFreeGiftsCollectedToday, 1);
  EXPECT_EQ(Player().SecondaryData()->GrimboAdsWatched, 1);
  // Two claims were accepted but one event is expected in total, so the refusals added none.
  EXPECT_EQ(heard, 1);
}

TEST_F(StoreServiceJourney, GiftedEnergyStopsAtTheCapAndNeverTakesBoughtEnergyAway) {
  const auto energy = [] { return Player().CoreData()->CurrentEnergy(); };
  const int cap = energy();
  Player().CoreData()->ConsumeEnergy(2);
  // Two below the cap plus five would be three above it; the gift is cut to the cap.
  Await(Store().GiftEnergyFromAd(5));
  EXPECT_EQ(energy(), cap);

  // 21 gems are more than the 20 held, so nothing is bought. The next call costs 15, leaves 5 gems
  // and lifts energy to ten above the cap, where the last gift neither adds nor trims.
  Await(Store().PurchaseEnergy(21, 10));
  Await(Store().PurchaseEnergy(15, 10));
  Await(Store().GiftEnergyFromAd(5));
  EXPECT_EQ(energy(), cap + 10);
  EXPECT_EQ(Player().Currency().Gems(), 5);
}

} // namespace
