#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/reflect/Record.h"

namespace Engine {

/// The name of a state or parameter, or its hash. Only for passing: it does not keep the name alive.
struct AnimatorId {
  constexpr AnimatorId(int hash) : hash(hash) {}
  constexpr AnimatorId(const char* name) : AnimatorId(std::string_view(name)) {}
  AnimatorId(const std::string& name) : AnimatorId(std::string_view(name)) {}
  constexpr AnimatorId(std::string_view name) : name(name) {
    unsigned mixed = 2166136261U;
    for (const char letter : name)
      mixed = (mixed ^ static_cast<unsigned char>(letter)) * 16777619U;
    hash = static_cast<int>(mixed);
  }

  int hash = 0;
  std::string_view name;
};

struct AnimatorParameter {
  enum class Kind { Trigger, Bool, Integer };

  std::string name;
  Kind kind = Kind::Trigger;
  int initial = 0;
};

/// A clip, and when to go to it.
struct AnimatorState {
  void ReadJson(const JsonReader& reader);

  std::string name;
  /// Never null.
  std::shared_ptr<AnimationClip> clip;
  /// Any of these leads here. A state with neither triggers nor conditions has its name as its trigger.
  std::vector<std::string> triggers;
  /// Each parameter must have its `initial` value.
  std::vector<AnimatorParameter> conditions;
  /// The states that it can be reached from; all unless given.
  std::vector<std::string> from;
  /// Follows when the clip ends.
  std::string next;
  /// The seconds over which it takes over.
  float blend = 0.12f;
  float speed = 1;
  /// Whether its trigger starts it again while it is still playing.
  bool restart = false;
};

struct AnimatorLayer {
  struct States {
    void ReadJson(const JsonReader& reader);
    /// Null for an unknown name.
    const AnimatorState* Find(AnimatorId state) const;

    /// The first is where the layer starts.
    std::vector<AnimatorState> all;
  };

  float weight = 1;
  States states;

  ENGINE_RECORD(weight, states);
};

/// The states of an `Animator`, in layers. The parameters are those that the states mention.
class AnimatorController final : public Asset {
public:
  /// The base layer, then the authored "layers".
  const std::vector<AnimatorLayer>& Layers() const { return layers; }
  const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
  /// Each once.
  std::vector<std::shared_ptr<AnimationClip>> Clips() const;

  void OnFieldsChanged() override;

private:
  struct InitialValues {
    void ReadJson(const JsonReader& reader);
    std::vector<AnimatorParameter> all;
  };

  void Declare(AnimatorParameter parameter);

  AnimatorLayer::States baseStates;
  std::vector<AnimatorLayer> upperLayers;
  InitialValues initialValues;
  std::vector<AnimatorLayer> layers;
  std::vector<AnimatorParameter> parameters;

  ENGINE_TYPE(AnimatorController);
};

} // namespace Engine
