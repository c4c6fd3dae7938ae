#pragma once

#include "host/PlayFabHost.h"
#include "host/store/Player.h"

namespace Testing {

/// Where a player stands. The default is a new player who has finished the tutorial.
struct AccountSetup {
  /// What `NextFTUEStep` holds.
  int tutorialStep = 99;
  /// None leaves the balance as it is.
  std::optional<int> coins;
  std::optional<int> gems;
  /// From where the player is: so many areas are built and completed, then so many items placed, all for free.
  int areasCompleted = 0;
  int itemsPlaced = 0;
  std::string name;
  /// Catalogue ids: beans, "AdRemoval".
  std::vector<std::string> items;
  /// Granted if need be.
  std::string equippedBean;
  /// Holds only on a host that allows developers.
  bool developer = false;
};

/// The game's own title, to hand to a `TestHost` as it is or changed.
Kivo4::Host::Title GameTitle();

/// A host in memory, and the way to it: provide it to an application as its `HttpTransport`. It outlasts restarts.
///
///     auto host = std::make_shared<TestHost>(HostSettings{.clock = clock});
///     host->PrepareNextAccount({.coins = 5000, .areasCompleted = 1});
class TestHost : public Engine::HttpTransport {
public:
  using Player = Kivo4::Host::Player;

  explicit TestHost(Kivo4::Host::HostSettings settings = {}, Kivo4::Host::Title title = GameTitle());

  /// The next login finds an account that exists already, in this state.
  void PrepareNextAccount(AccountSetup setup) { nextAccount = std::move(setup); }
  void Prepare(const std::string& playerId, const AccountSetup& setup);

  /// Of the latest login that came through this transport.
  const std::string& PlayerId() const { return playerId; }
  /// Reads or changes what the host holds for a player, by default for `PlayerId()`.
  void WithPlayer(Engine::FunctionRef<void(const Player&)> work, const std::string& id = {});
  template <class Record> Record Stored(const std::string& id = {}) {
    Record record;
    WithPlayer([&](const Player& player) { record = player.Load<Record>(); }, id);
    return record;
  }
  /// Changes the quest set as the host keeps it, and its copy in the player's record.
  void EditQuests(std::function<void(const Player&, Kivo4::UserDailyQuestData&)> change, const std::string& id = {});
  int Coins(const std::string& id = {});
  int Gems(const std::string& id = {});
  bool Owns(const std::string& itemId, const std::string& id = {});

  Kivo4::Host::PlayFabHost& Host() { return host; }
  /// Gives the host's answers to the call of that name to `edit`, which changes their "data" on the way. Edits made
  /// earlier go on.
  void EditAnswers(std::string name, std::function<void(Engine::Json&)> edit);
  void Send(Engine::HttpRequest request, Reply reply) override;

  /// While false, no request arrives.
  bool reachable = true;
  /// Answers every call of that name with a refusal of the host's form: status 400 and this error.
  void Refuse(std::string name, std::string error, int errorCode, std::string message);
  /// Seconds that the answer to a call of that name takes to come back, though the host does its work at once.
  std::map<std::string, double> answerDelays;
  /// Sees each request with its name, and may answer in the host's place.
  std::function<std::optional<Engine::HttpResponse>(const std::string& name, const Engine::HttpRequest&)> intercept;
  /// The name of each request so far: the function's for `ExecuteFunction`, else the path's end, such as "GetTime".
  std::vector<std::string> calls;

private:
  Engine::HttpResponse LogIn(const Engine::HttpRequest& request);

  Kivo4::Host::PlayFabHost host;
  std::optional<AccountSetup> nextAccount;
  std::string playerId;
};

} // namespace Testing
