#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class Material;
} // namespace Engine

namespace Kivo4 {

/// A number that glides after the weight it is given, without overshooting.
class SmoothedWeight : public Engine::Component {
public:
  void SetWeight(float value) { weight = value; }
  void IncreaseWeight(float value) { weight += value; }
  void DecreaseWeight(float value) { weight -= value; }

private:
  virtual float Limit(float value) const { return value; }
  virtual void Write(float value) = 0;

  void OnEnable() override;
  void OnUpdate() override;

  float weight = 0;
  float current = 0;
  float velocity = 0;

  ENGINE_TYPE(SmoothedWeight);
};

/// Drives a number of a material.
class MaterialMatchCounter : public SmoothedWeight {
private:
  void Write(float value) override;

  std::shared_ptr<Engine::Material> material;
  std::string variable;

  ENGINE_TYPE(MaterialMatchCounter);
};

/// Drives the weight of an animator's layer, between 0 and 1.
class SetAnimationLayerWeight : public SmoothedWeight {
private:
  float Limit(float value) const override { return Engine::Clamp01(value); }
  void Write(float value) override;

  Engine::Ref<Engine::Animator> animator;
  int layer = 0;

  ENGINE_TYPE(SetAnimationLayerWeight);
};

} // namespace Kivo4
