/*
 * Checks how failed asynchronous calls are shown to the player and retried, and how content loads
 * use the same retry popup. The tests start jobs that fail a set number of times, let the driver
 * run frames until a popup is up, answer it, and then look at the result and at how often the job
 * ran. A call that raised a popup stays pending until the popup is answered, so the order of
 * answers steers each test. Panels are built from JSON, which finds the retry popup by its
 * registered name.
 */
#include "core/async/AsyncCall.h"

#include "core/async/IErrorRetryPopup.h"
#include "core/content/Kivo4Addressables.h"
#include "engine/base/Crypto.h"
#include "engine/content/Assets.h"
#include "engine/net/HttpTransport.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Template.h"
#include "support/Panels.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Kivo4::Core;
using namespace Nimbrel::UIPanels;
using testing::ElementsAre;

namespace AsyncCallTests {

// Records whether cancelling was offered, so that a test can read it back from the open panel.
class RetryPopup : public UIPanel_Popup, public IErrorRetryPopup {
public:
  void ToggleCancelAvailable(bool cancelAvailable) override { offersCancel = cancelAvailable; }
  bool offersCancel = false;

  ENGINE_TYPE(RetryPopup);
};
// Registration lets panel JSON create this type under the name "AsyncCallTests.RetryPopup".
ENGINE_REGISTER(RetryPopup, type) {
  type.Base<UIPanel_Popup>();
}

constexpr auto Icon = AsyncCall::LoadingScreenType::UnobtrusiveLoadingIcon;

// The title and body fields refer to the two children by name. The component is a parameter so
// that a derived popup can take the place of the plain one; doubled braces are literal braces to
// the formatter.
std::string Popup(std::string_view id, std::string_view component = "UIPanel_Popup") {
  return fmt::format(R"({{"{}": {{"panelId": "Popup/{}", "popupTitle": "Title", "popupBodyText": "Body"}}, "children": [
    {{"name": "Title", "Text": {{}}, "UILocLabelTextMesh": {{}}}},
    {{"name": "Body", "Text": {{}}, "UILocLabelTextMesh": {{}}}}]}})",
                     component, id);
}

class AsyncCalls : public testing::Test {
protected:
  AsyncCalls() { driver.AllowErrors(" POPUP - "); }

  /// Fails with each of the messages in turn, and then gives the number of its runs.
  static Task<int> Run(int* runs, std::vector<std::string> failures) {
    // Counted before the first suspension, so a run that later fails is included. The zero-based
    // number also picks the message: with two failures, runs 0 and 1 throw and the third returns
    // 3. The messages are a by-value parameter because they are read after the coroutine has been
    // suspended.
    const int run = (*runs)++;
    co_await NextFrame();
    if (run < std::ssize(failures))
      throw IOException(failures[run]);
    co_return run + 1;
  }
  static AsyncCall::Job<> Job(int& runs, std::vector<std::string> failures) {
    // The job may be called again long after this function has returned, so it keeps its own copy
    // of the messages. The counter is held by reference and must outlive the call.
    return [&runs, failures] { return AsTask(Run(&runs, failures)); };
  }
  void Answer(const PanelID& popup, const std::string& result = "Confirm") {
    // The panel has to be active before it can be closed. The frames afterwards give the waiting
    // call time to resume and, if it fails again, to raise its next popup.
    driver.WaitUntil([&] { return panels.PanelIsActive(popup); }, popup.ToString(), 1);
    panels.GetPanel(popup)->UI_ClosePopup_Custom(result);
    driver.RunFrames(4);
  }
  bool IconShows() const { return panels.PanelIsActive("UnobtrusiveLoadingIcon"); }

  Testing::Driver driver;
  // Needs the driver, which is therefore declared first.
  UIPanelService& panels = Testing::StartPanels(
      driver, {R"({"UIPanel": {"panelId": "UnobtrusiveLoadingIcon"}})", R"({"UIPanel": {"panelId": "Store"}})",
               Popup("Error"), Popup("Default"), Popup("ErrorRetry", "AsyncCallTests.RetryPopup")});
};

