/*
 * Checks how game events, player settings and interface components turn into cues, volumes and
 * mixer levels. The fixture starts the audio service and records the cues as they are played; Fire
 * empties that record, sends one event and returns what started shortly after. The service
 * remembers the current area, the music and the player's switches, so the order of events within a
 * test matters. The last test leaves the service out and drives an AudioManager on a spawned
 * object.
 */
#include "core/audio/AudioManager.h"
#include "core/audio/AudioService.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBank.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/canvas/Scrollbar.h"
#include "engine/content/Assets.h"
#include "events/EventManager.h"
#include "framework/GameSettings.h"
#include "framework/services/ServiceProvider.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Kivo4;
using namespace Kivo4::Events;
using namespace Nimbrel::GameFramework;
using testing::ElementsAre;
using testing::IsEmpty;

class GameAudio : public testing::Test {
protected:
  GameAudio() { Start(); }

  // Called again after a restart, because the service and the handler for played cues belong to
  // the run that ended.
  void Start() {
    const auto settings = Assets::Load<GameSettings>("GameSettings");
    driver.Await(ServiceProvider::Create({&TypeOf<AudioService>()}, false, false, settings)->InitServicesAsync());
    audio = Service::Get<AudioService>();
    App().Get<Audio>().OnPlayed += [this](const std::string& cue) { played.push_back(cue); };
  }
  /// The cues that it starts.
  template <class Event> std::vector<std::string> Fire(const Event& event) {
    played.clear();
    Nimbrel::Events::EventManager::Fire(audio.Get(), event);
    driver.RunFor(0.1);
    return played;
  }
  /// Of the music, the hub's effects and the mixer.
  static std::vector<float> Levels() {
    // The two categories are factors from 0 to 1, while the mixer's scale ends at 0 for full
    // volume: 0.5 reads as -40 and silence as -80.
    return {Audio::CategoryVolume("Music"), Audio::CategoryVolume("Hubworld"),
            *Assets::Load<AudioMixer>("MainMixer")->GetFloat("Volume_SFX")};
  }

  // Declared before the driver so that it is destroyed after it; the handler set in Start writes
  // to this list.
  std::vector<std::string> played;
  Testing::Driver driver;
  Ref<AudioService> audio;
};

TEST_F(GameAudio, MusicFollowsTitleAreaAndMinigame) {
  EXPECT_THAT(Fire(AreaItemPurchasedEvent{"Bench"}), IsEmpty());
  // The first area event brings in the splash music along with the ambience. The splash event
  // after it starts nothing, as that music is already playing.
  EXPECT_THAT(Fire(AudioAreaAmbience{"A_TumbleField"}), ElementsAre("Music_Splash", "Ambience_A_TumbleField"));
  EXPECT_THAT(Fire(AudioMusic_Splash{}), IsEmpty());
  EXPECT_THAT(Fire(AudioHubworldMusicPlay{}), ElementsAre("Music_A_TumbleField"));

  EXPECT_THAT(Fire(AudioMinigameMusicStart{"", 10}), ElementsAre("Music_Minigame"));
  EXPECT_THAT(Audio::Playing(), ElementsAre("Music_Minigame"));
  // A start while the minigame music plays does not begin it anew, even at another difficulty.
  EXPECT_THAT(Fire(AudioMinigameMusicStart{"", 11}), IsEmpty());

  // The minigame had silenced the ambience as well, so going back to the hub has to start both
  // again.
  EXPECT_THAT(Fire(AudioHubworldMusicPlay{}), ElementsAre("Ambience_A_TumbleField", "Music_A_TumbleField"));
  EXPECT_FALSE(Audio::IsPlaying("Music_Minigame"));
  EXPECT_THAT(Fire(Au_Bean_Success{}), ElementsAre("Beans_Anim_Success"));
}

TEST_F(GameAudio, TheMinigameMusicRisesWithDifficulty) {
  // From 3 to 10 the shift is the difficulty less 3, so 10 gives 7; at 11 it is back to 0.
  for (const auto& [difficulty, semitones] : {std::pair(3, 0), {4, 1}, {10, 7}, {11, 0}}) {
    // Without the stop, the next start would be ignored because the music is still playing.
    Fire(AudioMinigameMusicStop{});
    Fire(AudioMinigameMusicStart{"", difficulty});
    EXPECT_EQ(Audio::FindItem("Music_Minigame")->pitchShift, semitones);
  }
}

