/*
 * Drives the service provider through complete start-ups with small services whose phases end on
 * command. Each start narrows the known types to the classes a test names, so discovery, ordering
 * and field injection work on a known set. Services append to a shared list as their phases begin,
 * and tests compare that list with the expected order. The rest covers failures, loading messages
 * and the trace of phase times.
 */
#include "engine/content/Assets.h"
#include "engine/storage/Files.h"
#include "engine/tasks/Time.h"
#include "framework/GameSettings.h"
#include "framework/services/DeclareService.h"
#include "framework/services/ServiceProvider.h"
#include "support/Driver.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Nimbrel::GameFramework;
using testing::ElementsAre;
using testing::HasSubstr;

namespace ServiceTests {

/// The phases that have started, in order.
AppStatic<std::vector<std::string>> phases;

struct IStore {
  virtual ~IStore() = default;
};

/// Its essential phase ends when the test says so.
struct Gated : Object, IServiceAsync, IServiceLoadingMessage {
  // Notes the start before handing out the pending task, so the list shows when a phase began, not
  // when it ended.
  Task<> InitEssentials() override {
    phases->push_back(GetType().Name());
    return gate.GetTask();
  }
  Task<> InitFinal() override {
    phases->push_back(GetType().Name() + " final");
    return CompletedTask();
  }
  std::string EssentialsLoadingMessage() const override { return message; }

  CompletionSource<> gate;
  std::string message;
};

// Makes Server the provider of IStore, so a service that depends on the interface has to wait for
// Server.
struct Server : Gated, IStore {
  ENGINE_TYPE(Server);
};
ENGINE_REGISTER(Server, type) {
  DeclareService(type);
}

struct Download : Gated, ILoadingScreenService {
  std::string LoadingScreenMessage() const override { return "3 of 12 mb"; }
  float PercentComplete() const override { return 0.25f; }
  ENGINE_TYPE(Download);
};
ENGINE_REGISTER(Download, type) {
  DeclareService(type);
}

struct Plain : Object, IService {
  ENGINE_TYPE(Plain);
};
ENGINE_REGISTER(Plain, type) {
  DeclareService(type);
}

struct Shop : Gated {
  Ref<IStore> store;
  Ref<Plain> plain;
  Ref<Download> download;
  ENGINE_TYPE(Shop);
};
ENGINE_REGISTER(Shop, type) {
  // The three ways differ in timing and need: store must be ready before Shop starts, plain is
  // filled in later but must exist by then, and download may be missing.
  DeclareService(type).DependsOn(&Shop::store).Inject(&Shop::plain).InjectOptional(&Shop::download);
}

// Inherits the declaration from Shop and takes its place when both are known.
struct BetterShop : Shop {
  ENGINE_TYPE(BetterShop);
};
ENGINE_REGISTER(BetterShop, type) {
  type.Base<Shop>();
}

struct Fake : Plain {
  ENGINE_TYPE(Fake);
};
ENGINE_REGISTER(Fake, type) {
  // Marked as a test service, so it does not displace Plain although it derives from it.
  DeclareService(type.Base<Plain>()).TestService();
}

struct Meddler : Object, IService {
  ENGINE_TYPE(Meddler);
};
ENGINE_REGISTER(Meddler, type) {
  // Builds a cycle on purpose: it waits on Shop and on itself, and makes Server wait for it, while
  // Shop waits for Server's interface.
  DeclareService(type).DependsOn<Shop, Meddler>().InitPrecedes<Server>();
}

struct Panels : Component, IServiceStandard {
  void InitEssentials() override {
    if (broken)
      throw IOException("no canvas");
    phases->push_back(Owner().Path());
  }
  bool broken = false;
  ENGINE_TYPE(Panels);
};
ENGINE_REGISTER(Panels, type) {
  DeclareService(type.Base<Component>().Field("broken", &Panels::broken));
}

struct Extra : Component, IService {
  ENGINE_TYPE(Extra);
};
ENGINE_REGISTER(Extra, type) {
  DeclareService(type.Base<Component>()).Optional();
}

// Throws after its first frame, so the error comes out of a resumed routine and not from the
// starting call.
struct Stepped : Object, IServiceCoroutine {
  Routine InitEssentials() override {
    co_await NextFrame();
    throw IOException("tripped");
  }
  ENGINE_TYPE(Stepped);
};
ENGINE_REGISTER(Stepped, type) {
  DeclareService(type);
}

// Is no service itself, but has a static field that the provider fills.
struct Rounds {
  static inline Ref<Server> server;
  ENGINE_TYPE(Rounds);
};
ENGINE_REGISTER(Rounds, type) {
  UseServices(type).InjectOptional(&Rounds::server);
}

class Services : public testing::Test {
protected:
  /// Starts an application that knows only these classes.
  template <class... Classes> void Start(std::string_view settingsFields = "") {
    // The old application goes before the registry it was given is replaced.
    driver.reset();
    registry.emplace(TypeList{&TypeOf<Classes>()...});
    driver.emplace();
    Assets::Supply("TestPanels.json", R"({"name": "Screens", "ServiceTests.Panels": {}})");
    Assets::Supply("BrokenPanels.json", R"({"ServiceTests.Panels": {"broken": true}})");
    // The fields are followed by the type, so a non-empty text must end with a comma, as in "A":
    // true, with the comma included.
    Assets::Supply("TestSettings.json", fmt::format(R"({{{} "type": "GameSettings"}})", settingsFields));
    const auto settings = Assets::Load<GameSettings>("TestSettings");
    // The narrowed registry is in force just while the provider is created and the first phases
    // start.
    App().Settings().types = &*registry;
    startUp = ServiceProvider::Create(settings, true)->InitServicesAsync();
    App().Settings().types = nullptr;
  }

