/*
 * Checks sound in two ways. The loopback tests read back the samples that the device mixes and
 * measure loudness and pitch, while the others run without a device and look at which cues the
 * engine counts as playing and how long they last. In the loopback tests the game's clock and the
 * device's are advanced separately.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBank.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;

// The loudness is the highest absolute sample, the pitch a count of rising zero crossings.
struct Heard {
  float loudness = 0;
  float hertz = 0;
};

struct LoopbackTest : testing::Test {
  /// The stretch of a "Ding" in which its lowest tone rules.
  Heard Listen() {
    // The frame passes the new sound to the device, then the first 0.2 seconds are discarded.
    driver.RunFrames();
    device->Listen(0.2f);
    const std::vector<float> samples = device->Listen(0.2f);
    Heard heard;
    for (std::size_t i = 1; i < samples.size(); ++i) {
      heard.loudness = std::max(heard.loudness, std::abs(samples[i]));
      // Each rising crossing in 0.2 seconds stands for 5 hertz, so 264 crossings read as 1320. The
      // result moves in steps of 5, which the tolerances of the tests allow for.
      heard.hertz += samples[i - 1] < 0 && samples[i] >= 0 ? 5 : 0;
    }
    // Both clocks run on for two seconds, so the sound is over for the engine and the device
    // before the next one is measured.
    driver.RunFor(2);
    device->Listen(2);
    return heard;
  }

  // Declared before the driver, whose configuration hands it to the application, and therefore
  // destroyed after it.
  std::shared_ptr<SoundDevice> device = SoundDevice::OpenLoopback();
  Testing::Driver driver{{.configure = [this](ApplicationSettings& settings) { settings.Provide(device); }}};
};

TEST_F(LoopbackTest, ACueIsHeardAtItsVolumeAndPitchAndNotWhenMuted) {
  Audio::Play("Ding");
  const Heard plain = Listen();
  EXPECT_GT(plain.loudness, 0.02f);
  EXPECT_NEAR(plain.hertz, 1319, 15);

  Audio::SetCategoryVolume("Effects", 0.5f);
  // A volume of 100 on the sound itself must not make up for the halved category: the ratio stays
  // 0.5.
  Audio::Play("Ding")->SetVolume(100);
  EXPECT_NEAR(Listen().loudness / plain.loudness, 0.5f, 0.02f);

  // Seven semitones multiply the pitch by 2 to the power 7/12, about 1.498, which takes 1319 hertz
  // to 1976.
  Audio::FindItem("Ding")->pitchShift = 7;
  Audio::Play("Ding");
  EXPECT_NEAR(Listen().hertz, 1976, 20);

  Audio::SetCategoryVolume("Effects", 0);
  Audio::Play("Ding");
  EXPECT_EQ(Listen().loudness, 0);
}

TEST_F(LoopbackTest, ASourceAnswersToTheMixer) {
  const auto source = driver.Spawn(R"({"AudioSource": {"clip": "Ding"}})")->GetComponent<AudioSource>();
  const auto loudnessAt = [&](float decibels) {
    Assets::Load<AudioMixer>(AudioMixer::Main)->SetFloat("Volume_SFX", decibels);
    source->Play();
    return Listen().loudness;
  };
  // A drop of 20 decibels is a tenth of the amplitude. Each call sets its own level, so it doesn't
  // matter which operand is evaluated first.
  EXPECT_NEAR(loudnessAt(-20) / loudnessAt(0), 0.1f, 0.01f);
  // By the formula -80 decibels would leave a ten-thousandth, but the mixer must treat it as full
  // silence.
  EXPECT_EQ(loudnessAt(-80), 0);
}

TEST_F(LoopbackTest, TheDeviceLetsGoOfAClipThatIsGoneOnceNothingPlaysIt) {
  // Builds a new clip object from the same bytes on each call, and the test keeps no reference to
  // it.
  const auto readAgain = [] {
    const CatalogueEntry& entry = *Assets::Find("Ding", TypeOf<AudioClip>());
    return std::static_pointer_cast<AudioClip>(AudioClip::Load({entry.path, Assets::ReadBytes(entry)}));
  };
  const int kept = device->ClipsKept();
  device->Release(device->Start(readAgain(), false, 1, 1), false);
  device->Prepare(readAgain());
  EXPECT_EQ(device->ClipsKept(), kept + 2) << "The first still sounds.";
  device->Listen(2);
  // Preparing a third clip is when the other two are seen to be gone, as the first has played out
  // by now. Only the newcomer adds to the count.
  device->Prepare(readAgain());
  EXPECT_EQ(device->ClipsKept(), kept + 1);
}

// At double pitch the sound takes half its length, so it must still play 0.1 seconds before that
// point and be gone 0.1 seconds after it, although the game's time stands still.
TEST(AudioTest, WithoutADeviceASoundLastsAsLongEvenWhileTheGameIsPaused) {
  Testing::Driver driver;
  Time::SetScale(0);
  const Ref<AudioObject> ding = Audio::Play("Ding");
  ding->SetPitch(2);
  driver.RunFor(Assets::Load<AudioClip>("Ding")->Length() / 2 - 0.1);
  EXPECT_TRUE(Audio::IsPlaying("Ding"));
  driver.RunFor(0.2);
  EXPECT_FALSE(ding);

  const Ref<AudioObject> loop = Audio::Play("BuzzLoop");
  driver.RunFor(3);
  Audio::StopCategory("Effects", 1);
  // A fading sound no longer counts as playing, but its object lives until the one-second fade is
  // over.
  EXPECT_THAT(Audio::Playing(), testing::IsEmpty());
  driver.RunFor(0.9);
  EXPECT_TRUE(loop) << "it is still fading";
  driver.RunFor(0.2);
  EXPECT_FALSE(loop);
}

TEST(AudioTest, AnUnknownCueWarnsAndAFloodOfOneCueIsThinnedOut) {
  Testing::Driver driver;
  EXPECT_FALSE(Audio::Play("Moo"));
  EXPECT_EQ(driver.CountLogged("Moo"), 1);
  for (int i = 0; i < 30; ++i) {
    Audio::Play("Ding");
    // A second request within the same frame yields nothing.
    EXPECT_FALSE(Audio::Play("Ding"));
    driver.RunFrames();
  }
  EXPECT_EQ(Audio::Playing().size(), 4);
}

TEST(AudioTest, LoopsAndSourcesEndWithTheirObjectAndOneOffCuesRingOn) {
  Testing::Driver driver;
  // The "#bell" suffix gives the object a second cue component, as a JSON object needs distinct
  // keys.
  const auto object = driver.Spawn(R"({"AudioSource": {"clip": "Clang", "playOnEnable": true},
    "SoundCue": {"cue": "BuzzLoop", "playOnEnable": true}, "SoundCue#bell": {"cue": "Ding", "playOnEnable": true}})");
  EXPECT_THAT(Audio::Playing(), testing::ElementsAre("Clang", "BuzzLoop", "Ding"));
  object->DestroyNow();
  EXPECT_THAT(Audio::Playing(), testing::ElementsAre("Ding"));
}

TEST(AudioTest, EveryCueOfTheContentHasAClipAndABrokenFileIsRefused) {
  const Testing::Driver driver;
  for (const CatalogueEntry* entry : Assets::GetCatalogue().WithLabel(AudioBank::Label))
    for (const auto& [category, items] : Assets::Load<AudioBank>(entry->key)->categories)
      for (const auto& [cue, item] : items)
        EXPECT_TRUE(Audio::Play(cue)) << entry->path << ": " << cue;
  EXPECT_THROW(AudioClip::Load({"Broken.ogg", "OggS and no more"}), FormatException);
}

} // namespace
