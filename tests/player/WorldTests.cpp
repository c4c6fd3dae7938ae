/*
 * Gives the player more progress than the world settings have room for, once in areas and once in
 * environments. In both cases the world service must make the first area of the first environment
 * active while still pointing at the player's latest record.
 */
#include "backend/ServerService.h"
#include "core/settings/WorldSettings.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "player/WorldService.h"
#include "support/OnlineGame.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Kivo4;
using Nimbrel::GameFramework::Service;

namespace {

TEST(World, ProgressBeyondTheSettingsStandsInTheFirstArea) {
  Testing::OnlineGame game;
  game.Start({&TypeOf<MinigameService>(), &TypeOf<WorldService>()});
  const auto world = Service::Get<WorldService>();
  const auto settings = WorldSettings::Settings();
  auto& environments = ServerService::User()->WorldPlayerData()->EnvironmentsProgress;

  // Captures the progress list by reference, so the second call sees the environments added in
  // between.
  const auto expectFirstArea = [&] {
    world->SetActiveData();
    EXPECT_EQ(world->ActiveEnvSettings(), settings->Environments.at(0));
    EXPECT_EQ(world->ActiveAreaSettings(), settings->Environments.at(0)->Areas.at(0));
    EXPECT_EQ(world->ActiveAreaSavedData(), environments.back()->AreasProgress.back()) << "the record stays";
  };

  // A record of an area that its environment no longer has.
  auto& areas = environments.at(0)->AreasProgress;
  // The loop ends with one record more than there are areas: with three areas in the settings it
  // stops at four, and the last has no counterpart.
  while (areas.size() <= settings->Environments.at(0)->Areas.size())
    areas.push_back(std::make_shared<AreaPlayerData>());
  expectFirstArea();
  // A record of an environment that is gone.
  areas.resize(1);
  // The areas were cut back to one first, so that the surplus environment is the sole mismatch in
  // this second case.
  while (environments.size() <= settings->Environments.size())
    environments.push_back(std::make_shared<EnvironmentPlayerData>(*environments.at(0)));
  expectFirstArea();
}

} // namespace
