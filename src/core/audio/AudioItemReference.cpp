/*
 * Resolves a category and cue name pair from content into calls on Audio, and plays or stops
 * nothing while either name is empty.
 */
#include "core/audio/AudioItemReference.h"

#include "engine/audio/Audio.h"
#include "engine/base/Strings.h"

using namespace Engine;

namespace Kivo4 {

void AudioItemReference::PlayClipIfValid() const {
  if (IsValid())
    Audio::Play(AudioClip);
}

void AudioItemReference::StopClipIfValid(float fadeTime) const {
  if (IsValid())
    Audio::Stop(AudioClip, fadeTime);
}

AudioItem* AudioItemReference::GetAudioItem() const {
  return Audio::FindItem(AudioClip);
}

// Before the function's name, AudioCategory means the Engine struct; inside the body the same word
// is the string member, which hides it.
AudioCategory* AudioItemReference::GetAudioCategory() const {
  return Audio::FindCategory(AudioCategory);
}

void AudioItemReference::ReadJson(const JsonReader& reader) {
  if (reader.IsNull()) {
    *this = {};
  } else if (reader.IsText()) {
    const std::vector<std::string> names = Split(reader.Text(), '/');
    if (names.size() != 2)
      reader.Fail("expected \"Category/Cue\"");
    *this = {names[0], names[1]};
  } else {
    RecordFields(*this).Read(reader);
  }
  // Runs after whichever form was read. A reference that lacks a name passes even strict reading,
  // as silence is allowed.
  if (reader.Options().strict && IsValid() && !GetAudioItem())
    reader.Fail(fmt::format("there is no sound '{}'", AudioClip));
}

} // namespace Kivo4
