#include "engine/animation/AnimationPlayer.h"

#include "engine/animation/Pose.h"
#include "engine/base/KeptRoom.h"
#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

namespace Engine {

/// Advances the enabled players, after the tweens.
class AnimationSystem final : public System {
public:
  /// Room for a player that will be enabled later, made as its scene loads.
  void MakeRoomForOneMore() { playersAhead.Ask(players, Scenes::LoadCount()); }

  void Add(AnimationPlayer& player) {
    if (!std::exchange(player.listed, true))
      players.emplace_back(&player);
  }

  void AfterUpdate() override {
    // A player that a clip switches on joins the list here, and so is posed before it is first drawn.
    for (std::size_t i = 0; i < players.size(); ++i) {
      AnimationPlayer* player = players[i].Get();
      if (!player || !player->IsActiveAndEnabled())
        continue;
      const float delta = player->timeBase == TimeBase::Real ? Time::RealDelta() : Time::Delta();
      Guarded([&] { player->Advance(delta * std::max(player->speed, 0.0f)); });
    }
    std::erase_if(players,
                  [](const auto& player) { return !player || !(player->listed = player->IsActiveAndEnabled()); });
  }

private:
  std::vector<Ref<AnimationPlayer>> players;
  RoomAhead playersAhead;

  ENGINE_TYPE(AnimationSystem);
};

ENGINE_REGISTER(AnimationSystem, type) {
  type.Base<System>().Declare(UpdateOrder{-10});
}

ENGINE_REGISTER(AnimationPlayer, type) {
  type.Base<Component>().Field("speed", &AnimationPlayer::speed).Field("timeBase", &AnimationPlayer::timeBase);
}

void AnimationPlayer::OnEnable() {
  App().Get<AnimationSystem>().Add(*this);
  if (pose)
    pose->Resume();
  Prepare();
}

void AnimationPlayer::OnLoadedHidden() {
  App().Get<AnimationSystem>().MakeRoomForOneMore();
  Prepare();
}

void AnimationPlayer::Prepare() {
  // Once is enough: what was not found then, or has gone since, is bound at its first mix. Asked again on every
  // enabling, listing the clips would cost an object switched on and off as a round shows its steps.
  if (prepared)
    return;
  prepared = true;
  for (const auto& clip : Clips()) {
    // One made for the asking, which nothing else holds, is bound when it plays.
    if (clip.use_count() == 1)
      continue;
    GetPose().Prepare(clip);
    // A sound's event is kept a place too, since every event is looked up as it fires.
    for (const ClipEvent& event : clip->Events()) {
      WiredCall& bound = BoundCall(event);
      if (event.call)
        event.Prepare(Owner(), bound);
    }
  }
}

Pose& AnimationPlayer::GetPose() {
  if (!pose)
    pose = std::make_shared<Pose>(Owner(), Delegate<void(std::string_view)>{this, &AnimationPlayer::Warn});
  return *pose;
}

namespace {
thread_local std::vector<ClipEvent> eventRoom;
} // namespace

std::vector<ClipEvent> AnimationPlayer::EventRoom() {
  return TakeRoom(eventRoom);
}

void AnimationPlayer::Present(std::vector<ClipEvent> events) {
  GetPose().Write();
  for (const ClipEvent& event : events)
    if (IsAlive())
      Guarded([&] { event.Fire(Owner(), [this](std::string_view problem) { Warn(problem); }, BoundCall(event)); });
  GiveBackRoom(eventRoom, events);
}

WiredCall& AnimationPlayer::BoundCall(const ClipEvent& event) {
  const auto known = std::ranges::find(boundCalls, event.call, &decltype(boundCalls)::value_type::first);
  if (known != boundCalls.end())
    return known->second;
  // Those of clips that are gone are let go.
  std::erase_if(boundCalls, [](const auto& bound) { return bound.first.use_count() == 1; });
  return boundCalls.emplace_back(event.call, WiredCall()).second;
}

void AnimationPlayer::Warn(std::string_view problem) const {
  if (logWarnings && IsAlive())
    Log::Warning("{} of {}: {}", GetType().Name(), Owner().Path(), problem);
}

std::vector<std::string> AnimationPlayer::Problems() const {
  std::vector<std::string> problems;
  const auto note = [&problems](std::string_view problem) { problems.emplace_back(problem); };
  for (const auto& clip : Clips()) {
    for (const Track& track : clip->Tracks()) {
      try {
        TrackTarget::Find(Owner(), track);
      } catch (const Exception& problem) {
        note(problem.what());
      }
    }
    for (const ClipEvent& event : clip->Events())
      event.Check(Owner(), note);
  }
  return problems;
}

} // namespace Engine
