/*
 * Switches an area decoration on and off and passes its pose to the animator. Each change ends in
 * SetPose, which looks up the animator on first use and keeps it for later calls.
 */
#include "player/AreaItem.h"

#include "core/constants/GameConstants.h"
#include "engine/animation/Animator.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(AreaItem, type) {
  type.Base<Component>().Field("animator", &AreaItem::animator).Field("sparkleObject", &AreaItem::sparkleObject);
}

void AreaItem::Hide() {
  Owner().SetActive(false);
  if (sparkleObject)
    sparkleObject->SetActive(false);
  SetPose(Pose::Hidden);
}

void AreaItem::ShowSparkle() {
  if (sparkleObject)
    sparkleObject->SetActive(true);
}

void AreaItem::Show(Pose pose, bool shouldSparkle) {
  Owner().SetActive(true);
  if (shouldSparkle)
    ShowSparkle();
  SetPose(pose);
}

void AreaItem::SetPose(Pose pose) {
  if (!animator)
    animator = GetComponent<Animator>();
  // The number comes from the enumerator's position: Hidden is 0, Revealing 1, Shown 2. Reordering
  // Pose would change what the animator receives.
  animator->SetInteger(GameConstants::AreaItemRevealAnimParam, static_cast<int>(pose));
}

} // namespace Kivo4
