/*
 * Reads the states of an animator from JSON and prepares them for play. Reading fills the authored
 * fields; `OnFieldsChanged` then derives from them the layers and parameters that the getters give
 * out, so it has to run after they change. The names that states use for each other are checked as
 * a layer is read, so that playing can follow them unchecked.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/reflect/Register.h"

namespace Engine {
namespace {

std::vector<std::string> ReadNames(const JsonReader& reader) {
  return reader.IsList() ? reader.As<std::vector<std::string>>() : std::vector{reader.Text()};
}

// Serves both initial values and conditions, where `initial` is the value wanted. A bool becomes 1
// or 0, so that both kinds compare as integers.
std::vector<AnimatorParameter> ReadValues(const JsonReader& reader) {
  std::vector<AnimatorParameter> values;
  reader.ForEachMember([&values](const std::string& name, const JsonReader& value) {
    if (value.IsBool())
      values.push_back({name, AnimatorParameter::Kind::Bool, value.Bool() ? 1 : 0});
    else
      values.push_back({name, AnimatorParameter::Kind::Integer, value.As<int>()});
  });
  return values;
}

} // namespace

ENGINE_REGISTER(AnimatorController, type) {
  type.Base<Asset>()
      .Field("states", &AnimatorController::baseStates)
      .Field("layers", &AnimatorController::upperLayers)
      .Field("parameters", &AnimatorController::initialValues);
}

void AnimatorState::ReadJson(const JsonReader& reader) {
  if (reader.IsText())
    return reader.Read(clip);

  const auto read = [&reader](std::string_view member, auto& value) {
    if (const auto given = reader.Member(member))
      given->Read(value);
  };
  read("clip", clip);
  read("next", next);
  read("blend", blend);
  read("speed", speed);
  read("restart", restart);
  if (const auto given = reader.Member("on"))
    triggers = ReadNames(*given);
  if (const auto given = reader.Member("from"))
    from = ReadNames(*given);
  if (const auto given = reader.Member("when"))
    conditions = ReadValues(*given);

  // Members not listed here are read as those of a clip written in place. They serve when no
  // `clip` is given; beside one, a length or a loop among them is refused.
  auto own = std::make_shared<AnimationClip>();
  ReadFields(reader, *own, {"clip", "next", "blend", "speed", "restart", "on", "from", "when"});
  if (!clip)
    clip = std::move(own);
  else if (own->Length() > 0 || own->Loops())
    reader.Fail("a state has either a \"clip\" or a clip's own members");
}

void AnimatorLayer::States::ReadJson(const JsonReader& reader) {
  all.clear();
  reader.ForEachMember([this](const std::string& name, const JsonReader& member) {
    AnimatorState& state = all.emplace_back(member.As<AnimatorState>());
    state.name = name;
    if (state.triggers.empty() && state.conditions.empty())
      state.triggers = {name};
  });
  // Checked only once all the states are read, since one may name another further down.
  // `Animator::Choose` relies on this when it dereferences the state found for `next`.
  const auto require = [&](const std::string& name) {
    if (!Find(name))
      reader.Fail("there is no state \"" + name + "\"");
  };
  for (const AnimatorState& state : all) {
    std::ranges::for_each(state.from, require);
    if (!state.next.empty())
      require(state.next);
  }
}

const AnimatorState* AnimatorLayer::States::Find(AnimatorId state) const {
  const auto found = std::ranges::find(all, state.hash, [](const auto& each) { return AnimatorId(each.name).hash; });
  return found == all.end() ? nullptr : &*found;
}

void AnimatorController::InitialValues::ReadJson(const JsonReader& reader) {
  all = ReadValues(reader);
}

void AnimatorController::OnFieldsChanged() {
  layers = {{1, baseStates}};
  layers.insert(layers.end(), upperLayers.begin(), upperLayers.end());
  // Authored values go in first, and `Declare` skips a name already there, so they keep their kind
  // and value.
  parameters = initialValues.all;
  for (const AnimatorLayer& layer : layers) {
    for (const AnimatorState& state : layer.states.all) {
      for (const std::string& trigger : state.triggers)
        Declare({trigger, AnimatorParameter::Kind::Trigger});
      // Passes on the name and kind but not the value wanted: a condition of `speed` 2 with no
      // authored value declares `speed` at 0, and so does not hold at first.
      for (const AnimatorParameter& condition : state.conditions)
        Declare({condition.name, condition.kind});
    }
  }
}

void AnimatorController::Declare(AnimatorParameter parameter) {
  if (std::ranges::find(parameters, parameter.name, &AnimatorParameter::name) == parameters.end())
    parameters.push_back(std::move(parameter));
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::Clips() const {
  std::vector<std::shared_ptr<AnimationClip>> clips;
  for (const AnimatorLayer& layer : layers)
    for (const AnimatorState& state : layer.states.all)
      if (std::ranges::find(clips, state.clip) == clips.end())
        clips.push_back(state.clip);
  return clips;
}

} // namespace Engine
