/*
 * Reads compressed sound from memory through libsndfile's virtual file callbacks. Load opens a
 * file just to check it and note its size and rate, then keeps the compressed bytes. Decode opens
 * those bytes afresh on each call and returns all samples.
 */
#include "engine/audio/AudioClip.h"

#include "engine/reflect/Register.h"

#include <sndfile.h>

namespace Engine {
namespace {

/// A sound file that is read from memory.
class Decoder {
public:
  explicit Decoder(std::string_view bytes) : bytes(bytes) {
    SF_VIRTUAL_IO io{
        .get_filelen = [](void* self) { return static_cast<Decoder*>(self)->Size(); },
        .seek = [](sf_count_t offset, int whence,
                   void* self) { return static_cast<Decoder*>(self)->Seek(offset, whence); },
        .read = [](void* to, sf_count_t count, void* self) { return static_cast<Decoder*>(self)->Read(to, count); },
        .write = nullptr,
        .tell = [](void* self) { return static_cast<Decoder*>(self)->position; }};
    // The callbacks get this pointer back on each call, so the decoder must stay at its address
    // while the file is open.
    file.reset(sf_open_virtual(&io, SFM_READ, &info, this));
  }

  SNDFILE* File() const { return file.get(); }
  const SF_INFO& Info() const { return info; }

private:
  sf_count_t Size() const { return std::ssize(bytes); }

  sf_count_t Seek(sf_count_t offset, int whence) {
    const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? position : Size();
    // Staying within 0..Size matters to Read, since string_view::copy throws for a position past
    // the end. At the end itself it copies 0 bytes.
    return position = std::clamp<sf_count_t>(origin + offset, 0, Size());
  }

  sf_count_t Read(void* to, sf_count_t count) {
    const auto copied = static_cast<sf_count_t>(bytes.copy(static_cast<char*>(to), count, position));
    position += copied;
    return copied;
  }

  std::string_view bytes;
  sf_count_t position = 0;
  SF_INFO info{};
  // Declared last so that it is destroyed first: the file closes while the bytes and position its
  // callbacks use still exist.
  std::unique_ptr<SNDFILE, decltype(&sf_close)> file{nullptr, sf_close};
};

} // namespace

ENGINE_REGISTER(AudioClip, type) {
  type.Base<Asset>().Declare(AssetFormat{".ogg", &AudioClip::Load});
}

std::shared_ptr<Asset> AudioClip::Load(const AssetFile& file) {
  const Decoder decoder(file.bytes);
  const SF_INFO& info = decoder.Info();
  // These checks also serve the other methods: Length and Decode rely on a positive, real frame
  // count.
  if (!decoder.File() || info.channels > 2 || info.frames <= 0 || info.frames == SF_COUNT_MAX)
    throw FormatException(std::string(file.source) + " is not a whole mono or stereo sound.");
  auto clip = std::make_shared<AudioClip>();
  clip->bytes = file.bytes;
  clip->frames = info.frames;
  clip->channels = info.channels;
  clip->frequency = info.samplerate;
  return clip;
}

std::vector<std::int16_t> AudioClip::Decode() const {
  const Decoder decoder(bytes);
  // A frame holds one sample per channel, so 100 stereo frames need 200 samples, while
  // sf_readf_short counts in frames.
  std::vector<std::int16_t> samples(frames * channels);
  sf_readf_short(decoder.File(), samples.data(), frames);
  return samples;
}

} // namespace Engine