TEST_F(AsyncCalls, ShowTheIndicatorWhileTheJobRuns) {
  int runs = 0;
  // The job suspends until the next frame, so the indicator can be seen here before the driver has
  // run at all.
  const auto call = AsyncCall::Try(Run(&runs, {}), true, Icon, true);
  EXPECT_TRUE(IconShows());
  EXPECT_EQ(driver.Await(call).Result, 1);
  EXPECT_FALSE(IconShows());

  // This lambda is not a coroutine: it throws straight out of the call instead of returning a
  // failed task. The error must still end up in the result, with the indicator gone.
  const auto broken = AsyncCall::TrySaveProgress([]() -> Task<> { throw IOException("at once"); }, Icon, false, false);
  EXPECT_EQ(broken.GetError().Message(), "at once");
  EXPECT_FALSE(IconShows());
}

TEST_F(AsyncCalls, ErrorsShowOverTheOpenScreenOneAtATime) {
  panels.GetPanel(PanelID("Store"))->ShowPopup();
  const Error refusal = IOException("Too dear");
  const auto purchase = AsyncCall::Try(FailedTask<bool>(refusal), true, Icon, true);
  // Both calls have failed by now, yet their popups must take turns. The second one's shows only
  // after the first has been answered, and the first call is not done until then.
  const auto save =
      AsyncCall::Try(FailedTask(AggregateException({Exception("One"), Exception("Two")})), true, Icon, false);

  driver.RunFrames(3);
  EXPECT_TRUE(driver.Sees("Too dear") && panels.PanelIsActive("Store"));
  EXPECT_FALSE(purchase.IsDone() || panels.PanelIsActive("Popup/Error"));
  Answer("Popup/Default");
  EXPECT_EQ(purchase.GetError(), refusal);

  // The messages of an aggregate are shown together, one to a line.
  EXPECT_TRUE(driver.Sees("One\nTwo"));
  Answer("Popup/Error");
  EXPECT_FALSE(save.Result().Successful);
  EXPECT_EQ(driver.CountLogged("ERROR POPUP - "), 2);
}

TEST_F(AsyncCalls, OnlyWhatFailedToConnectRunsAgainAndOtherFailuresStillCount) {
  std::array<int, 3> runs{};
  // The first job succeeds and the second fails with "refused", which is not retried, so each runs
  // once. The third fails twice with messages that are retried and succeeds on its third run.
  const auto call = AsyncCall::TrySaveProgress(
      std::vector{Job(runs[0], {}), Job(runs[1], {"refused"}), Job(runs[2], {"test error", "504 GatewayTimeout"})},
      Icon, false, false);
  Answer("Popup/ErrorRetry");
  // Cancelling is not on offer in this call, and the third job still runs again after this answer.
  Answer("Popup/ErrorRetry", "Cancel");

  const Error error = driver.Await(call).Error;
  EXPECT_THAT(runs, ElementsAre(1, 1, 3));
  ASSERT_EQ(error.Errors().size(), 1u);
  // The failure of the second job is not lost when the retries succeed: it comes back wrapped
  // inside the single outer error.
  EXPECT_EQ(error.Errors()[0].Errors().at(0).Message(), "refused");
  EXPECT_EQ(driver.CountLogged("RETRY POPUP - Failed to connect: "), 2);
}

TEST_F(AsyncCalls, ThePlayerMayCancelWhereThatIsOffered) {
  int runs = 0;
  // None of these messages marks a connection failure, so it is the last argument that makes them
  // open the retry popup. Confirming leads to the second run and its "b"; cancelling then ends the
  // call with that error, and "c" is never reached.
  const auto call = AsyncCall::TryAllowRetry<int>([&] { return Run(&runs, {"a", "b", "c"}); }, {}, {}, Icon, true, true,
                                                  /*catchAllErrors=*/true);
  Answer("Popup/ErrorRetry");
  EXPECT_TRUE(panels.GetPanel<RetryPopup>()->offersCancel);
  Answer("Popup/ErrorRetry", "Cancel");
  EXPECT_EQ(call.GetError().Errors().at(0).Message(), "b");
  EXPECT_EQ(runs, 2);
}

