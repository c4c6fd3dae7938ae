#pragma once

#include "engine/reflect/Record.h"
#include "engine/scene/Component.h"

#include <map>

namespace Engine {
class Animator;
class AnimatorController;
} // namespace Engine

namespace Animation_Animation_Namespace {

/// Holds the locked channels of one bone at its rest pose plus an offset.
struct Bone_Override {
  std::string name;
  bool lock_position = false, lock_rotation = false, lock_scale = false;
  Engine::Vec3 position_offset{0}, rotation_offset{0}, scale_offset{0};

  ENGINE_RECORD(name, lock_position, lock_rotation, lock_scale, position_offset, rotation_offset, scale_offset);
};

struct Base_Bone {
  Engine::Ref<Engine::GameObject> game_object;
  Engine::Vec3 local_position;
  Engine::Quat local_rotation;
  Engine::Vec3 local_scale;
};

/// Fits the clips that all beans share to one bean's build. Its bones are the object "Rig" and everything below.
class Adjust_Animation : public Engine::Component {
public:
  /// In the order of the hierarchy.
  static std::vector<std::string> BoneNames(const Engine::GameObject& bean);

private:
  void OnStart() override;
  void OnLateUpdate() override;
  bool AppliesToController() const;

  std::vector<Bone_Override> bone_overrides;
  bool enable_animation_controller_filter = false;
  std::vector<std::shared_ptr<Engine::AnimatorController>> enabled_animation_controllers;

  std::map<std::string, Base_Bone> name_to_object;
  Engine::Ref<Engine::Animator> animator;

  ENGINE_TYPE(Adjust_Animation);
};

} // namespace Animation_Animation_Namespace
