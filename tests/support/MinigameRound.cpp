/*
 * Takes a fresh account to the title, starts a session of a single minigame there and returns
 * shortly after play begins. Strokes and carries turn world points into screen points through the
 * play camera and hand them to the driver's pointer. Outcome then follows the round through its
 * outro.
 */
#include "support/MinigameRound.h"

#include "engine/animation/Timeline.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "framework/services/Service.h"
#include "minigames/round/FSM_Minigame.h"
#include "minigames/round/MinigameController.h"
#include "minigames/session/MinigameService.h"

using namespace Engine;
using namespace Kivo4;

namespace Testing {

MinigameRound::MinigameRound(std::string minigameId, int level) : id(std::move(minigameId)), level(level) {
  host->PrepareNextAccount({});
  StartAtTitle();
  const auto session = Nimbrel::GameFramework::Service::Get<MinigameService>();
  Await(session->GetMinigameDataById(id));
  session->StartMinigamesSession(std::make_shared<MGPlaylistSettings>(MGPlaylistSettings{"Trial", {id}}),
                                 EPlaylistModes::Default, false);
  // Comes before the wait for the intro, so the level is set before play. Level 0 adds nothing.
  session->IncreaseDifficultyModifier(static_cast<float>(level));

  WaitUntil([] { return FSM_Minigame::IsInState(RoundState::Intro); }, "the intro");
  RunFor(1);
  Photograph("intro");
  WaitUntil([] { return FSM_Minigame::IsInState(RoundState::Play); }, "play");
  RunFor(0.3);
  Photograph("play");
}

Vec2 MinigameRound::ScreenPoint(const Vec3& world) const {
  return MinigameController::Instance()->GetPlayStateCamera()->WorldToScreenPoint(world);
}

Vec2 MinigameRound::PlaceOf(const Ref<GameObject>& object) const {
  return ScreenPoint(object->GetTransform().Position());
}

void MinigameRound::Stroke(const std::vector<Vec3>& points, double secondsEach) {
  // An empty list throws here, before the finger is down. A single point makes a tap, since the
  // loop has nothing to do.
  PressAt(ScreenPoint(points.at(0)));
  for (const Vec3& point : std::span(points).subspan(1))
    MoveTo(ScreenPoint(point), secondsEach);
  Release();
}

void MinigameRound::Carry(const std::vector<Vec3>& points, double secondsEach) {
  PressAt(ScreenPoint(points.at(0)));
  // The rests here and before the release keep the grip and the drop apart from the movement.
  // Three points at 0.3 seconds each take about 0.1 + 0.6 + 0.2 = 0.9 seconds.
  RunFor(0.1);
  for (const Vec3& point : std::span(points).subspan(1))
    GlideTo(ScreenPoint(point), secondsEach);
  RunFor(0.2);
  Release();
}

bool MinigameRound::Decided() const {
  return MinigameController::Instance()->OutcomeRecap() != nullptr;
}

EMinigameOutcome MinigameRound::Outcome() {
  WaitUntil([] { return FSM_Minigame::IsInState(RoundState::Outro); }, "the outro");
  const EMinigameOutcome outcome = MinigameController::Instance()->OutcomeRecap()->Outcome;
  // The outcome's name picks the timeline, so the stage needs an "Outro" object for each outcome
  // that a test reaches.
  const auto joke = Get<Timeline>("Stage/Outro" + EnumName(outcome));
  for (const char* moment : {"1", "2"}) {
    // The pictures fall at 40% and 80% of the joke: for one of 5 seconds, at 2 and 4, which leaves
    // 1 for the wait below.
    RunFor(joke->Duration() * 0.4);
    Photograph(EnumName(outcome) + moment);
  }
  // A joke that has been destroyed counts as ended.
  WaitUntil([joke] { return !joke || !joke->IsPlaying(); }, "the end of the joke", 5);
  return outcome;
}

void MinigameRound::Photograph(std::string_view moment) const {
  // Taking a screenshot is what makes the driver draw, so ordinary runs skip that cost.
  if (std::getenv("KIVO4_SHOTS"))
    SaveScreenshot(fmt::format("{}-{}-{}", id, level, moment));
}

} // namespace Testing
