#pragma once

namespace Kivo4 {

/// The player's two volumes, which last from run to run. Zero is off.
class IAudioService {
public:
  virtual ~IAudioService() = default;

  virtual float MusicVolume() const = 0;
  virtual void SetMusicVolume(float volume) = 0;
  /// Governs everything but the music, ambience included.
  virtual float SFXVolume() const = 0;
  virtual void SetSFXVolume(float volume) = 0;

  /// Off, or back to what it was.
  virtual void ToggleSFX() = 0;
  virtual void ToggleMusic() = 0;

  /// Silence for the length of an advert, without touching the player's volumes. Both are harmless when repeated.
  virtual void MuteAudio() = 0;
  virtual void UnMuteAudio() = 0;
};

} // namespace Kivo4
