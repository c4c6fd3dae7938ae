#pragma once

#include "backend/models/ServerFunctions.h"
#include "support/HostClient.h"
#include "support/TestHost.h"

#include <gmock/gmock.h>

namespace Testing {

using Code = Sdk::PlayFab::PlayFabErrorCode;
inline constexpr Code HardFailure = Code::CloudScriptAzureFunctionsHTTPRequestError;

#define EXPECT_HOST_ERROR(statement, expected) EXPECT_EQ(::Testing::OutcomeOf([&] { statement; }), expected)

/// The game's title on a virtual clock that starts on a Monday at noon, and a new player.
class HostFixture : public testing::Test {
protected:
  explicit HostFixture(Kivo4::Host::Title title = GameTitle(), bool allowDevelopers = false)
      : host({.clock = clock, .tokenLife = Engine::TimeSpan::FromDays(100), .allowDevelopers = allowDevelopers},
             std::move(title)) {}

  void PassHours(double hours) { clock->Advance(hours * 3600); }
  HostClient Join(const std::string& name) {
    HostClient client(host.Host(), name);
    client.Call(Sdk::PlayFab::UpdateUserTitleDisplayNameRequest{name});
    return client;
  }
  /// What a client's save does: it replaces the record whole, with whatever copy the client holds.
  template <class Record> void Overwrite(const HostClient& client, const Record& record) {
    client.Call(
        Sdk::PlayFab::SetObjectsRequest{client.Entity(), {{Kivo4::Host::KeyOf<Record>, Engine::ToJson(record)}}});
  }
  int Coins(const HostClient& client) { return client.Balance("CN"); }
  int Gems(const HostClient& client) { return client.Balance("GM"); }

  std::shared_ptr<Engine::VirtualClock> clock = std::make_shared<Engine::VirtualClock>();
  TestHost host;
  HostClient ann = Join("Ann");
};

} // namespace Testing
