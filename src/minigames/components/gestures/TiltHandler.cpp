/*
 * Feeds the device's acceleration to the object's Rigidbody as a force and to listeners as events.
 * In each fresh frame of play, ProcessTiltInput adapts the reading, OnUpdate limits its length,
 * the events are raised, and the force comes last. Sensitivity scales only the force, so the
 * thresholds compare with the unscaled tilt.
 */
#include "minigames/components/gestures/TiltHandler.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Register.h"
#include "minigames/round/MinigameController.h"
#include "minigames/round/MinigameInputs.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(TiltHandler, type) {
  type.Base<MinigameComponent>()
      .Field("onTilting", &TiltHandler::onTilting)
      .Field("onTiltingX", &TiltHandler::onTiltingX)
      .Field("onTiltingY", &TiltHandler::onTiltingY)
      .Field("onTiltingZ", &TiltHandler::onTiltingZ)
      .Field("onNegativeTiltingX", &TiltHandler::onNegativeTiltingX)
      .Field("onNegativeTiltingY", &TiltHandler::onNegativeTiltingY)
      .Field("onNegativeTiltingZ", &TiltHandler::onNegativeTiltingZ)
      .Field("tiltingXThreshold", &TiltHandler::tiltingXThreshold)
      .Field("tiltingYThreshold", &TiltHandler::tiltingYThreshold)
      .Field("tiltingZThreshold", &TiltHandler::tiltingZThreshold)
      .Field("useClamp", &TiltHandler::useClamp)
      .Field("xClamp", &TiltHandler::xClamp)
      .Field("yClamp", &TiltHandler::yClamp)
      .Field("zClamp", &TiltHandler::zClamp)
      .Field("sensitivity", &TiltHandler::sensitivity)
      .Field("reverseInputs", &TiltHandler::reverseInputs);
  DescribeScaling(type, "sensitivity", &TiltHandler::sensitivityScaling);
}

void TiltHandler::OnStart() {
  // An enabled scaling replaces the sensitivity set in the field.
  if (sensitivityScaling.enabled)
    sensitivity = sensitivityScaling.At(DifficultyLevel());
}

Vec3 TiltHandler::ProcessTiltInput(Vec3 input) const {
  if (reverseInputs)
    input = -input;
  // Clamps after the reversal, so the limits apply to the reversed value: with an `xClamp` of -0.2
  // to 1, an input of 0.5 becomes -0.5 and then -0.2.
  return useClamp ? glm::clamp(input, Vec3(xClamp.x, yClamp.x, zClamp.x), Vec3(xClamp.y, yClamp.y, zClamp.y)) : input;
}

void TiltHandler::OnUpdate() {
  if (!InPlay() || !Controller()->Inputs()->IsFresh())
    return;
  Vec3 tilt = ProcessTiltInput(Controller()->Inputs()->GyroAcceleration());
  // Shortens only vectors longer than 1: (3, 0, 4) becomes (0.6, 0, 0.8), while (0.3, 0, 0) stays.
  // The floor of 1 also prevents division by zero.
  tilt /= std::max(1.f, glm::length(tilt));

  onTilting(tilt);
  // The axes are tested independently, so one frame can raise several of these events.
  if (tilt.x > tiltingXThreshold)
    onTiltingX();
  if (tilt.y > tiltingYThreshold)
    onTiltingY();
  if (tilt.z > tiltingZThreshold)
    onTiltingZ();
  if (tilt.x < -tiltingXThreshold)
    onNegativeTiltingX();
  if (tilt.y < -tiltingYThreshold)
    onNegativeTiltingY();
  if (tilt.z < -tiltingZThreshold)
    onNegativeTiltingZ();
  GetComponent<Rigidbody>()->AddForce(sensitivity * tilt);
}

} // namespace Kivo4
