/*
 * Takes one input snapshot per frame of play, from the device or from a recorded session, and
 * passes device input on to the simulator while it runs. `Init` subscribes to the round's state
 * changes, which open and close the gate that `OnUpdate` checks first. The frame counter links
 * recording and replay: input is stored under it and looked up by it.
 */
#include "minigames/round/MinigameInputs.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "events/EventManager.h"
#include "events/MinigameEvents.h"
#include "framework/services/Service.h"
#include "minigames/round/FSM_Minigame.h"
#include "minigames/session/MinigameService.h"
#include "minigames/simulator/MinigameSimulator.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(MinigameInputs, type) {
  type.Base<Component>().Declare(UpdateOrder{-100});
}

void MinigameInputs::Init() {
  Nimbrel::Events::EventManager::Listen<Events::MinigameStateChangedEvent>({this, &MinigameInputs::OnStateChanged});
}

const Touch& MinigameInputs::GetTouch() const {
  return App().Get<Input>().GetTouch(0);
}

void MinigameInputs::OnStateChanged(const Events::MinigameStateChangedEvent&) {
  acceptInputs = FSM_Minigame::IsInState(RoundState::Play);
}

void MinigameInputs::OnUpdate() {
  if (!acceptInputs || Service::Get<MinigameService>()->MinigamePaused())
    return;
  // Stamped only past the gate, which is how `IsFresh` tells a new snapshot from one left
  // standing.
  takenInFrame = Time::FrameCount();

  const auto simulator = MinigameSimulator::Instance();
  // Counted before the read or the lookup, so the first counted frame is 1 in a recording and in
  // its replay alike.
  if (simulator->MinigameSimulationRunning())
    ++currentFrame;
  if (simulator->MinigameSimulationRunning() && simulator->SimulationMode() == EMinigameSimMode::SimulateSession)
    Replay();
  else
    ReadDevice();
}

void MinigameInputs::ReadDevice() {
  const auto record = [this] {
    if (const auto simulator = MinigameSimulator::Instance(); simulator->MinigameSimulationRunning())
      simulator->AddNewInputToCurrentSession(touch, gyroAcceleration, currentFrame);
  };
  const Input& input = App().Get<Input>();
  if (FSM_Minigame::ActiveMinigame()->requiresGyroscope) {
    gyroAcceleration = input.Acceleration();
    record();
  }
  touchCount = input.TouchCount() == 1 ? 1 : 0;
  if (touchCount == 1) {
    touch = input.GetTouch(0);
    record();
  }
}

void MinigameInputs::Replay() {
  const std::vector<InputRecord>& records = MinigameSimulator::Instance()->Session().Records;
  // A frame without a record is replayed as no touch; `touch` and `gyroAcceleration` then keep
  // their earlier values.
  const auto record = std::ranges::find(records, currentFrame, &InputRecord::FrameCount);
  touchCount = record != records.end() ? 1 : 0;
  if (touchCount == 0)
    return;
  gyroAcceleration = record->GyroAcceleration;
  touch = record->Touch;
  Log::Info("MinigameInputs - Touch found at frame {} with phase {}", currentFrame, EnumName(touch.phase));
}

} // namespace Kivo4
