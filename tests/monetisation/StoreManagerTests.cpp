/*
 * Sells simulated products through StoreManager, with the purchasing options deciding whether the
 * store is available and how a purchase ends. OpenShop shuts the store down and sets it up again,
 * which is how the tests make an unconfirmed order come back. Products that reach the player are
 * collected in one list, so a lost or repeated delivery shows up as a wrong sequence. The last two
 * tests cover receipts and the cards of a store front.
 */
#include "engine/content/Assets.h"
#include "engine/scene/Application.h"
#include "monetisation/store/PlatformPurchasingStore.h"
#include "monetisation/store/StoreManager.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Nimbrel::Store;
using Sdk::Purchasing::PurchasingOptions;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char Gems[] = "kivo4_gem_pack_medium";
constexpr char NoAds[] = "kivo4_no_ads_consumable_final";

// Driver is a base class and so is constructed before the fields, whose initialisers already
// supply and load assets. The constructor body runs last and finds the products ready.
class StoreManagerTest : public testing::Test, public Testing::Driver {
protected:
  StoreManagerTest() {
    Options().outcome = PurchasingOptions::Outcome::Buy;
    // Set-up at start is switched off because OpenShop brings its own catalogue, and because one
    // test needs a store that has not been set up.
    manager = Spawn(R"({"StoreManager": {"setupStoreOnInit": false}})")->GetComponent<StoreManager>();
    manager->OnPurchaseSuccessful() += [this](const ProductPtr& product) { delivered.push_back(product); };
  }

  static PurchasingOptions& Options() { return App().Settings().Options<PurchasingOptions>(); }
  // The asset has to be supplied before it is loaded, and is loaded without its extension: the id
  // "unlisted" is supplied as Test_unlisted.json and loaded as Test_unlisted. The store front test
  // uses these same keys.
  static ProductPtr Product(const std::string& id, const char* type) {
    Assets::Supply("Test_" + id + ".json",
                   fmt::format(R"({{"type": "IAPProduct", "generalProductId": "{}", "productType": "{}"}})", id, type));
    return Assets::Load<IAPProduct>("Test_" + id);
  }

  /// Sets the store up afresh, and lets it deliver its open orders.
  bool OpenShop() {
    manager->Shutdown();
    const auto catalogue = std::make_shared<ProductCatalogue>();
    // The null entry checks that set-up copes with a gap in the catalogue. The unlisted product is
    // in the catalogue but not on offer in the simulated store.
    catalogue->SetProducts({gems, nullptr, noAds, unlisted});
    const bool opened = ErrorOf(StoreManager::Instance()->SetupShopAsync(catalogue)).empty();
    // Open orders arrive after the set-up promise has completed, so a few frames must pass before
    // the delivered list is checked.
    RunFrames(3);
    return opened;
  }
  // Runs the game until the promise completes and returns its error text, which is empty on
  // success. A promise that stays pending fails in the wait.
  std::string ErrorOf(const StorePromise& promise) {
    WaitUntil([&] { return promise.Completed(); }, "the store's answer");
    return promise.Error();
  }
  std::string Buy(const ProductPtr& product) { return ErrorOf(manager->BuyProductAsync(product)); }

  const ProductPtr gems = Product(Gems, "Consumable");
  const ProductPtr noAds = Product(NoAds, "NonConsumable");
  const ProductPtr unlisted = Product("unlisted", "Consumable");
  Ref<StoreManager> manager;
  ProductList delivered;
};

TEST_F(StoreManagerTest, SellsOneThingAtATimeAndALastingOneOnlyOnce) {
  AllowErrors("can't");
  EXPECT_THAT(Buy(gems), HasSubstr("store hasn't been initialised"));
  ASSERT_TRUE(OpenShop());
  EXPECT_EQ(gems->GetOverridableMetaData().priceString, "$4.99");

  // The first purchase is left running on purpose, so that the second one meets a busy store.
  const StorePromise first = manager->BuyProductAsync(gems);
  EXPECT_THAT(Buy(noAds), HasSubstr("already processing another action"));
  EXPECT_EQ(ErrorOf(first), "");
  // A consumable may be bought again straight away, whereas the second purchase of the lasting
  // product below is refused.
  EXPECT_EQ(Buy(gems), "");
  EXPECT_EQ(Buy(noAds), "");
  EXPECT_THAT(Buy(noAds), HasSubstr("already been purchased"));
  EXPECT_THAT(Buy(unlisted), HasSubstr("No available item in store"));
  EXPECT_THAT(ErrorOf(manager->RestorePurchasesAsync()), HasSubstr("Unable to restore"));
  EXPECT_EQ(TakeErrors("No available item") + TakeErrors("Unable to restore"), 2);
  EXPECT_FALSE(manager->IsProcessingAction());

  OpenShop();
  EXPECT_THAT(delivered, ElementsAre(gems, gems, noAds)) << "A confirmed order must not come again.";
}

TEST_F(StoreManagerTest, AFailedSetUpDropsTheStoreInsideItsOwnCallbackAndMayBeRepeated) {
  // With the store unavailable set-up has to fail and return the state to NotInitialized. The same
  // manager must then succeed once the option is switched back.
  Options().available = false;
  EXPECT_FALSE(OpenShop());
  EXPECT_EQ(TakeErrors("initialise"), 2);
  EXPECT_EQ(manager->StoreState(), InitialisationState::NotInitialized);
  Options().available = true;
  EXPECT_TRUE(OpenShop());
}

