/*
 * Turns game events into cues and keeps category volumes in step with the player's settings.
 * InitEssentials applies the volumes, starts loading the controllers without waiting for them, and
 * registers the listeners. Area music rests on shared state: OnAreaAmbience records two cue names,
 * a minigame fades both categories out, and OnHubworldMusicPlay brings the recorded pair back.
 * Setters, toggles and muting all end in ApplyVolumes, which works the levels out afresh from
 * Preferences and the mute flag.
 */
#include "core/audio/AudioService.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBank.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/content/ContentDelivery.h"
#include "engine/storage/Preferences.h"
#include "events/EventManager.h"
#include "framework/services/DeclareService.h"

using namespace Engine;
using namespace Kivo4::Events;
using Nimbrel::Events::EventManager;

namespace Kivo4 {

namespace {

// Both defaults serve twice: when no preference is stored, and when a toggle has no earlier volume
// to return to.
constexpr float DefaultMusicVolume = 0.6f;
constexpr float DefaultSFXVolume = 1;
constexpr std::string_view MusicCategory = "Music";
constexpr std::string_view AmbienceCategory = "Ambience";
constexpr std::string_view SplashMusic = "Music_Splash";
constexpr std::string_view MinigameMusic = "Music_Minigame";

// The stop comes first, since a cue started before it would be faded out too if it belongs to the
// category.
void CrossFade(std::string_view category, float fadeSeconds, std::string_view cue) {
  Audio::StopCategory(category, fadeSeconds);
  Audio::Play(cue);
}

/// Gives the volume to switch to, and remembers the one that is switched off.
float Toggled(float volume, float& remembered, float fallback) {
  // Music at 0.6 is remembered and becomes 0, and the next toggle returns 0.6. If the volume was
  // already 0 when the run began, nothing is remembered and the fallback is used.
  if (volume == 0)
    return remembered != 0 ? remembered : fallback;
  remembered = volume;
  return 0;
}

} // namespace

ENGINE_REGISTER(AudioService, type) {
  type.Base<Component>()
      .Field("audioControllersPrefab", &AudioService::audioControllersPrefab)
      .Field("audioMixer", &AudioService::audioMixer);
  Nimbrel::GameFramework::DeclareService(type);
}

Task<> AudioService::InitEssentials() {
  if (!audioControllersPrefab)
    throw InvalidOperationException("The content reference to the audio controllers is not set on " + Name());
  // The first area starts its music while other services are still loading.
  ApplyVolumes();
  LoadControllers().Detach();
  Subscribe();
  co_return;
}

Task<> AudioService::InitFinal() {
  // Writing back the value just read stores the defaults on a first run, and applies the volumes
  // once more.
  SetMusicVolume(MusicVolume());
  SetSFXVolume(SFXVolume());
  co_return;
}

Task<> AudioService::LoadControllers() {
  co_await ContentDelivery::Instantiate(audioControllersPrefab, &Owner());
  // The pass in InitEssentials ran before the controllers existed and reached only the categories
  // known then, so the volumes are applied again here.
  ApplyVolumes();
}

Task<std::vector<ContentLocation>> AudioService::GetPreDownloadAssetAddresses() {
  try {
    co_return co_await ContentDelivery::Locate(audioControllersPrefab);
  } catch (...) {
    // Wraps the original error as the cause, so the message says which content failed without
    // losing the reason.
    throw InvalidOperationException("Fetching the locations of the audio controllers failed", Error::Current());
  }
}

// The listener keeps the bare pointer, so clipName must outlive it. String literals do; the buffer
// of a temporary string would not.
template <class Event> void AudioService::PlayOnEvent(const char* clipName) {
  EventManager::Listen<Event>(Action(this, [clipName] { Audio::Play(clipName); }));
}

void AudioService::Subscribe() {
  PlayOnEvent<AudioAreaGenericItemPlacement>("Generic_Hubworld_Place_Object");
  EventManager::Listen<AudioAreaAmbience>({this, &AudioService::OnAreaAmbience});
  EventManager::Listen<AreaItemPurchasedEvent>({this, &AudioService::OnAreaItemPurchased});
  EventManager::Listen<AudioHubworldMusicPlay>({this, &AudioService::OnHubworldMusicPlay});
  EventManager::Listen<AudioMinigameMusicStart>({this, &AudioService::OnMinigameMusicStart});
  EventManager::Listen<AudioMinigameMusicStop>({this, [] { Audio::Stop(MinigameMusic, 2); }});
  // The event's beanPowerId is used as a cue name as it stands, so ids and cue names have to
  // match.
  EventManager::Listen<AudioActivateBeanPower>({this, [](const AudioActivateBeanPower& event) {
                                                  Audio::Play("Generic_BeanPower_Activate");
                                                  Audio::Play(event.beanPowerId);
                                                }});
  EventManager::Listen<AudioMusic_Splash>({this, &AudioService::OnSplashMusic});
  PlayOnEvent<Au_MinigameFaster>("Minigame_FasterFaster");
  PlayOnEvent<Au_EOR_Coin_Reward>("EOR_CoinScore");
  PlayOnEvent<AudioAreaCompleted>("Generic_Area_Completed");
  PlayOnEvent<AreaEnteredEvent>("Generic_Hubworld_Enter");
  PlayOnEvent<Au_Worldmap_Move>("Build_WorldMap_In");
  PlayOnEvent<Au_Bean_Walk>("Beans_Anim_Walk");
  PlayOnEvent<Au_Bean_Idle>("Beans_Anim_Idle");
  PlayOnEvent<Au_Bean_HappyWalk>("Beans_Anim_HappyWalk");
  PlayOnEvent<Au_Bean_Victory>("Beans_Anim_Victory");
  PlayOnEvent<Au_Bean_Victory_Jail>("Beans_Anim_Jail");
  PlayOnEvent<Au_Bean_Victory_PoseLoop>("Beans_Anim_PoseLoop");
  PlayOnEvent<Au_Bean_Fidget_Wave>("Beans_Anim_Wave");
  PlayOnEvent<Au_Bean_Fidget_LookAround>("Beans_Anim_LookAround");
  PlayOnEvent<Au_Bean_Death_Boulder>("Beans_Anim_BoulderDeath");
  PlayOnEvent<Au_Bean_Death_Arrows>("Beans_Anim_ArrowDeath");
  PlayOnEvent<Au_Bean_Death_Tombstone>("Beans_Anim_TombstoneDeath");
  PlayOnEvent<Au_Bean_Unlocked_Jail>("Build_UnlockJail");
  PlayOnEvent<Au_Bean_Success>("Beans_Anim_Success");
  PlayOnEvent<Au_Bean_Failure>("Beans_Anim_Failure");
}

float AudioService::MusicVolume() const {
  return Preferences::GetFloat(MusicVolumeKey, DefaultMusicVolume);
}

void AudioService::SetMusicVolume(float volume) {
  Preferences::SetFloat(MusicVolumeKey, volume);
  Preferences::Save();
  ApplyVolumes();
}

float AudioService::SFXVolume() const {
  return Preferences::GetFloat(SFXVolumeKey, DefaultSFXVolume);
}

void AudioService::SetSFXVolume(float volume) {
  Preferences::SetFloat(SFXVolumeKey, volume);
  Preferences::Save();
  ApplyVolumes();
}

void AudioService::ToggleSFX() {
  SetSFXVolume(Toggled(SFXVolume(), previousSFXVolume, DefaultSFXVolume));
}

void AudioService::ToggleMusic() {
  SetMusicVolume(Toggled(MusicVolume(), previousMusicVolume, DefaultMusicVolume));
}

void AudioService::MuteAudio() {
  // A flag and not a count, so one UnMuteAudio ends the silence however often MuteAudio was
  // called.
  muted = true;
  ApplyVolumes();
}

void AudioService::UnMuteAudio() {
  muted = false;
  ApplyVolumes();
}

// Muting replaces the levels only here, so the stored volumes survive it, and a volume changed
// while muted is heard after UnMuteAudio.
void AudioService::ApplyVolumes() const {
  const float music = muted ? 0 : MusicVolume();
  const float effects = muted ? 0 : SFXVolume();
  for (const AudioCategory& category : Audio::Categories())
    Audio::SetCategoryVolume(category.name, category.name == MusicCategory ? music : effects);
  // The mixer is optional. Effects at 1 give a level of 0 and effects at 0 give Silence, with a
  // straight line between.
  if (audioMixer)
    audioMixer->SetFloat("Volume_SFX", Lerp(AudioMixer::Silence, 0.0f, effects));
}

int AudioService::GetSemitoneFromDifficulty(int difficulty) {
  // Difficulty 4 gives 1 semitone and 10 gives 7; values outside that range, such as 3 or 11, give
  // 0.
  return difficulty >= 4 && difficulty <= 10 ? difficulty - 3 : 0;
}

void AudioService::OnAreaAmbience(const AudioAreaAmbience& event) {
  ambienceToPlay = "Ambience_" + event.areaId;
  musicToPlay = "Music_" + event.areaId;
  // Only the first area event of a run starts the splash music, and only if OnSplashMusic has not
  // done so already. The exchange tests and sets the flag in one step.
  if (!std::exchange(hasPlayedMainMenu, true))
    Audio::Play(SplashMusic);
  CrossFade(AmbienceCategory, 2, ambienceToPlay);

  // Behind the title screen the area's music waits until the hub is entered.
  if (Audio::IsPlaying(SplashMusic))
    return;
  CrossFade(MusicCategory, 1, musicToPlay);
  ApplyVolumes();
}

void AudioService::OnAreaItemPurchased(const AreaItemPurchasedEvent& event) const {
  // Purchases make no sound until the splash music or a first area has set this flag.
  if (!hasPlayedMainMenu)
    return;
  Guarded([&event] {
    Audio::Play("Generic_Hubworld_Place_" + event.ItemId);
    Audio::Play("Generic_Hubworld_Place_Object");
    if (event.LastItemInArea)
      Audio::Play("Generic_Hubworld_Place_LastObject");
  });
}

// Relies on the names that OnAreaAmbience stored last. A cue that is already playing is left
// alone, so repeating the event does not restart it.
void AudioService::OnHubworldMusicPlay() const {
  if (!Audio::IsPlaying(ambienceToPlay))
    CrossFade(AmbienceCategory, 2, ambienceToPlay);
  if (!Audio::IsPlaying(musicToPlay))
    CrossFade(MusicCategory, 1.5f, musicToPlay);
}

void AudioService::OnMinigameMusicStart(const AudioMinigameMusicStart& event) {
  const auto semitones = static_cast<float>(GetSemitoneFromDifficulty(event.minigameDifficulty));
  if (Audio::IsPlaying(MinigameMusic)) {
    // Music that is already running is retuned in place and not restarted. SetPitch gets a
    // frequency ratio here: 7 semitones give 2^(7/12), about 1.5, and 0 gives 1.
    if (currentlyPlayingMinigameAudio)
      currentlyPlayingMinigameAudio->SetPitch(std::exp2(semitones / 12));
    else
      Log::Error("No minigame Audio Object was cached.");
    return;
  }

  Audio::StopCategory(MusicCategory, 1);
  Audio::StopCategory(AmbienceCategory, 1);
  if (AudioItem* item = Audio::FindItem(MinigameMusic)) {
    // Set before Play so that the new sound starts at the right pitch. It is written on each
    // start, 0 included, so the shift of an earlier minigame does not linger on the item.
    item->pitchShift = semitones;
    currentlyPlayingMinigameAudio = Audio::Play(MinigameMusic);
  }
}

void AudioService::OnSplashMusic() {
  if (Audio::IsPlaying(SplashMusic))
    return;
  CrossFade(MusicCategory, 1, SplashMusic);
  hasPlayedMainMenu = true;
}

} // namespace Kivo4