  // Also finds services that are not initialised yet, which Get refuses to return. If none was
  // created, at(0) throws.
  template <class T> static Ref<T> Created() { return Service::GetAll<T>().at(0); }
  template <class T> void Open() {
    Created<T>()->gate.SetResult();
    driver->RunFrames(2);
  }
  // Waits for start-up to end before reading its error, since a failure may take some frames to
  // surface.
  std::string Failure() {
    driver->WaitUntil([this] { return startUp.IsDone(); });
    return startUp.GetError().ToString();
  }

  std::optional<TypeRegistry> registry;
  std::optional<Testing::Driver> driver;
  Task<> startUp;
};

TEST_F(Services, IndependentOnesStartTogetherAndDependantsFollowWithTheirFieldsFilled) {
  Start<Shop, Server, Download, Plain, Rounds>();
  // Both begin without waiting for each other, and Download comes first although Server is listed
  // before it. Plain has no phase to record.
  EXPECT_THAT(*phases, ElementsAre("Download", "Server"));
  EXPECT_FALSE(Service::TryGet<Shop>());
  EXPECT_THAT([] { Service::Get<Shop>(); }, testing::ThrowsMessage<InvalidOperationException>(
                                                "No initialised service found of type ServiceTests.Shop"));
  const auto serverReady = Service::OnInitialisedAsync<Server>();
  const auto storeReady = Service::OnInitialisedAsync<IStore>();
  // A service without phases counts as initialised from the start.
  EXPECT_TRUE(Service::OnInitialisedAsync<Plain>().IsDone());
  EXPECT_FALSE(serverReady.IsDone());

  Open<Server>();
  const Ref<Shop> shop = Service::Get<Shop>();
  EXPECT_EQ(shop->store, serverReady.Result());
  // At this moment Shop has its store and even the unfinished Download, while plain and the static
  // field of Rounds are filled in later.
  EXPECT_TRUE(shop->download);
  EXPECT_FALSE(shop->plain || Rounds::server);

  Open<Shop>();
  Open<Download>();
  driver->Await(startUp);
  EXPECT_THAT(*phases, ElementsAre("Download", "Server", "Shop", "Download final", "Server final", "Shop final"));
  EXPECT_TRUE(shop->plain && Rounds::server);
  EXPECT_FALSE(storeReady.IsDone()) << "Only a service's own class is called back.";
  EXPECT_EQ(Service::Get<IStore>(), serverReady.Result());
  EXPECT_EQ(Service::Get<Gated>(), shop) << "Of the three that share it, the last to start has it.";
  EXPECT_EQ(Service::Get<IServiceLoadingMessage>(), shop);
  // The common bases are not keys for finding a service, since so many classes would share them.
  EXPECT_FALSE(Service::TryGet<Object>() || Service::TryGet<IService>() || Service::TryGet<IServiceAsync>());
  EXPECT_THAT([] { Service::Get<IService>(); },
              testing::ThrowsMessage<InvalidOperationException>(
                  "No initialised service found of type Nimbrel.GameFramework.IService"));

  // A new provider with no types replaces the old one, and its services can no longer be found.
  ServiceProvider::Create(TypeList());
  EXPECT_FALSE(Service::TryGet<Shop>());
}

TEST_F(Services, ADependantStartsInTheFrameItsDependencyFinishesIn) {
  Start<Server, Shop, Plain>();
  Created<Server>()->gate.SetResult();
  driver->RunFrames(1);
  EXPECT_THAT(*phases, ElementsAre("Server", "Shop"));
}

TEST_F(Services, DiscoveryKeepsLeavesAndHonoursTheSettings) {
  Start<Shop, BetterShop, Server, Plain, Fake, Extra>(R"("FrameworkBootstrapperLogging": "Verbose",)");
  std::vector<std::string> names;
  for (const auto& service : Service::GetAll<Object>())
    names.push_back(service->GetType().Name());
  // Shop gives way to the class derived from it, Fake is a test service, and Extra is an optional
  // component without a template, so three of the six are created.
  EXPECT_THAT(names, ElementsAre("BetterShop", "Plain", "Server"));
  EXPECT_EQ(driver->CountLogged("(from 6 found game types)\nBetterShop\n\t-IStore\nExtra\nPlain\nServer"), 1);

  // A plain name must match the whole assembly name, ignoring case, so "Service" excludes nothing.
  // The third text closes the name and adds a second member, turning it into a pattern that
  // matches from the start.
  for (const auto& [exclusion, kept] : {std::pair(R"("servicetests")", 0u), std::pair(R"("Service")", 1u),
                                        std::pair(R"("^service", "UseRegex": true)", 0u)}) {
    Start<Plain>(fmt::format(R"("ExcludeAssemblies": [{{"Name": {}}}],)", exclusion));
    EXPECT_EQ(Service::GetAll<IService>().size(), kept) << exclusion;
  }
}

TEST_F(Services, AComponentComesFromItsTemplateOrItsAddress) {
  // The first form names a template and has a null entry to skip; the second gives an address and
  // a type. Both must place the component under the provider's object.
  for (const char* settings : {R"("ServicePrefabs": [null, "@TestPanels"],)",
                               R"("ServiceAddressables": [{"ServicePrefabAddressable": "TestPanels",
                                                           "ServiceType": "ServiceTests.Panels, ServiceTests"}],)"}) {
    Start<Panels>(settings);
    driver->Await(startUp);
    EXPECT_THAT(*phases, ElementsAre("Nimbrel.ServiceProvider/Screens"));
  }
  // With no template to come from, a component service that is not optional fails the start-up.
  Start<Panels>();
  EXPECT_THAT(Failure(), HasSubstr("Panels is a component service"));
}

