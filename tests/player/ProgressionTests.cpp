/*
 * Checks that the progression service reports the score from the last fetched user data.
 */
#include "framework/services/Service.h"
#include "player/ProgressionService.h"
#include "support/OnlineGame.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Kivo4;
using Nimbrel::GameFramework::Service;

namespace {

TEST(Progression, TheScoreIsTheOneTheHostLastSent) {
  Testing::OnlineGame game;
  game.Start({&TypeOf<ProgressionService>()});
  EXPECT_EQ(Service::Get<ProgressionService>()->GetScore(), 0);
  game.host->WithPlayer(
      [](const Host::Player& player) { player.Edit<UserCoreData>([](auto& record) { record.CurrentScore = 1234; }); });
  // The host's record has changed but nothing has been fetched, so the old score must still show.
  // The fetch below brings in 1234.
  EXPECT_EQ(Service::Get<ProgressionService>()->GetScore(), 0);
  EXPECT_TRUE(game.Await(ServerService::User()->FetchFastUserDataAsync()));
  EXPECT_EQ(Service::Get<ProgressionService>()->GetScore(), 1234);
}

} // namespace
