#pragma once

#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

/// Where sound comes out. Hand one to the application with `settings.Provide<SoundDevice>(...)`; without one the game
/// is silent. Only one may be open at a time.
class SoundDevice {
public:
  using Channel = unsigned;
  static constexpr Channel NoChannel = 0;
  static constexpr int LoopbackRate = 44100;

  /// The machine's speakers, or none when it has none.
  static std::shared_ptr<SoundDevice> OpenSpeakers();
  /// A device that nobody hears but `Listen`.
  static std::shared_ptr<SoundDevice> OpenLoopback();

  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;
  ~SoundDevice();

  /// Decodes a clip ahead of its first `Start`. The device keeps what it has decoded while the clip exists, and
  /// lets it go at a later decoding once the clip is gone and no channel plays it.
  void Prepare(const std::shared_ptr<AudioClip>& clip);
  int ClipsKept() const;
  /// The channel is the caller's until `Release`. `NoChannel` when all are taken; the other calls ignore that one.
  Channel Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, float pitch);
  void Adjust(Channel channel, bool loop, float gain, float pitch);
  /// Unless `cut`, the channel first plays what is left: the device runs a little behind the frames.
  void Release(Channel channel, bool cut);

  /// Mixes the next `seconds` of a loopback device, in mono.
  std::vector<float> Listen(float seconds);

private:
  struct State;

  explicit SoundDevice(std::unique_ptr<State> state);

  std::unique_ptr<State> state;
};

} // namespace Engine
