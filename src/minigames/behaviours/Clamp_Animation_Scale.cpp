/*
 * Snaps the scale of a bean's face joints to 0 or 1 after animation. OnStart collects the joints
 * by name once, and OnLateUpdate rewrites them while corrections apply.
 */
#include "minigames/behaviours/Clamp_Animation_Scale.h"

#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"
#include "minigames/behaviours/Character.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(Clamp_Animation_Scale, type) {
  type.Base<Component>();
}

void Clamp_Animation_Scale::OnStart() {
  const auto joints = Owner().GetComponentsInChildren<Transform>();
  const auto take = [&](const std::string& expression) {
    // A joint that the model lacks is left out, so a rig may have just some of the expressions.
    if (const auto joint = std::ranges::find(joints, expression + "_AuxSHJnt", &Transform::Name); joint != joints.end())
      transform_array.push_back(*joint);
  };
  for (const std::string mouth : {"Angry", "Frowning", "Happy", "Shocked", "Smiling", "Surprised"})
    take("Mouth_" + mouth + "_01");
  for (const std::string eye : {"R_Eye_", "L_Eye_"})
    for (const char* look : {"Angry_01", "Closed_01", "Closed_02", "Cross_01", "HalfTop_01", "Happy_01", "Joy_01",
                             "Neutral_01", "Sad_01", "Sparkle_01"})
      take(eye + look);
}

void Clamp_Animation_Scale::OnLateUpdate() {
  if (!RigCorrectionsApply())
    return;
  for (const auto& joint : transform_array) {
    // The x scale decides for all three axes: 0.4 becomes 0 and hides the joint, 0.5 becomes 1.
    joint->SetLocalScale(Vec3(joint->LocalScale().x < 0.5f ? 0 : 1));
    // Clears the offset too, which a blend could leave somewhere between two clips.
    joint->SetLocalPosition(Vec3(0));
  }
}

} // namespace Kivo4