TEST_F(Services, ACycleSaysWhoWaitsOnWhom) {
  Start<Meddler, Server, Shop>();
  EXPECT_THAT(Failure(), HasSubstr("Unable to initialise services: Meddler, Server, Shop\nMeddler is waiting on Shop, "
                                   "Meddler\nServer is waiting on Meddler\nShop is waiting on IStore"));
  EXPECT_EQ(driver->TakeErrors("Circular dependency detected"), 1);
  // The tree marks the repeated class and stops there instead of descending for ever. The
  // interface stays a leaf.
  EXPECT_EQ(ServiceTypeSearcher::GetServiceDependenciesString({&TypeOf<Meddler>()}),
            "Meddler\n\t-Shop\n\t\t-IStore\n\t-Meddler # CIRCULAR DEPENDENCY");
}

TEST_F(Services, AFailedPhaseOfAnyKindEndsStartUp) {
  for (const bool stopped : {false, true}) {
    Start<Server, Shop>();
    // A cancelled phase carries no error of its own, so the failure text is a general one that
    // names the service.
    if (stopped)
      Created<Server>()->gate.SetCancelled();
    else
      Created<Server>()->gate.SetError(IOException("offline"));
    EXPECT_THAT(Failure(), HasSubstr(stopped ? "Server failed to initialise" : "offline"));
    EXPECT_THAT(*phases, ElementsAre("Server")) << "Its dependant never starts.";
  }

  Start<Stepped>();
  EXPECT_THAT(Failure(), HasSubstr("tripped"));

  Start<Panels>(R"("ServicePrefabs": ["@BrokenPanels"],)");
  EXPECT_THAT(Failure(), HasSubstr("no canvas"));
  EXPECT_EQ(driver->TakeErrors("ServiceProvider@ Error on InitEssentials of service Panels"), 1);

  // Plain is not among the classes, and start-up fails over the required field only after both
  // gates open. The absent Download goes unmentioned, its field being optional.
  Start<Server, Shop>();
  Open<Server>();
  Open<Shop>();
  EXPECT_THAT(Failure(), HasSubstr("No initialised service found of type ServiceTests.Plain"));
}

