/*
 * Carries an application's requests to a host in memory, and lets tests prepare accounts, read
 * what is stored, and delay, change or refuse answers. `Send` names and records each request,
 * offers it to `intercept`, and asks the host only if that gives no answer. `Refuse` and
 * `EditAnswers` both work by setting this one `intercept`. `LogIn` notes the player's id, which
 * the account helpers use when they are given none, so they need a login first or an explicit id.
 */
#include "support/TestHost.h"

#include "engine/scene/Application.h"
#include "engine/tasks/Wait.h"
#include "host/rules/WorldProgress.h"
#include "host/store/Inventory.h"
#include "host/store/Statistic.h"

using namespace Engine;
using namespace Kivo4;
using namespace Kivo4::Host;

namespace Testing {

namespace {

std::string NameOf(const HttpRequest& request) {
  const std::string name = request.url.substr(request.url.rfind('/') + 1);
  return name == "ExecuteFunction" ? ParseJson(request.body).value("FunctionName", name) : name;
}

HostSettings Local(HostSettings settings) {
  settings.acceptUnverifiedSignIn = true;
  return settings;
}

// Empties the balance before adding, so the amount is a target and not an increase: from 300 with
// a target of 50, it takes 300 and adds 50. If the taking fails, nothing is added.
void SetBalance(Inventory& inventory, const char* currency, std::optional<int> amount) {
  if (amount && inventory.Take(currency, inventory.Balance(currency)))
    inventory.Add(currency, *amount);
}

void PlaceItems(WorldProgress& world, int count) {
  // `count` goes down only for items not yet placed, because `&&` stops before it otherwise. With
  // a count of 2 and the first item already there, the second and third are placed.
  for (const auto& item : world.ActiveArea().AreaItems)
    if (!world.IsPlaced(*item) && count-- > 0)
      world.Place(*item);
}

// Takes its arguments by value, because the coroutine outlives the `Send` that starts and detaches
// it.
Task<> ReplyAfter(double seconds, HttpTransport::Reply reply, HttpResponse answer) {
  co_await Delay(seconds);
  reply(std::move(answer));
}

} // namespace

Title GameTitle() {
  return Title::Load(ProgramFolder() / "content" / "title");
}

TestHost::TestHost(HostSettings settings, Title title) : host(Local(std::move(settings)), std::move(title)) {}

void TestHost::Prepare(const std::string& id, const AccountSetup& setup) {
  WithPlayer(
      [&](const Player& player) {
        WorldProgress world(player);
        // Each area is filled before it is completed, and completing it makes the next one active
        // for the following round. With `areasCompleted` 1 and `itemsPlaced` 2, the first area is
        // filled and completed, then two items go into the second.
        for (int area = 0; area < setup.areasCompleted; ++area) {
          PlaceItems(world, std::numeric_limits<int>::max());
          world.CompleteActiveArea();
        }
        PlaceItems(world, setup.itemsPlaced);

        Inventory inventory(player);
        SetBalance(inventory, Kivo4::Host::Coins, setup.coins);
        SetBalance(inventory, Kivo4::Host::Gems, setup.gems);
        for (const std::string& item : setup.items)
          inventory.Grant(item);
        if (!setup.equippedBean.empty()) {
          // Granted before it is equipped, so the record doesn't name a bean that the player
          // lacks.
          inventory.Grant(setup.equippedBean);
          player.Edit<UserCoreData>([&](auto& core) { core.EquippedBean = setup.equippedBean; });
        }
        player.Edit<UserSecondaryData>([&](auto& secondary) { secondary.NextFTUEStep = setup.tutorialStep; });
        if (!setup.name.empty())
          player.Rename(setup.name);
        if (setup.developer)
          Statistic::IsDev().Set(player, 1);
      },
      id);
}

void TestHost::WithPlayer(FunctionRef<void(const Player&)> work, const std::string& id) {
  // `value` throws if no player has this id. The `Player` is made for this one call, so the
  // helpers below copy out what they need instead of keeping it.
  host.Administer([&](const Context& context) { work(Player::WithId(context, id.empty() ? playerId : id).value()); });
}

void TestHost::EditQuests(std::function<void(const Player&, UserDailyQuestData&)> change, const std::string& id) {
  WithPlayer(
      [&](const Player& player) {
        // The quests are held twice. The table row is written from the record that `Edit` returns,
        // so both copies end up the same.
        const auto set = player.Edit<UserDailyQuestData>([&](auto& quests) { change(player, quests); });
        player.context.database.Run("UPDATE daily_quests SET json = ? WHERE player = ?", ToJsonText(set), player.id);
      },
      id);
}

void TestHost::Refuse(std::string name, std::string error, int errorCode, std::string message) {
  const std::string body = Json{
      {"code", 400},
      {"status", "BadRequest"},
      {"error", std::move(error)},
      {"errorCode", errorCode},
      {"errorMessage",
       std::move(message)}}.dump();
  // Takes the place of whatever `intercept` held, so earlier refusals and edits end here, unlike
  // in `EditAnswers`.
  intercept = [name = std::move(name), body](const std::string& called,
                                             const HttpRequest&) -> std::optional<HttpResponse> {
    if (called != name)
      return std::nullopt;
    return HttpResponse{.status = 400, .body = body};
  };
}

void TestHost::EditAnswers(std::string name, std::function<void(Json&)> edit) {
  // Keeps the previous `intercept` inside the new one. Edits for the same name therefore stack,
  // the oldest running first, and calls of other names get whatever the previous one gave.
  intercept = [this, name, edit, earlier = intercept](const std::string& called, const HttpRequest& request) {
    std::optional<HttpResponse> answer = earlier ? earlier(called, request) : std::nullopt;
    if (called != name)
      return answer;
    // The host is asked only when no earlier `intercept` has answered, so a request edited twice
    // is still carried out once.
    if (!answer)
      answer = host.Handle(request);
    Json body = ParseJson(answer->body);
    edit(body["data"]);
    answer->body = JsonText(body);
    return answer;
  };
}

int TestHost::Coins(const std::string& id) {
  int coins = 0;
  WithPlayer([&](const Player& player) { coins = Inventory(player).Balance(Kivo4::Host::Coins); }, id);
  return coins;
}

int TestHost::Gems(const std::string& id) {
  int gems = 0;
  WithPlayer([&](const Player& player) { gems = Inventory(player).Balance(Kivo4::Host::Gems); }, id);
  return gems;
}

bool TestHost::Owns(const std::string& itemId, const std::string& id) {
  bool owns = false;
  WithPlayer([&](const Player& player) { owns = Inventory(player).Owns(itemId); }, id);
  return owns;
}

void TestHost::Send(HttpRequest request, Reply reply) {
  // Returns before the call is noted, so `calls` holds only requests that arrived.
  if (!reachable)
    return reply({.connectionError = "The host is down"});
  const std::string name = NameOf(request);
  calls.push_back(name);
  auto answer = intercept ? intercept(name, request) : std::nullopt;
  if (!answer)
    answer = name.starts_with("LoginWith") ? LogIn(request) : host.Handle(request);
  if (const auto slow = answerDelays.find(name); slow != answerDelays.end())
    return ReplyAfter(slow->second, std::move(reply), std::move(*answer)).Detach();
  reply(std::move(*answer));
}

HttpResponse TestHost::LogIn(const HttpRequest& request) {
  HttpResponse response = host.Handle(request);
  if (!response.Succeeded())
    return response;
  playerId = ParseJson(response.body)["data"]["PlayFabId"];
  // Without a prepared account the first answer stands.
  if (!nextAccount)
    return response;
  // The first login was needed to have a player whose state can be set. `exchange` clears
  // `nextAccount`, so just one login gets it, and the request is then handled again because the
  // first answer was made before these changes.
  Prepare(playerId, *std::exchange(nextAccount, std::nullopt));
  return host.Handle(request);
}

} // namespace Testing
