/*
 * Corrects bones after the animation has posed them for the frame. OnStart records the local pose
 * of the rig's bones by name, and OnLateUpdate looks up each override there and rewrites its
 * locked channels, provided that the round and the animator's controller allow it.
 */
#include "minigames/behaviours/Adjust_Animation.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"
#include "minigames/behaviours/Character.h"

using namespace Engine;

namespace Animation_Animation_Namespace {

namespace {

std::vector<Ref<Transform>> BonesOf(const GameObject& bean) {
  return bean.FindDescendant("Rig")->GetComponentsInChildren<Transform>(Search::All);
}

} // namespace

ENGINE_REGISTER(Adjust_Animation, type) {
  type.Base<Component>()
      .Field("_bone_overrides", &Adjust_Animation::bone_overrides)
      .Field("_enable_animation_controller_filter", &Adjust_Animation::enable_animation_controller_filter)
      .Field("_enabled_animation_controllers", &Adjust_Animation::enabled_animation_controllers);
}

std::vector<std::string> Adjust_Animation::BoneNames(const GameObject& bean) {
  std::vector<std::string> names;
  for (const auto& bone : BonesOf(bean))
    names.push_back(bone->Name());
  return names;
}

void Adjust_Animation::OnStart() {
  // The pose found here is the base for the offsets, so it has to be read before a clip moves the
  // bones. Bones that share a name share one entry, and the last one keeps it.
  for (const auto& bone : BonesOf(Owner()))
    name_to_object[bone->Name()] = {&bone->Owner(), bone->LocalPosition(), bone->LocalRotation(), bone->LocalScale()};
  animator = GetComponentInChildren<Animator>();
}

bool Adjust_Animation::AppliesToController() const {
  if (!animator || !animator->Controller())
    return false;
  // With the filter on, an empty list matches no controller and nothing is adjusted.
  return !enable_animation_controller_filter ||
         std::ranges::any_of(enabled_animation_controllers, [this](const auto& listed) {
           // Compared by name, so another controller object of the same name passes too. Empty
           // slots are skipped.
           return listed && listed->Name() == animator->Controller()->Name();
         });
}

void Adjust_Animation::OnLateUpdate() {
  if (!Kivo4::RigCorrectionsApply() || !AppliesToController())
    return;
  for (const Bone_Override& change : bone_overrides) {
    const auto found = name_to_object.find(change.name);
    // An override for a bone that this rig lacks is ignored.
    if (found == name_to_object.end())
      continue;
    const Base_Bone& rest = found->second;
    Transform& bone = rest.game_object->GetTransform();
    // Built from the recorded pose and not from the present one, so offsets do not add up over the
    // frames: a rest x of 2 with an offset of 0.5 gives 2.5 each time.
    if (change.lock_position)
      bone.SetLocalPosition(rest.local_position + change.position_offset);
    // Multiplied on the right, so the offset turns the bone about its own axes at rest.
    if (change.lock_rotation)
      bone.SetLocalRotation(rest.local_rotation * FromEuler(change.rotation_offset));
    // Added, not multiplied: an offset of 0 keeps the rest scale.
    if (change.lock_scale)
      bone.SetLocalScale(rest.local_scale + change.scale_offset);
  }
}

} // namespace Animation_Animation_Namespace
