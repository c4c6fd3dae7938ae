#pragma once

#include "engine/content/Asset.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// An Ogg file of the content, in mono or stereo. It stays compressed until a device plays it.
class AudioClip final : public Asset {
public:
  static std::shared_ptr<Asset> Load(const AssetFile& file);

  /// In seconds.
  float Length() const { return static_cast<float>(frames) / static_cast<float>(frequency); }
  int Channels() const { return channels; }
  int Frequency() const { return frequency; }
  /// With the channels interleaved.
  std::vector<std::int16_t> Decode() const;

private:
  std::string bytes;
  std::int64_t frames = 0;
  int channels = 1;
  int frequency = 1;

  ENGINE_TYPE(AudioClip);
};

} // namespace Engine
