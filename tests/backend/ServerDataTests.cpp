/*
 * Checks the game's own view of its data once the back end has answered: the catalogue, the choice
 * of event, the user model with its balances and items, and the encrypted form of anonymous
 * requests. Tests that need a player start a game against the test host, often after preparing the
 * account or editing an answer. The others set the settings directly or call plain functions.
 * Changes are checked in the model, in the events it raises and, for saves, in what the host has
 * stored.
 */
#include "backend/AnonymousRequestUtility.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/base/Crypto.h"
#include "engine/base/Gzip.h"
#include "engine/tasks/Wait.h"
#include "events/EventManager.h"
#include "events/GameEvents.h"
#include "framework/services/Service.h"
#include "support/OnlineGame.h"

#include <gmock/gmock.h>

namespace Kivo4::ServerDataTests {

using namespace Engine;
using namespace Testing;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;
using testing::ElementsAre;

TEST(ServerData, FindsCatalogueItemsAndTheirVariants) {
  OnlineGame game;
  // The catalogue is fetched during the start, so it has to be replaced beforehand.
  game.EditAnswers("GetCatalogItems", [](Json& data) {
    data["Catalog"] = ParseJson(R"([{"ItemId": "hat_B", "CustomData": "{\"loc_id\": \"Continue\"}"},
                                    {"ItemId": "hat_A"}, {"ItemId": "cap_12", "CustomData": "{\"loc_id\": 12}"},
                                    {"ItemId": "flag", "CustomData": "{\"loc_id\": true}"}])");
  });
  game.Start();
  // Without the flag the id must match exactly, and no item is called plain "hat".
  EXPECT_EQ(ServerService::GetCatalogItem("hat"), nullptr);
  // A suffix alone does not make a variant: "cap_12" is not offered for "cap".
  EXPECT_EQ(ServerService::GetCatalogItem("cap", true), nullptr);
  // With the flag set, "hat" and "hat_B" both lead to hat_B, but "hat_A" leads nowhere, although
  // the plain look-up further down finds it.
  EXPECT_EQ(ServerService::GetCatalogItem("hat_A", true), nullptr);
  // Surrounding spaces are ignored.
  const auto hat = ServerService::GetCatalogItem(" hat ", true);
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(ServerService::GetCatalogItem("hat_B", true), hat);
  EXPECT_EQ(ServerService::GetItemLocId(*hat), "Continue"_loc);
  // A name written without quotes is still read as its text.
  EXPECT_EQ(ServerService::GetItemLocId(*ServerService::GetCatalogItem("cap_12")), "12"_loc);
  EXPECT_EQ(ServerService::GetItemLocId(*ServerService::GetCatalogItem("flag")), "true"_loc);

  // Both calls give an empty id for an item without one, but the flag keeps the first quiet, so a
  // single error is logged.
  EXPECT_TRUE(ServerService::GetItemLocId(*ServerService::GetCatalogItem("hat_A"), true).IsEmpty());
  EXPECT_TRUE(ServerService::GetItemLocId(*ServerService::GetCatalogItem("hat_A")).IsEmpty());
  EXPECT_EQ(game.TakeErrors("has no assigned loc id"), 1);
}