TEST_F(Services, TheLoadingScreenIsToldWhatIsRunning) {
  Start<Download, Plain, Server>();
  Created<Download>()->message = "Fetching";
  EXPECT_EQ(ServiceProvider::LoadingServicesMessage(), "Fetching\n");
  Created<Server>()->message = "Dialling";
  EXPECT_EQ(ServiceProvider::LoadingServicesMessage(), "Fetching\nDialling\n");
  // A leading exclamation mark makes this the sole message, shown without the mark and without a
  // line break.
  Created<Server>()->message = "!Hold on";
  EXPECT_EQ(ServiceProvider::LoadingServicesMessage(), "Hold on");
  // One of three is ready, Plain, while the second figure is Download's own 0.25.
  EXPECT_FLOAT_EQ(ServiceProvider::PercentServicesLoaded(), 1 / 3.f);
  EXPECT_FLOAT_EQ(ServiceProvider::PercentLoaded(), 0.25f);

  Start<Download, Server>(R"("ShowFinalLoadingMessagesOnProd": true,)");
  Created<Server>()->message = "Dialling";
  // With this setting the loading screen text replaces the messages of the individual services.
  EXPECT_EQ(ServiceProvider::LoadingServicesMessage(), "3 of 12 mb");
  Open<Download>();
  EXPECT_EQ(ServiceProvider::LoadingServicesMessage(), "");
  EXPECT_FLOAT_EQ(ServiceProvider::PercentLoaded(), 1);
}

TEST_F(Services, TheTraceHasEveryAsynchronousPhaseEvenAfterAnHour) {
  Start<Plain, Server, Shop>(R"("OutputChromeTraceJsonDump": true,)");
  // An hour passes while Server is pending. The trace counts microseconds, so its duration is
  // 3600e6, and Shop starts at about the same figure.
  driver->Clock().Advance(3600);
  Open<Server>();
  Open<Shop>();
  driver->Await(startUp);

  const Json events = ParseJson(Files::Read(driver->DataFolder() / "chrome-trace.json"))["traceEvents"];
  // Server and Shop have two phases each, and Plain has none to trace.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_NEAR(events[0]["dur"].get<double>(), 3600e6, 1e5);
  EXPECT_EQ(events[0]["args"]["dependencies"], "None");
  EXPECT_NEAR(events[1]["ts"].get<double>(), 3600e6, 1e5);
  EXPECT_EQ(events[1]["args"]["dependencies"], "IStore");
  EXPECT_EQ(events[3]["tid"], 2);
  EXPECT_EQ(events[3]["name"], "Shop (16ms) - FINAL");
}

TEST_F(Services, APhaseOfOneFrameIsTracedAsThatFrame) {
  Start<Plain>();
  // Moves the clock by the remaining difference so that the phase begins at exactly 0.1 seconds,
  // as the exact comparisons below require.
  driver->Clock().Advance(0.1 - Time::SinceStart());
  ASSERT_EQ(Time::SinceStart(), 0.1);
  LoadingServicesCollection collection;
  const CompletionSource<> gate;
  collection.AddService(Created<Plain>(), TypeList(), gate.GetTask());
  driver->Clock().Advance(0.025);
  gate.SetResult();
  collection.PopCompletedInitServices();

  Json events = Json::array();
  collection.TakeChromeTraceEvents(events, "");
  EXPECT_EQ(events.at(0)["ts"], 100000);
  // In doubles 0.125 - 0.1 falls just short of 0.025, so the figure has to be rounded; cutting off
  // the fraction would give 24999.
  EXPECT_EQ(events[0]["dur"], 25000);
  EXPECT_EQ(events[0]["name"], "Plain (25ms)");
}

} // namespace ServiceTests