TEST_F(GameAudio, WhatThePlayerSwitchedOffStaysOffThroughAdvertsAreasAndRestarts) {
  EXPECT_THAT(Levels(), ElementsAre(0.6f, 1, 0));
  audio->SetSFXVolume(0.5f);
  audio->ToggleMusic();
  audio->MuteAudio();
  // Muting twice is undone by one unmute, so mutes are not counted, and the second must not store
  // the silenced levels as the ones to bring back. The music stays at 0 because the player
  // switched it off.
  audio->MuteAudio();
  EXPECT_THAT(Levels(), ElementsAre(0, 0, -80));
  audio->UnMuteAudio();
  EXPECT_THAT(Levels(), ElementsAre(0, 0.5f, -40));

  audio->ToggleSFX();
  // Changing area and starting music set volumes of their own, which must not lift what is
  // switched off.
  Fire(AudioAreaAmbience{"A_TumbleField"});
  Fire(AudioHubworldMusicPlay{});
  Fire(AudioAreaAmbience{"A_TumbleField"});
  EXPECT_THAT(Levels(), ElementsAre(0, 0, -80));
  audio->ToggleSFX();

  // The mute itself does not survive the restart, but the switched-off music and the effects level
  // of 0.5 do.
  audio->MuteAudio();
  driver.Restart();
  Start();
  EXPECT_THAT(Levels(), ElementsAre(0, 0.5f, -40));
  audio->ToggleMusic();
  EXPECT_EQ(audio->MusicVolume(), 0.6f);
}

TEST_F(GameAudio, ComponentsSoundForWhatHappensToTheirObject) {
  driver.SpawnOnCanvas(R"({"name": "Go", "Image": {}, "Button": {}, "AudioBeanAnimations": {},
    "AudioButtonBasic": {"buttonClickAudio": "Effects/Pop"},
    "AudioButtonAnimated": {"buttonHighlightedAudio": "Effects/Boing", "buttonInAudio": {"AudioClip": "UI_Open"}}})");
  driver.Tap("Go");
  // Tapping can also start this cue, which none of the components above names.
  std::erase(played, "UI_Click");
  EXPECT_THAT(played, ElementsAre("Boing", "Pop"));

  played.clear();
  // Without an Image on the same object the component stays silent, so only the second of these
  // two is heard. The cue is the last part of the configured path.
  driver.SpawnOnCanvas(R"({"AudioImageBasic": {"imageUpAudio": "UI/UI_Close"}})");
  driver.SpawnOnCanvas(R"({"Image": {}, "AudioImageBasic": {"imageUpAudio": "UI/UI_Open"}})");
  EXPECT_THAT(played, ElementsAre("UI_Open"));

  const auto bar = driver.SpawnOnCanvas(R"({"Scrollbar": {}, "AudioScrollbar": {"maxValueHit": "Effects/Pop"}})");
  // Switching the object off and on would expose a listener that is added twice. The minimum
  // interval is cleared below so that a doubled cue could not be hidden by it.
  bar->SetActive(false);
  bar->SetActive(true);
  Audio::FindItem("Pop")->minInterval = 0;
  played.clear();
  bar->GetComponent<Scrollbar>()->SetValue(1);
  EXPECT_THAT(played, ElementsAre("Pop"));
}

TEST(AudioManager, EachEffectPlaysOnANewCopyOfItsSourceAndTheMusicOnOne) {
  using enum AudioManager::AudioType;
  Testing::Driver driver;
  const auto manager = driver
                           .Spawn(R"({"AudioManager": {"musicSource": "Music", "sfxSource": "Effect",
                             "mainScore": "Clang", "minigameScore": "BuzzLoop", "winSFX": "Ding", "siren": "BuzzLoop"},
                             "children": [{"name": "Music", "AudioSource": {"loop": true}}, {"name": "Effect", "AudioSource": {}}]})")
                           ->GetComponent<AudioManager>();
  // Both scores share the one music source, so the second replaces the first.
  manager->PlayMainScore();
  manager->PlayMinigameScore();
  EXPECT_THAT(Audio::Playing(), ElementsAre("BuzzLoop"));
  // Two of these types have no clip in the JSON above and add no sound. The siren uses the same
  // clip as the music, which is why "BuzzLoop" is listed twice.
  for (const auto type : {WinGame, MovingStretcher, LoseGame, AmbulanceSiren})
    manager->PlaySFX(type);
  EXPECT_THAT(Audio::Playing(), ElementsAre("BuzzLoop", "Ding", "BuzzLoop"));
  // Waits just past the end of the win sound; the siren and the music must still be playing.
  driver.RunFor(Assets::Load<AudioClip>("Ding")->Length() + 0.1);
  EXPECT_THAT(Audio::Playing(), ElementsAre("BuzzLoop", "BuzzLoop"));
  EXPECT_EQ(manager->Owner().Children().size(), 2 + 3);
}

} // namespace