TEST(ServerData, ChoosesTheActiveEvent) {
  Driver driver;
  // Each event lasts two days from its start, given in days from now.
  const std::pair<std::vector<int>, int> cases[] = {{{-9, -1, 5}, 1}, {{5, 2}, 1},   {{-9, 5}, 1},    {{5, -9}, 1},
                                                    {{-5, -9}, 0},    {{-1, -1}, 0}, {{-1, -9, 5}, 0}};
  // The expected number is an index into the list. For {-9, -1, 5} the spans are -9 to -7, -1 to 1
  // and 5 to 7, so the second is running and wins. With none running, {5, 2} gives the one that
  // starts soonest and {-5, -9} the one that ended last. The order of the list can matter too:
  // {-9, 5} and {5, -9} both give the second entry.
  for (const auto& [starts, expected] : cases) {
    const auto settings = std::make_shared<Kivo4ServerSettings>();
    for (const int day : starts) {
      const auto event = std::make_shared<LimitedTimeEventSettings>();
      event->StartDateTimeUTC = Calendar::DateTime::From(DateTime::UtcNow().AddDays(day));
      event->EndDateTimeUTC = Calendar::DateTime::From(DateTime::UtcNow().AddDays(day + 2));
      settings->Shared.LimitedTimeEventArray.push_back(event);
    }
    Kivo4ServerSettings::UpdateSettings(settings);
    // Compares the event objects themselves, which is how {-1, -1} can show that the first of two
    // equal events is taken.
    EXPECT_EQ(ServerService::ActiveLTE(), At(settings->Shared.LimitedTimeEventArray, expected))
        << testing::PrintToString(starts);
  }
}

TEST(ServerData, AReFetchWaitsForEveryHandlerBeforeItFailsOrAnnounces) {
  OnlineGame game;
  game.Start();
  int updates = 0;
  EventManager::Listen<Events::UserDataUpdatedEvent>(Action([&] { ++updates; }));
  // Kept in a variable because the same delegate is needed again to remove the handler.
  const ServerService::ReFetchDelegate failing = [] { return FailedTask(TimeoutException("late")); };
  ServerService::AddOnReFetch(failing);
  ServerService::AddOnReFetch([] { return AsTask(Delay(1)); });

  const Task<> reFetch = Service::Get<ServerService>()->ReFetchAllUserData();
  // One handler has failed already, but the other needs a second more, so the whole must still be
  // pending.
  EXPECT_FALSE(reFetch.IsDone());
  EXPECT_THROW(game.Await(reFetch), TimeoutException);
  // A re-fetch that failed must not announce new data to the listeners.
  EXPECT_EQ(updates, 0);
  ServerService::RemoveOnReFetch(failing);
  // The slow handler is still registered; with the failing one gone, the re-fetch completes and
  // announces itself once.
  game.Await(Service::Get<ServerService>()->ReFetchAllUserData());
  EXPECT_EQ(updates, 1);
}

TEST(UserModel, AnnouncesWhatChangedInTheBalances) {
  OnlineGame game;
  std::vector<std::string> heard;
  // Listening begins before the start, so the exact list below also shows that loading the first
  // balances announces nothing.
  EventManager::Listen<Events::CurrencyReceivedEvent>([&](const Events::CurrencyReceivedEvent& event) {
    heard.push_back(fmt::format("{} +{} = {}", event.CurrencyCode, event.Amount, event.NewTotalAmount));
  });
  EventManager::Listen<Events::CurrencySpentEvent>([&](const Events::CurrencySpentEvent& event) {
    heard.push_back(fmt::format("{} -{} = {}", event.CurrencyCode, event.Amount, event.NewTotalAmount));
  });
  game.host->PrepareNextAccount({.coins = 10, .gems = 5});
  game.Start();

  const auto user = ServerService::User();
  // The new inventory leaves GM out, which counts as a balance of 0. Against 10 coins and 5 gems
  // that makes a gain of 4 and a spend of 5.
  user->UpdateInventory(ServerService::Server()->Inventory().ParseInventory(
      ParseJson(R"({"Inventory": [], "VirtualCurrency": {"CN": 14}})")));
  EXPECT_THAT(heard, ElementsAre("CN +4 = 14", "GM -5 = 0"));
  // A price equal to the balance can be paid, and a price of 0 can be paid even in a currency the
  // inventory does not list.
  EXPECT_TRUE(user->Currency().CanAfford(14, "CN"));
  EXPECT_FALSE(user->Currency().CanAfford(15, "CN"));
  EXPECT_TRUE(user->Currency().CanAfford(0, "GM"));
}

