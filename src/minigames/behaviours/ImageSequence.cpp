/*
 * Steps a sprite renderer through a list of images by a countdown. Play shows the first image,
 * Show restarts the countdown for each one, and OnUpdate moves on when it has run out.
 */
#include "minigames/behaviours/ImageSequence.h"

#include "engine/reflect/Register.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(ImageSequence, type) {
  type.Base<Component>()
      .Field("images", &ImageSequence::images)
      .Field("frameDelay", &ImageSequence::frameDelay)
      .Field("playOnAwake", &ImageSequence::playOnAwake)
      .Field("loop", &ImageSequence::loop)
      .Field("hideOnFinished", &ImageSequence::hideOnFinished)
      .Method("Play", &ImageSequence::Play);
}

Ref<SpriteRenderer> ImageSequence::Renderer() const {
  return GetComponent<SpriteRenderer>();
}

void ImageSequence::OnEnable() {
  Renderer()->SetEnabled(false);
  if (playOnAwake)
    Play();
}

void ImageSequence::Play() {
  playing = true;
  Renderer()->SetEnabled(true);
  Show(0);
}

void ImageSequence::Show(int frame) {
  count = frame;
  duration = frameDelay;
  Renderer()->SetSprite(At(images, frame));
}

void ImageSequence::OnUpdate() {
  if (!playing)
    return;
  // The image changes in the update after the one that uses up the delay. With a delay of 0.1 and
  // frames of 0.04, three updates bring it to -0.02 and the fourth changes the image.
  if (duration > 0) {
    duration -= Time::Delta();
  } else if (count + 1 < std::ssize(images)) {
    Show(count + 1);
  } else if (loop && !hideOnFinished) {
    Show(0);
  } else {
    // Without hideOnFinished the last image stays on show.
    playing = false;
    if (hideOnFinished)
      Renderer()->SetEnabled(false);
  }
}

} // namespace Kivo4
