/*
 * Plays one cue from OnCreate if the object also carries an Image; a reference that lacks a name
 * leaves it silent.
 */
#include "core/audio/AudioImageBasic.h"

#include "engine/canvas/Image.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(AudioImageBasic, type) {
  type.Base<Component>()
      .Field("imageUpAudio", &AudioImageBasic::imageUpAudio)
      .Field("implementationNotes", &AudioImageBasic::implementationNotes);
}

void AudioImageBasic::OnCreate() {
  if (GetComponent<Image>())
    imageUpAudio.PlayClipIfValid();
}

} // namespace Kivo4