TEST(AsyncCall, KnowsAConnectionFailureByItsMessage) {
  const auto counts = [](const std::string& message) {
    // The message sits two levels down, inside an exception within an aggregate, so the check has
    // to look through inner errors.
    return AsyncCall::IsConnectionFailedException(AggregateException({Exception("outer", IOException(message))}));
  };
  EXPECT_TRUE(counts("Code 400, ServiceUnavailable"));
  // A recursive regular expression engine can exhaust the stack on a text of this length.
  EXPECT_TRUE(counts(std::string(100'000, 'x') + "A task was canceled."));
  // The code and the phrase must share a line. The cases below show that another code does not
  // count and that case matters.
  EXPECT_FALSE(counts("400\nServiceUnavailable"));
  EXPECT_FALSE(counts("503 ServiceUnavailable"));
  EXPECT_FALSE(counts("a task was canceled"));
}

TEST_F(AsyncCalls, ContentLoadsEndWithoutAPopupUnlessTheConnectionFailed) {
  Assets::Supply("Crate.json", R"({"name": "Crate"})");
  const Ref<GameObject> crate = driver.Await(Kivo4Addressables::InstantiateAsync("Crate"));
  // A popup would leave the load pending, since nothing here answers it; the error has to arrive
  // by itself.
  EXPECT_THROW(driver.Await(Kivo4Addressables::InstantiateAsync("NoSuchCrate"), 1), AggregateException);

  const CancellationSource cancellation;
  const auto load = Kivo4Addressables::LoadAssetAsync<Template>("Crate", cancellation.Token());
  // Cancelled before the driver has run a frame. The load then ends with an empty result, not an
  // error.
  cancellation.Cancel();
  EXPECT_FALSE(driver.Await(load));

  EXPECT_TRUE(crate);
  Kivo4Addressables::ReleaseInstance(crate);
  driver.RunFrames();
  EXPECT_FALSE(crate);
}

TEST(ContentLoads, RepeatAnEmptyAnswerOnceUnseenAndThenAskThePlayer) {
  static constexpr std::string_view Crate = R"({"name": "Crate"})";
  struct ContentHost : HttpTransport {
    void Send(HttpRequest, Reply reply) override {
      // The first three requests fail and the fourth delivers the file.
      reply(++requests <= 3 ? HttpResponse{.connectionError = "Received no data in response"}
                            : HttpResponse{.status = 200, .body = std::string(Crate)});
    }
    int requests = 0;
  };
  const auto host = std::make_shared<ContentHost>();
  // The shared pointer is captured by value, so the application and the test look at the same
  // request counter.
  Testing::Driver driver({.configure = [host](ApplicationSettings& settings) {
    settings.Provide<HttpTransport>(host);
    settings.Options<ContentOptions>().remoteRoot = "https://cdn.example";
  }});
  UIPanelService& panels = Testing::StartPanels(driver, {Popup("ErrorRetry", "AsyncCallTests.RetryPopup")});
  // Size and hash are computed from the very text the host serves, so that the download agrees
  // with its catalogue entry.
  Assets::GetCatalogue().Add(
      {.key = "Crate", .path = "Crate.json", .bundle = "props", .size = Crate.size(), .sha256 = ToHex(Sha256(Crate))});

  const auto load = Kivo4Addressables::InstantiateAsync("Crate");
  driver.WaitForText("No connection");
  // The first request and one silent repeat have failed before the player is asked. Confirming
  // starts another such pair: request 3 fails and request 4 succeeds, so there is no second popup.
  EXPECT_EQ(host->requests, 2);
  panels.GetPanel<RetryPopup>()->UI_ClosePopup_Confirm();
  EXPECT_TRUE(driver.Await(load, 1));
  EXPECT_EQ(host->requests, 4);
  EXPECT_EQ(driver.TakeErrors("RETRY POPUP - Failed to connect: "), 1);
}

} // namespace AsyncCallTests
