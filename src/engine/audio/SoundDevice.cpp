/*
 * Plays clips through OpenAL from a pool of sources and a cache of decoded buffers, both held in
 * State. Start finds or decodes the clip's buffer, takes a free source and marks it held; Release
 * gives up the hold, after which the source may be taken again once it is silent. The speakers and
 * the loopback device differ only in how they are opened. The OpenAL calls act on the current
 * context, which State::Open sets and the destructor clears.
 */
#include "engine/audio/SoundDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <array>
#include <map>

namespace Engine {
namespace {

// The pool grows on demand up to this many sources, which stay until the device closes.
constexpr std::size_t MostChannels = 64;

bool IsSounding(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

/// The sound libraries print a page of complaints on a machine without speakers, and offer no switch for that.
ALCdevice* OpenDefaultDeviceQuietly() {
  ALCdevice* device = nullptr;
  Log::WithStandardErrorSilenced([&device] { device = alcOpenDevice(nullptr); });
  return device;
}

} // namespace

struct SoundDevice::State {
  std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> device{nullptr, alcCloseDevice};
  // Declared after the device so that it is destroyed first: a context must go before its device
  // is closed.
  std::unique_ptr<ALCcontext, decltype(&alcDestroyContext)> context{nullptr, alcDestroyContext};
  /// Each clip that has been decoded, for as long as it exists or a source still plays it.
  std::map<std::weak_ptr<AudioClip>, ALuint, std::owner_less<>> buffers;
  /// Each source, and whether a caller holds it.
  std::map<ALuint, bool> sources;

  static std::unique_ptr<State> Open(ALCdevice* device, const ALCint* attributes) {
    if (device == nullptr)
      return nullptr;
    auto state = std::make_unique<State>();
    // The state owns the device from here on, so the failure below closes it too.
    state->device.reset(device);
    state->context.reset(alcCreateContext(device, attributes));
    if (!state->context || alcMakeContextCurrent(state->context.get()) == ALC_FALSE)
      return nullptr;
    return state;
  }

  ALuint BufferOf(const std::shared_ptr<AudioClip>& clip) {
    // The map compares owners, not addresses, so a new clip at the address of a dead one is not
    // taken for it.
    if (const auto known = buffers.find(clip); known != buffers.end())
      return known->second;
    // Old buffers are dropped only when something new is decoded, so a clip that is already known
    // costs no more than the lookup.
    ForgetReleasedClips();
    const std::vector<std::int16_t> samples = clip->Decode();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->Frequency());
    return buffers[clip] = buffer;
  }

  /// Deletes the buffers of clips that are gone, once no source sounds them.
  void ForgetReleasedClips() {
    std::erase_if(buffers, [this](const auto& entry) {
      const auto& [clip, buffer] = entry;
      // A clip that still exists keeps its buffer, whether or not it is playing.
      if (!clip.expired())
        return false;
      std::vector<ALuint> idle;
      for (const auto& [source, held] : sources) {
        ALint playing = 0;
        alGetSourcei(source, AL_BUFFER, &playing);
        if (static_cast<ALuint>(playing) != buffer)
          continue;
        if (IsSounding(source))
          return false;
        idle.push_back(source);
      }
      // OpenAL refuses to delete a buffer that is attached to a source, even a stopped one. They
      // are detached only after the loop has shown that none of them still sounds.
      for (const ALuint source : idle)
        alSourcei(source, AL_BUFFER, 0);
      alDeleteBuffers(1, &buffer);
      return true;
    });
  }

  ALuint FreeSource() {
    for (const auto& [source, held] : sources) {
      // A released source may still be playing its tail, so being unheld is not enough.
      if (!held && !IsSounding(source))
        return source;
    }
    // This stays NoChannel when the pool is full, and Start passes that on.
    ALuint source = NoChannel;
    if (sources.size() < MostChannels)
      alGenSources(1, &source);
    return source;
  }
};

std::shared_ptr<SoundDevice> SoundDevice::OpenSpeakers() {
  auto state = State::Open(OpenDefaultDeviceQuietly(), nullptr);
  if (!state)
    Log::Info("There is no sound device, so the game is silent.");
  return state ? std::shared_ptr<SoundDevice>(new SoundDevice(std::move(state))) : nullptr;
}

std::shared_ptr<SoundDevice> SoundDevice::OpenLoopback() {
  // Pairs of a name and its value, ended by 0. Listen relies on this format: one float for each
  // moment.
  const std::array<ALCint, 7> format = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, LoopbackRate, 0};
  auto state = State::Open(alcLoopbackOpenDeviceSOFT(nullptr), format.data());
  return state ? std::shared_ptr<SoundDevice>(new SoundDevice(std::move(state))) : nullptr;
}

SoundDevice::SoundDevice(std::unique_ptr<State> state) : state(std::move(state)) {}

// Sources go before buffers, since a buffer in use cannot be deleted. The context must still be
// current for both, and is let go before the members destroy it.
SoundDevice::~SoundDevice() {
  for (const auto& [source, held] : state->sources)
    alDeleteSources(1, &source);
  for (const auto& [clip, buffer] : state->buffers)
    alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
}

void SoundDevice::Prepare(const std::shared_ptr<AudioClip>& clip) {
  state->BufferOf(clip);
}

int SoundDevice::ClipsKept() const {
  return static_cast<int>(state->buffers.size());
}

SoundDevice::Channel SoundDevice::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, float pitch) {
  // The clip is decoded before a source is sought, so it stays cached even when no channel is
  // free.
  const ALuint buffer = state->BufferOf(clip);
  const ALuint source = state->FreeSource();
  if (source == NoChannel)
    return NoChannel;
  state->sources[source] = true;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  Adjust(source, loop, gain, pitch);
  alSourcePlay(source);
  return source;
}

void SoundDevice::Adjust(Channel channel, bool loop, float gain, float pitch) {
  if (!state->sources.contains(channel))
    return;
  alSourcei(channel, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(channel, AL_GAIN, gain);
  alSourcef(channel, AL_PITCH, pitch);
}

void SoundDevice::Release(Channel channel, bool cut) {
  if (!state->sources.contains(channel))
    return;
  state->sources[channel] = false;
  // A loop would otherwise sound forever after an uncut release, and its source would never be
  // free again.
  alSourcei(channel, AL_LOOPING, AL_FALSE);
  if (cut)
    alSourceStop(channel);
}

std::vector<float> SoundDevice::Listen(float seconds) {
  // Half a second makes 22050 samples.
  std::vector<float> samples(static_cast<std::size_t>(seconds * LoopbackRate));
  alcRenderSamplesSOFT(state->device.get(), samples.data(), static_cast<ALCsizei>(samples.size()));
  return samples;
}

} // namespace Engine
