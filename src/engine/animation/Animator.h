#pragma once

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimatorController.h"

namespace Engine {

struct AnimatorStateInfo {
  std::string name;
  int shortNameHash = 0;
  /// In lengths of its clip. It goes on past 1, whether or not the clip loops.
  float normalizedTime = 0;
  float length = 0;
};

/// Plays the states of a controller. A field that no playing state moves goes back to the value it had before.
/// Parameters may be set at any time and take effect at the next update; an unknown one only warns.
class Animator final : public AnimationPlayer {
public:
  static constexpr int StringToHash(std::string_view name) { return AnimatorId(name).hash; }

  const std::shared_ptr<AnimatorController>& Controller() const { return controller; }
  /// Another controller starts from its first states and initial parameters.
  void SetController(std::shared_ptr<AnimatorController> value);
  /// Otherwise disabling it resets states and parameters.
  void SetKeepStateWhenDisabled(bool value) { keepStateWhenDisabled = value; }

  std::vector<AnimatorParameter> Parameters() const;
  /// It stays set until a state takes it.
  void SetTrigger(AnimatorId trigger) { SetInteger(trigger, 1); }
  void ResetTrigger(AnimatorId trigger) { SetInteger(trigger, 0); }
  void SetBool(AnimatorId parameter, bool value) { SetInteger(parameter, value ? 1 : 0); }
  bool GetBool(AnimatorId parameter) const { return GetInteger(parameter) != 0; }
  void SetInteger(AnimatorId parameter, int value);
  int GetInteger(AnimatorId parameter) const;

  /// Starts the state of that name, in whichever layers have one.
  void Play(AnimatorId state);
  /// The state last entered, even while it is still blending in. Empty without one.
  AnimatorStateInfo CurrentState(int layer = 0) const;

  /// These two throw for a layer that is not there.
  float LayerWeight(int layer) const { return At(layers, layer).weight; }
  void SetLayerWeight(int layer, float weight) { At(layers, layer).weight = Clamp01(weight); }

  void OnFieldsChanged() override;

private:
  struct Playing {
    const AnimatorState* state = nullptr;
    double elapsed = 0;
    float weight = 1;
    bool begun = false;
  };

  struct Layer {
    const AnimatorLayer* definition = nullptr;
    float weight = 1;
    /// The current state is last, after those that are fading out.
    std::vector<Playing> playing;
    /// The last state entered other than by `next`, whose conditions must not pull the layer back to it.
    const AnimatorState* chosen = nullptr;
  };

  void OnDisable() override;
  void Advance(float seconds) override;
  std::vector<std::shared_ptr<AnimationClip>> Clips() const override;

  void Restart();
  void Choose(Layer& layer, std::vector<std::string_view>& takenTriggers);
  static void Enter(Layer& layer, const AnimatorState& state);
  static void Advance(Layer& layer, float seconds, std::vector<ClipEvent>& events);

  std::shared_ptr<AnimatorController> controller;
  bool keepStateWhenDisabled = false;
  /// The controller that `layers` point into.
  std::shared_ptr<AnimatorController> started;
  std::vector<Layer> layers;
  OrderedMap<int, int> values;

  ENGINE_TYPE(Animator);
};

} // namespace Engine
