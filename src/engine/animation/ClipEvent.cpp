#include "engine/animation/ClipEvent.h"

#include "engine/audio/Audio.h"
#include "engine/content/AssetResolver.h"
#include "engine/reflect/JsonReader.h"
#include "engine/scene/WiredEvent.h"

#include <fmt/format.h>

namespace Engine {
namespace {

/// A call that leads nowhere does nothing.
WiredCall Bind(const ClipEvent& event, GameObject& player, ClipEvent::Report report) {
  const AssetResolver resolver(&player);
  const std::string source = fmt::format("The event at {} s", event.time);
  WiredCall call;
  try {
    call.ReadJson(JsonReader(*event.call, {.source = source, .strict = true, .resolver = &resolver}));
  } catch (const Exception& problem) {
    report(problem.what());
  }
  return call;
}

} // namespace

void ClipEvent::Check(GameObject& player, Report report) const {
  if (call)
    Bind(*this, player, report);
  else if (!Audio::FindItem(sound))
    report(fmt::format("There is no sound \"{}\".", sound));
}

void ClipEvent::Prepare(GameObject& player, WiredCall& bound) const {
  if (call && !bound.Target())
    bound = Bind(*this, player, [](std::string_view) {});
}

void ClipEvent::Fire(GameObject& player, Report report, WiredCall& bound) const {
  if (!call) {
    Audio::Play(sound);
    return;
  }
  if (!bound.Target())
    bound = Bind(*this, player, report);
  // What it calls may fire the player's events again, and move the room that `bound` is in.
  const WiredCall fired = bound;
  fired();
}

} // namespace Engine
