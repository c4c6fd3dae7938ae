/*
 * Checks requests from end to end: what is sent, how failures are told apart and when results
 * arrive. Most tests talk to a local web server through the real transport; others replace it with
 * a scripted one or one whose library is absent. Send hands back a response even when the
 * connection fails, whereas Fetch turns a status such as 404 into an error.
 */
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/net/HttpForm.h"
#include "support/LocalWebServer.h"
#include "support/ScriptedTransport.h"

#include <future>
#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;

namespace {

// Sends back what arrived, so a test can compare it with what it sent. Multipart forms are tried
// first, then plain fields, then the raw body. The unusual status shows that the answer came from
// here.
void Echo(const httplib::Request& request, httplib::Response& response) {
  response.status = 418;
  response.set_header("X-Seen", request.method + " " + request.get_header_value("X-Mine"));
  response.body = request.has_file("save")
                      ? request.get_file_value("save").content + request.get_file_value("a").content
                  : request.has_param("a") ? request.get_param_value("a")
                                           : request.body;
}

TEST(Http, AnAnswerThatIsAtHandStillComesOnALaterFrame) {
  const auto transport = std::make_shared<ScriptedTransport>();
  transport->AlwaysAnswer(404, "");
  Driver driver(transport->Options());
  const auto fetch = Http::Fetch(HttpRequest::Get("http://host/file"));
  EXPECT_FALSE(fetch.IsDone());
  driver.RunFrames();
  EXPECT_EQ(fetch.GetError().As<HttpException>()->Status(), 404);
}

TEST(Http, CarriesMethodsHeadersBodiesAndForms) {
  const LocalWebServer server([](httplib::Server& routes) { routes.Put("/", Echo).Post("/", Echo); });
  Driver driver;
  // The length is given because the text starts with a zero byte. The line break and dashes
  // resemble a multipart boundary, which must not end the file early.
  const std::string binary("\0\xFF\r\n--", 6);
  HttpRequest put = HttpRequest::Put(server.Address(), binary);
  put.headers.Set("x-mine", "hello");
  // A line break in a value would start another header, so it is refused and the earlier value
  // stays, as the echo shows.
  EXPECT_THROW(put.headers.Set("x-mine", "a\r\nInjected: 1"), ArgumentException);
  const HttpResponse response = AwaitInRealTime(driver, Http::Send(put));
  EXPECT_EQ(response.status, 418);
  EXPECT_EQ(response.headers.Find("x-seen"), "PUT hello");
  EXPECT_EQ(response.body, binary);

  HttpForm form;
  form.AddField("a", "1 & é=2");
  EXPECT_EQ(AwaitInRealTime(driver, Http::Send(form.PostTo(server.Address()))).body, "1 & é=2");
  // With a file the form travels as multipart, and the field must still arrive unchanged.
  form.AddFile("save", binary, "save.bin");
  EXPECT_EQ(AwaitInRealTime(driver, Http::Send(form.PostTo(server.Address()))).body, binary + "1 & é=2");
}

TEST(Http, TellsWhetherAFailedRequestReachedTheServer) {
  Driver driver;
  HttpRequest request;
  {
    std::promise<void> mayAnswer;
    // The future is shared because the handler that captures it must be copyable.
    const LocalWebServer server([gate = mayAnswer.get_future().share()](httplib::Server& routes) {
      routes.Get("/", [gate](auto&, auto&) { gate.wait_for(std::chrono::seconds(20)); });
    });
    request = {.url = server.Address(), .timeoutSeconds = 1};
    EXPECT_EQ(AwaitInRealTime(driver, Http::Send(request)).failure, ConnectionFailure::TimedOut);
    // Lets the handler return now instead of after its 20 seconds, before the server is destroyed.
    mayAnswer.set_value();
  }
  // The server is gone but its address is reused, so this time nothing listens there.
  const HttpResponse refused = AwaitInRealTime(driver, Http::Send(request));
  EXPECT_EQ(refused.status, 0);
  EXPECT_EQ(refused.failure, ConnectionFailure::Unreachable);
  // libcurl can read file addresses itself; the empty body shows that no local file was returned.
  EXPECT_EQ(AwaitInRealTime(driver, Http::Send(HttpRequest::Get("file:///proc/self/status"))).body, "");
  // Left running: ending the application must free it.
  Http::Send(request).Detach();
}

TEST(Http, ANetworkLibraryThatCannotBeLoadedIsOneLoggedErrorAndEveryRequestUnreachable) {
  const auto network = std::make_shared<CurlTransport>("libkivo4-absent.so.4");
  Driver driver({.configure = [network](ApplicationSettings& settings) { settings.Provide<HttpTransport>(network); }});
  const auto first = Http::Send(HttpRequest::Get("http://127.0.0.1:9/"));
  const auto second = Http::Send(HttpRequest::Get("http://127.0.0.1:9/"));
  EXPECT_FALSE(first.IsDone());
  driver.RunFrames(2);
  for (const auto* sent : {&first, &second}) {
    ASSERT_TRUE(sent->IsDone());
    EXPECT_EQ(sent->Result().status, 0);
    EXPECT_EQ(sent->Result().failure, ConnectionFailure::Unreachable);
    EXPECT_THAT(sent->Result().connectionError, testing::HasSubstr("libkivo4-absent.so.4"));
  }
  // Two requests failed for the same reason, but it is logged once.
  EXPECT_EQ(driver.TakeErrors("The network library cannot be loaded"), 1);
}

} // namespace
