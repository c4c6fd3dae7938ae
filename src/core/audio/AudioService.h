/*
 * Joins the player's volume settings, the event-driven cues and the start-up steps of a framework
 * service in one component. The volumes themselves live in Preferences; the members hold only what
 * one run needs, such as the next area cues and the mute flag. Handlers are private because events
 * reach them through the listeners that Subscribe adds.
 */
#pragma once

#include "core/audio/IAudioService.h"
#include "engine/content/AssetReference.h"
#include "engine/scene/Component.h"
#include "events/AudioEvents.h"
#include "events/GameEvents.h"
#include "foundation/remote/IPreDownloadRemoteAssets.h"
#include "framework/services/IService.h"

namespace Engine {
class AudioMixer;
class AudioObject;
} // namespace Engine

namespace Kivo4 {

/// The one place where game events become sound.
class AudioService : public Engine::Component,
                     public Nimbrel::GameFramework::IServiceAsync,
                     public Nimbrel::GameFramework::IServiceLoadingMessage,
                     public IAudioService,
                     public Nimbrel::RemoteAssets::IPreDownloadRemoteAssets {
public:
  // Changing either key leaves the volumes saved on players' devices unread, and the defaults
  // apply again.
  static constexpr char MusicVolumeKey[] = "_MusicVolume";
  static constexpr char SFXVolumeKey[] = "_SFXVolume";

  Engine::Task<> InitEssentials() override;
  Engine::Task<> InitFinal() override;
  std::string EssentialsLoadingMessage() const override { return "Dodging Javelins..."; }

  float MusicVolume() const override;
  void SetMusicVolume(float volume) override;
  float SFXVolume() const override;
  void SetSFXVolume(float volume) override;
  void ToggleSFX() override;
  void ToggleMusic() override;
  void MuteAudio() override;
  void UnMuteAudio() override;

  Engine::Task<std::vector<Engine::ContentLocation>> GetPreDownloadAssetAddresses() override;

  /// How far the minigame music is raised at a difficulty.
  static int GetSemitoneFromDifficulty(int difficulty);

private:
  Engine::Task<> LoadControllers();
  void Subscribe();
  template <class Event> void PlayOnEvent(const char* clipName);
  void ApplyVolumes() const;

  void OnAreaAmbience(const Events::AudioAreaAmbience& event);
  void OnAreaItemPurchased(const Events::AreaItemPurchasedEvent& event) const;
  void OnHubworldMusicPlay() const;
  void OnMinigameMusicStart(const Events::AudioMinigameMusicStart& event);
  void OnSplashMusic();

  Engine::AssetReference audioControllersPrefab;
  std::shared_ptr<Engine::AudioMixer> audioMixer;

  bool hasPlayedMainMenu = false;
  // Not saved, so a new run starts unmuted.
  bool muted = false;
  std::string ambienceToPlay;
  std::string musicToPlay;
  // Kept so that a later start event can change the pitch of the music while it plays.
  Engine::Ref<Engine::AudioObject> currentlyPlayingMinigameAudio;
  // Zero means that nothing is remembered yet. Neither value is saved between runs.
  float previousSFXVolume = 0;
  float previousMusicVolume = 0;

  ENGINE_TYPE(AudioService);
};

} // namespace Kivo4