TEST_F(StoreManagerTest, ARefusalClosesTheOrderButAMissingVerdictLeavesItOpen) {
  AllowErrors("was not accepted");
  // The handler captures this variable by reference, so each assignment below changes the answer
  // for later orders. Completed with false is a refusal, and a failed promise means that no
  // verdict was reached.
  StorePromise verdict = StorePromise::CreateAlreadyCompleted(false);
  int laterHandlers = 0;
  manager->OnPurchaseAccepted += [&](const PurchaseAcceptedEventArgs&) { return verdict; };
  manager->OnPurchaseAcceptedComplete += [&](const PurchaseAcceptedEventArgs&) { ++laterHandlers; };
  OpenShop();
  EXPECT_NE(Buy(noAds), "");
  verdict = StorePromise::CreateAlreadyFailed("offline");
  EXPECT_THAT(Buy(gems), HasSubstr("offline"));
  EXPECT_THAT(delivered, IsEmpty());

  // The gems order was left open by the failed verdict and is now accepted. The first reopening
  // delivers and confirms it, and the second must find nothing, so gems appear once and the
  // refused product not at all.
  verdict = StorePromise::CreateAlreadyCompleted(true);
  OpenShop();
  OpenShop();
  EXPECT_THAT(delivered, ElementsAre(gems));
  EXPECT_EQ(laterHandlers, 1);
}

TEST_F(StoreManagerTest, AnOldOrderOfAnotherProductLeavesTheRunningPurchasePending) {
  StorePromise verdict = StorePromise::CreateAlreadyFailed("offline");
  manager->OnPurchaseAccepted += [&](const PurchaseAcceptedEventArgs&) { return verdict; };
  OpenShop();
  Buy(gems);
  // A fresh promise without an answer keeps the old gems order waiting while another purchase
  // starts. The handler returns a copy, so completing this variable later works because copies
  // share their state.
  verdict = {};
  OpenShop();

  Options().outcome = PurchasingOptions::Outcome::AskPlayer;
  const StorePromise running = manager->BuyProductAsync(noAds);
  verdict.Complete(true);
  // The verdict just given belongs to the gems order. The purchase of the other product still
  // waits for the player and must not be completed by it.
  EXPECT_FALSE(running.Completed());
  Tap("SimulatedPurchase/Decline");
  EXPECT_THAT(ErrorOf(running), HasSubstr("UserCancelled"));
  EXPECT_THAT(delivered, ElementsAre(gems));
  EXPECT_EQ(TakeErrors("failed to purchase"), 2);
}

TEST_F(StoreManagerTest, AReceiptGivesItsOrderAndPriceOrTheErrorRecord) {
  const PlatformPurchasingStore store;
  Sdk::Purchasing::ReceiptPayload payload{R"({"orderId": "A1", "productId": "x", "purchaseTime": 1000})", "s", {"{}"}};
  // The expected amount is made of the price's digits without the decimal point: 4.99 gives 499,
  // 0.5 gives 5 and 10 gives 10.
  for (const auto& [price, digits] : {std::pair{4.99f, 499}, {0.5f, 5}, {10.f, 10}}) {
    gems->SetOverrideMetaData({.price = price}, true);
    const StoreReceipt receipt = store.CreateStoreReceipt({.receipt = payload.ToReceipt()}, *gems);
    EXPECT_EQ(receipt.priceAmountMicros, digits);
    EXPECT_EQ(receipt.orderId, "A1");
    // The purchase time of 1000 counts milliseconds, hence one second after the start of 1970.
    EXPECT_EQ(receipt.orderDate, DateTime(1970, 1, 1, 0, 0, 1));
  }
  // A receipt without product details, an empty object and text that is not JSON must each yield
  // the error record instead of throwing.
  payload.skuDetails.clear();
  for (const std::string& broken : {payload.ToReceipt(), std::string("{}"), std::string("no JSON")})
    EXPECT_EQ(store.CreateStoreReceipt({.receipt = broken}, *gems).orderId, "ERROR") << broken;
}

TEST_F(StoreManagerTest, AStoreFrontSellsFromItsCardsAndAToggleFollows) {
  SpawnOnCanvas(R"({"name": "Front", "rect": {},
    "BasicVirtualStoreFront": {"storeProducts": [{"key": "Test_kivo4_no_ads_consumable_final", "value": "Card"},
                                                 {"key": "Test_unlisted", "value": "Unlisted"}]},
    "ToggleForProductPurchase": {"products": ["Test_kivo4_no_ads_consumable_final"], "targets": ["Thanks"]},
    "children": [
      {"name": "Thanks"}, {"name": "Unlisted", "StoreFrontItem": {}},
      {"name": "Card", "StoreFrontItem": {"costDisplay": "Cost"}, "Button": {"onClick": {"method": "BuyItem"}},
       "children": [{"name": "Cost", "Text": {}}]}]})");
  // The shop opens after the cards have been spawned, so they have to pick up prices and
  // availability when the store becomes ready.
  OpenShop();
  // Nothing has been bought yet, which hides the toggle's target, and the store does not offer the
  // unlisted product, which hides its card.
  EXPECT_FALSE(TryFind("Thanks") || TryFind("Unlisted"));
  EXPECT_EQ(TextOf("Card"), "$2.99");
  Tap("Card");
  WaitFor("Thanks");
  EXPECT_FALSE(TryFind("Card"));
}

} // namespace