TEST(UserModel, AResultReplacesOnlyTheRecordsItHolds) {
  OnlineGame game;
  game.Start();
  const auto user = ServerService::User();
  const auto world = user->WorldPlayerData();
  // Set locally and never saved, to show whether the result is merged into the record or replaces
  // it.
  user->CoreData()->CurrentXP = 9;
  // The score arrives as text and is read as a number. The XP falls back to 0 because the record
  // is replaced whole, while records the result does not name stay.
  user->UpdateAllData(ParseJson(R"({"UserCoreData": {"CurrentScore": "12"}})"));
  EXPECT_EQ(user->CoreData()->CurrentScore, 12);
  EXPECT_EQ(user->CoreData()->CurrentXP, 0);
  // A null record is refused, and the model keeps the very object it had.
  EXPECT_THROW(user->UpdateAllData(ParseJson(R"({"WorldPlayerData": null})")), InvalidOperationException);
  EXPECT_EQ(user->WorldPlayerData(), world);
}

TEST(UserModel, EquipsAtOnceAndRevokesThroughTheBackEnd) {
  OnlineGame game;
  game.host->PrepareNextAccount({.items = {"Grimbo"}});
  game.Start();
  const auto user = ServerService::User();
  // The model changes at once and the task is already done; the save travels in the background,
  // which is why the host's copy is waited for.
  EXPECT_TRUE(user->SetEquippedBean("Swazzle").IsDone());
  EXPECT_EQ(user->CoreData()->EquippedBean, "Swazzle");
  game.WaitUntil([&] { return game.host->Stored<UserCoreData>().EquippedBean == "Swazzle"; });

  const auto grimbo = *std::ranges::find(user->Inventory()->Items(), "Grimbo", &IInventoryItem::ItemId);
  // Revoking none of an item is allowed and changes nothing.
  game.Await(user->RevokeItem(grimbo, 0));
  game.Await(user->RevokeItemsAsync({{0, grimbo}}));
  // Naming an item twice is refused as a whole, so the item is still owned afterwards.
  EXPECT_THROW(game.Await(user->RevokeItemsAsync({{1, grimbo}, {1, grimbo}})), ArgumentException);
  EXPECT_TRUE(user->OwnsItem("Grimbo"));
  game.Await(user->RevokeItemsAsync({{1, grimbo}}));
  EXPECT_FALSE(user->OwnsItem("Grimbo"));
}

TEST(AnonymousRequests, RoundTripInTheAgreedForm) {
  using namespace AnonymousRequestUtility;
  const std::string text(300, 'x');
  const std::string encrypted = Encrypt(text, "one", "two");
  // Spells out the format: SHA-256 of the first key text as the key, MD5 of the second as the
  // initial vector, then gzip, then the text behind its length. The length is written in groups of
  // seven bits, lowest first: 300 is 2 * 128 + 44, and 44 with the continuation bit is 0xAC,
  // followed by 0x02.
  EXPECT_EQ(Gunzip(AesDecrypt(*FromBase64(encrypted), Sha256("one"), Md5("two"), AesPadding::None)), "\xAC\x02" + text);
  EXPECT_EQ(Decrypt(encrypted, "one", "two"), text);
  EXPECT_EQ(Decrypt(Encrypt("", "one", "two"), "one", "two"), "");

  // Announces five characters but holds three. The literal is split because a, b and c are hex
  // digits and would otherwise be taken into the escape.
  const std::string cutShort = ToBase64(AesEncrypt(Gzip("\x05"
                                                        "abc"),
                                                   Sha256("one"), Md5("two"), AesPadding::Zeros));
  EXPECT_THROW(Decrypt(cutShort, "one", "two"), FormatException);
  // A wrong key, like text that is not Base64, ends in the same exception as a short text, so
  // callers have one kind to handle.
  EXPECT_THROW(Decrypt(encrypted, "other", "two"), FormatException);
  EXPECT_THROW(Decrypt("?", "one", "two"), FormatException);
}

} // namespace Kivo4::ServerDataTests
