#pragma once

#include "backend/User.h"
#include "backend/models/ServerFunctions.h"
#include "engine/scene/Component.h"
#include "framework/services/IService.h"
#include "ui/localisation/LocID.h"

namespace Kivo4 {

struct LimitedTimeEventSettings;
class LocalServerData;

/// Connects to the back end, logs the player in and downloads what the game needs. Its static members are how the rest
/// of the game reaches all that; each throws until start-up has come far enough. An account switch or a debug reset
/// starts up again and replaces the back end, the user and the data, so keep none of them.
class ServerService : public Engine::Component,
                      public Nimbrel::GameFramework::IServiceAsync,
                      public Nimbrel::GameFramework::IServiceLoadingMessage,
                      public Nimbrel::GameFramework::ILoadingScreenService,
                      public IServerService {
public:
  using ReFetchDelegate = Engine::Delegate<Engine::Task<>()>;

  static constexpr float SimulatedDelay = 0.1f;
  static constexpr const char* AutoLoginPlayformKey = "_loginPlatform";
  static constexpr const char* AutoLoginFBValue = "fb";
  static constexpr const char* AutoLoginAppleValue = "apple";

  static bool Ready();
  static bool UserLoggedIn();
  static Engine::Ref<IServerInterface> Server();
  static Engine::Ref<Kivo4::User> User();
  /// An object with a member for each entry.
  static const Engine::Json& TitleData();
  static const CatalogItemList& CatalogItems();

  /// Runs a server function. If it fails, the player is shown a popup before the task fails.
  ///
  ///     const auto result = co_await ServerService::Execute<CompleteArea>({.EnvironmentId = id, .AreaId = area});
  ///     ServerService::User()->UpdateAllData(result.Raw);
  template <class Function>
  static Engine::Task<FunctionResult<Function>> Execute(typename Function::Request request = {}) {
    return Server()->ServerScript().Execute<Function>(std::move(request));
  }

  /// Null when there is none. With variants, "X" also finds "X_A" or "X_B", whichever the catalogue lists first.
  static std::shared_ptr<ICatalogItem> GetCatalogItem(const std::string& itemId, bool includeAbVariants = false);
  static std::string SanitizeABFromItemId(const std::string& itemId);
  static Nimbrel::Localisation::LocID GetItemLocId(const ICatalogItem& item, bool ignoreIfMissing = false);
  /// The first running event by the device's clock. When none runs it is a coming or an ended one, and null only when
  /// there are no events at all.
  static std::shared_ptr<LimitedTimeEventSettings> ActiveLTE();

  /// For whoever keeps something from the back end and must load it again after an account switch.
  static void AddOnReFetch(ReFetchDelegate handler);
  static void RemoveOnReFetch(const ReFetchDelegate& handler);
  /// Runs all those handlers together.
  Engine::Task<> ReFetchAllUserData();

  /// Ties the identity that the player signed in with to this account.
  Engine::Task<AccountLinkResult> PerformLinkAppleAccount();
  /// Switches to the account that already owns that identity.
  Engine::Task<> AppleOverwrite();
  bool AppleLinkedAccountLoggedIn() const { return appleLinkedAccountLoggedIn; }
  bool FacebookLinkedAccountLoggedIn() const { return false; }
  bool AutoLoginToFacebook() const;
  bool AutoLoginToApple() const;
  void SetAutoLoginToFacebook(bool value);
  void SetAutoLoginToApple(bool value);

  /// For developers: has the back end reset the player, and starts up again.
  static Engine::Task<> ClearSaveData();

  /// Ends without an error, and without a user, when it has asked the application to quit.
  Engine::Task<> InitEssentials() override;
  Engine::Task<> InitFinal() override;
  std::string EssentialsLoadingMessage() const override { return essentialsLoadingMessage; }
  std::string LoadingScreenMessage() const override { return FirstLoadingMessage; }
  float PercentComplete() const override { return 0; }

  float SCPurchasableModifier() const override { return 0; }
  int SCPurchasableModifierIndex() const override { return 0; }
  Engine::Ref<IKivoUser> UserAccess() const override { return User(); }
  std::shared_ptr<ICatalogItem> GetCatalogItemLocal(const std::string& itemId, bool includeAbVariants) override {
    return GetCatalogItem(itemId, includeAbVariants);
  }

  std::string AssetVersion;

private:
  static constexpr const char* FirstLoadingMessage = "Hiding In A Dryer...";

  struct Download {
    bool worldRecordRead = false;
    Engine::Json titleData;
    CatalogItemList catalogItems;
  };

  static ServerService& Instance();

  Engine::Task<> InitialiseServer();
  /// False when the game cannot go on.
  Engine::Task<bool> Connect();
  Engine::Task<> LoadPlayer();
  Engine::Task<> PerformInitialLogin();
  /// When the secrets that named this device's account could not be read, says so and waits for the player, before a
  /// new account takes the old one's place.
  Engine::Task<> TellOfLostSignIn();
  /// Null when the player has no Apple identity or it was refused.
  Engine::Task<std::shared_ptr<IUser>> TryLoginWithApple();
  Engine::Task<Download> DownloadUserData();
  Engine::Task<> SetUpIfNew();

  std::shared_ptr<LocalServerData> localServerData;

  std::shared_ptr<IServerInterface> server;
  std::shared_ptr<Kivo4::User> user;
  std::optional<Engine::Json> titleData;
  std::optional<CatalogItemList> catalogItems;
  std::map<std::string, std::shared_ptr<ICatalogItem>> catalogItemsLookup;
  std::string essentialsLoadingMessage = FirstLoadingMessage;
  bool appleLinkedAccountLoggedIn = false;

  ENGINE_TYPE(ServerService);
};

} // namespace Kivo4
