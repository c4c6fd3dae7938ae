/*
 * Runs a layered state machine that picks clips by triggers and parameter values and blends from
 * one to the next. On an update, a layer that has states chooses one, moves its clips on and mixes
 * them into the shared pose; once the layers are done, the triggers taken are reset and the events
 * fired. Parameters sit in one map by hash, shared by the layers. Layers point into the controller
 * held by `started`, so changing controllers rebuilds them.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/Pose.h"
#include "engine/reflect/Register.h"

#include <fmt/format.h>

namespace Engine {
namespace {

std::string Describe(AnimatorId id) {
  return id.name.empty() ? std::to_string(id.hash) : std::string(id.name);
}

} // namespace

ENGINE_REGISTER(Animator, type) {
  type.Base<AnimationPlayer>()
      .Field("controller", &Animator::controller)
      .Field("keepStateWhenDisabled", &Animator::keepStateWhenDisabled)
      .Method(
          "SetTrigger", +[](Animator& animator, const std::string& name) { animator.SetTrigger(name); })
      .Method(
          "ResetTrigger", +[](Animator& animator, const std::string& name) { animator.ResetTrigger(name); })
      .Method(
          "SetTrue", +[](Animator& animator, const std::string& name) { animator.SetBool(name, true); })
      .Method(
          "SetFalse", +[](Animator& animator, const std::string& name) { animator.SetBool(name, false); })
      .Method("Play", +[](Animator& animator, const std::string& name) { animator.Play(name); });
}

void Animator::SetController(std::shared_ptr<AnimatorController> value) {
  controller = std::move(value);
  OnFieldsChanged();
}

// A change to another field, such as `keepStateWhenDisabled`, leaves the running states alone.
// While the animator is disabled, binding waits for the next enabling.
void Animator::OnFieldsChanged() {
  if (controller == started)
    return;
  Restart();
  ClipsChanged();
  if (IsActiveAndEnabled())
    Prepare();
}

void Animator::OnDisable() {
  if (!keepStateWhenDisabled)
    Restart();
}

void Animator::Restart() {
  // Keeps the controller alive for the plain pointers that the layers take below.
  started = controller;
  layers.clear();
  values.clear();
  if (!started)
    return;
  for (const AnimatorParameter& parameter : started->Parameters())
    values[StringToHash(parameter.name)] = parameter.initial;
  for (const AnimatorLayer& definition : started->Layers()) {
    Layer& layer = layers.emplace_back(Layer{.definition = &definition, .weight = definition.weight});
    if (!definition.states.all.empty())
      Enter(layer, *(layer.chosen = &definition.states.all.front()));
  }
}

std::vector<std::shared_ptr<AnimationClip>> Animator::Clips() const {
  return controller ? controller->Clips() : std::vector<std::shared_ptr<AnimationClip>>();
}

std::vector<AnimatorParameter> Animator::Parameters() const {
  return controller ? controller->Parameters() : std::vector<AnimatorParameter>();
}

void Animator::SetInteger(AnimatorId parameter, int value) {
  if (const auto found = values.find(parameter.hash); found != values.end())
    found->second = value;
  else
    Warn(fmt::format("There is no parameter \"{}\".", Describe(parameter)));
}

int Animator::GetInteger(AnimatorId parameter) const {
  const auto found = values.find(parameter.hash);
  return found == values.end() ? 0 : found->second;
}

void Animator::Play(AnimatorId state) {
  bool found = false;
  for (Layer& layer : layers) {
    if (const AnimatorState* wanted = layer.definition->states.Find(state)) {
      Enter(layer, *(layer.chosen = wanted));
      found = true;
    }
  }
  if (!found)
    Warn(fmt::format("There is no state \"{}\".", Describe(state)));
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
  if (layer < 0 || layer >= std::ssize(layers) || layers[layer].playing.empty())
    return {};
  const Playing& current = layers[layer].playing.back();
  const float length = current.state->clip->Length();
  // With a clip of 0.5 s, 0.75 s elapsed gives 1.5. A clip without length counts as played
  // through, which avoids dividing by zero.
  return {current.state->name, StringToHash(current.state->name),
          length > 0 ? static_cast<float>(current.elapsed / length) : 1, length};
}

void Animator::Enter(Layer& layer, const AnimatorState& state) {
  // A state that was never shown has nothing to blend from.
  std::erase_if(layer.playing, [](const Playing& playing) { return !playing.begun; });
  layer.playing.push_back({.state = &state, .weight = 0});
}

// Enters at most one state an update. `current` refers into `layer.playing`, which `Enter`
// changes, so it must not be read after that call.
void Animator::Choose(Layer& layer, std::vector<std::string_view>& takenTriggers) {
  const Playing& current = layer.playing.back();
  const AnimationClip& clip = *current.state->clip;
  const bool ended = current.begun && current.elapsed >= clip.Length();
  const auto holds = [this](const AnimatorParameter& wanted) { return GetInteger(wanted.name) == wanted.initial; };
  const auto isSet = [this](const std::string& trigger) { return GetBool(trigger); };

  // Of states whose conditions all hold at once, the first wins and keeps the layer.
  bool conditionsSettled = false;
  for (const AnimatorState& state : layer.definition->states.all) {
    if (!std::ranges::all_of(state.conditions, holds))
      continue;
    const bool reachable = state.from.empty() || std::ranges::count(state.from, current.state->name) > 0;
    if (state.triggers.empty()) {
      // Once the chosen state is met with its conditions holding, states after it that have only
      // conditions can't take over. Those before it still can, and triggers work throughout.
      conditionsSettled = conditionsSettled || &state == layer.chosen;
      if (conditionsSettled || !reachable)
        continue;
    } else {
      const auto trigger = std::ranges::find_if(state.triggers, isSet);
      if (!reachable || trigger == state.triggers.end())
        continue;
      // Noted even when the state is then left playing, so that the trigger does not stay set and
      // start it later. It is reset only after the last layer, so several layers can follow the
      // same trigger.
      takenTriggers.emplace_back(*trigger);
      if (&state == current.state && !state.restart && (clip.Loops() || !ended))
        continue;
    }
    return Enter(layer, *(layer.chosen = &state));
  }
  // Frees the chosen state to be entered again. Say `run`, wanted while `speed` is 1, has gone on
  // to its `next`: it is not re-entered while `speed` stays 1, but can be once an update has seen
  // another value.
  if (!std::ranges::all_of(layer.chosen->conditions, holds))
    layer.chosen = current.state;
  if (ended && !current.state->next.empty())
    Enter(layer, *layer.definition->states.Find(current.state->next));
}

void Animator::Advance(Layer& layer, float seconds, std::vector<ClipEvent>& events) {
  Playing& current = layer.playing.back();
  // The first update of a state passes -1, so that events at time 0 are due too; later ones go on
  // from where the last stopped.
  const double before = std::exchange(current.begun, true) ? current.elapsed : -1;
  for (Playing& playing : layer.playing)
    playing.elapsed += seconds * playing.state->speed;
  if (layer.weight > 0)
    current.state->clip->CollectEvents(before, current.elapsed, events);

  const float blend = current.state->blend;
  // A state alone in its layer shows in full at once. Otherwise, with a blend of 0.12 s and
  // updates of 0.03 s, it gains about a quarter each time.
  current.weight = blend > 0 && layer.playing.size() > 1 ? std::min(current.weight + seconds / blend, 1.0f) : 1;
  const auto fading = std::span(layer.playing).first(layer.playing.size() - 1);
  float total = 0;
  for (const Playing& playing : fading)
    total += playing.weight;
  // The older states share what the current one leaves, in their former proportions: at a current
  // weight of 0.5, weights of 0.6 and 0.2 become 0.375 and 0.125.
  for (Playing& playing : fading)
    playing.weight *= total > 0 ? (1 - current.weight) / total : 0;
  if (current.weight == 1)
    layer.playing.erase(layer.playing.begin(), layer.playing.end() - 1);
}

void Animator::Advance(float seconds) {
  // Room kept from one animator and frame to the next; one advanced from within this one takes room of its own.
  thread_local std::vector<std::string_view> room;
  std::vector<std::string_view> takenTriggers = std::exchange(room, {});
  takenTriggers.clear();
  std::vector<ClipEvent> events = EventRoom();
  for (Layer& layer : layers) {
    if (layer.playing.empty())
      continue;
    Choose(layer, takenTriggers);
    Advance(layer, seconds, events);
    for (const Playing& playing : layer.playing)
      GetPose().Mix(playing.state->clip, playing.elapsed, playing.weight * layer.weight);
    GetPose().EndLayer();
  }
  // Reset before the events fire, so that a trigger set by an event lasts until the next update.
  for (const std::string_view trigger : takenTriggers)
    ResetTrigger(trigger);
  takenTriggers.clear();
  room = std::move(takenTriggers);
  Present(std::move(events));
}

} // namespace Engine
