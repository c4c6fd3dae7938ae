/*
 * Registers the bank's categories for loading, and lets an item be written as bare text, which
 * sets its clip alone and leaves the other settings at their defaults.
 */
#include "engine/audio/AudioBank.h"

#include "engine/reflect/Register.h"

namespace Engine {

ENGINE_REGISTER(AudioBank, type) {
  type.Base<Asset>().Field("categories", &AudioBank::categories);
}

void AudioItem::ReadJson(const JsonReader& reader) {
  if (reader.IsText())
    clip = reader.Text();
  else
    RecordFields(*this).Read(reader);
}

} // namespace Engine
