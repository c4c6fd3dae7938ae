/*
 * Starts sounds from the cues of all labelled banks or from bare clips, and keeps them running
 * until they end. Everything goes through Instance, which loads the banks on first use. Play
 * applies a cue's limits and settings, NewSound supplies an object, and Start hands it to the
 * device, if any, and lists it. AfterLateUpdate then advances each listed sound, passes its gain
 * and pitch to the device, and moves ended ones to a spare list for reuse.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioBank.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/content/Assets.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/tasks/Time.h"

namespace Engine {

// The last play is empty until the cue first sounds, so that play is never too soon.
struct Audio::Cue {
  AudioItem item;
  std::optional<double> lastPlayed;
};

ENGINE_REGISTER(Audio, type) {
  type.Base<System>();
}

// Defined here, where Cue is complete, because the map's unique_ptr needs the full type to destroy
// it.
Audio::Audio() = default;
Audio::~Audio() = default;

Audio& Audio::Instance() {
  Audio& audio = App().Get<Audio>();
  // Marked as loaded before the loading, since LoadBanks calls FindCategory, which comes back
  // through Instance and would otherwise load again without end.
  if (!std::exchange(audio.loaded, true)) {
    audio.device = App().Settings().Find<SoundDevice>();
    audio.mixer = Assets::TryLoad<AudioMixer>(AudioMixer::Main);
    audio.LoadBanks();
    audio.spare.reserve(SpareSounds);
  }
  return audio;
}

void Audio::LoadBanks() {
  for (const CatalogueEntry* entry : Assets::GetCatalogue().WithLabel(AudioBank::Label)) {
    const auto bank = Assets::Load<AudioBank>(entry->key);
    for (const auto& [category, items] : bank->categories) {
      if (!FindCategory(category))
        categories.push_back({category});
      // Each item is a copy, so filling in its name, category and clip leaves the bank's asset
      // untouched.
      for (auto [name, item] : items) {
        item.name = name;
        item.category = category;
        if (item.clip.empty())
          item.clip = name;
        // The first bank to define a name keeps it; later ones are logged and dropped.
        if (!cues.emplace(name, std::make_unique<Cue>(std::move(item))).second)
          Log::Error("{}: another bank has the sound \"{}\" already.", entry->path, name);
      }
    }
  }
}

Audio::Cue* Audio::FindCue(std::string_view name) {
  const auto found = cues.find(name);
  return found == cues.end() ? nullptr : found->second.get();
}

Ref<AudioObject> Audio::Play(std::string_view cue) {
  Audio& audio = Instance();
  Cue* known = audio.FindCue(cue);
  const auto clip = known ? Assets::TryLoad<AudioClip>(known->item.clip) : nullptr;
  if (!clip) {
    Log::Warning("There is no sound \"{}\".", cue);
    return {};
  }
  const AudioItem& item = known->item;
  // Only plays that get through set lastPlayed, so dropped ones don't extend the wait. With an
  // interval of 0.03, requests at 0, 0.02 and 0.04 seconds play, drop and play.
  if (!item.loop && known->lastPlayed && Time::RealNow() - *known->lastPlayed < item.minInterval)
    return {};
  known->lastPlayed = Time::RealNow();

  // Counts the new sound as 1 and walks from newest to oldest. With a limit of 4, three others
  // bring it to 4 and stay, and a fourth makes 5 and is faded out briefly.
  int instances = 1;
  for (const auto& other : audio.sounds | std::views::reverse)
    if (other->IsPlaying() && other->name == cue && ++instances > item.maxInstances)
      other->Stop(0.05f);

  const auto sound = audio.NewSound();
  sound->name = item.name;
  sound->category = item.category;
  sound->loop = item.loop;
  sound->SetVolume(item.volume);
  // Twelve semitones double the pitch: 12 / 12 gives 2 to the power of 1.
  sound->SetPitch(std::exp2((item.pitchShift + item.randomPitch * audio.random.Range(-1.0f, 1.0f)) / 12));
  if (item.fadeIn > 0) {
    // GainOf multiplies by the fade, so the device starts the sound at gain 0.
    sound->fade = 0;
    sound->fadeRate = 1 / item.fadeIn;
  }
  return audio.Start(sound, clip);
}

Ref<AudioObject> Audio::PlayClip(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop) {
  if (!clip)
    return {};
  Audio& audio = Instance();
  const auto sound = audio.NewSound();
  sound->name = clip->Name();
  sound->loop = loop;
  sound->SetVolume(volume);
  sound->SetPitch(pitch);
  return audio.Start(sound, clip);
}

std::shared_ptr<AudioObject> Audio::NewSound() {
  // A count of 1 means that only the spare list holds the sound. That is tested first, so Revive
  // isn't called on one that somebody still owns.
  const auto reusable =
      std::ranges::find_if(spare, [](const auto& sound) { return sound.use_count() == 1 && sound->Revive(); });
  if (reusable == spare.end())
    return std::make_shared<AudioObject>();
  auto sound = std::move(*reusable);
  spare.erase(reusable);
  sound->Reset();
  return sound;
}

Ref<AudioObject> Audio::Start(const std::shared_ptr<AudioObject>& sound, const std::shared_ptr<AudioClip>& clip) {
  sound->length = clip->Length();
  sound->device = device.get();
  if (device)
    sound->channel = device->Start(clip, sound->loop, GainOf(*sound), sound->pitch);
  // Listed with or without a device, so that it advances and ends all the same. It is listed
  // before OnPlayed, so a handler already finds it in Playing.
  sounds.push_back(sound);
  OnPlayed(sound->name);
  return sound;
}

float Audio::GainOf(const AudioObject& sound) const {
  // A sound with a category follows that category's volume and bypasses the mixer; an unknown
  // category makes it silent. Volume 0.8, fade 0.5 and a category at 1.5 give 0.8 * 0.5 * 1 = 0.4.
  const float group = !sound.category.empty() ? CategoryVolume(sound.category) : mixer ? mixer->Gain() : 1;
  return sound.volume * sound.fade * Clamp01(group);
}

void Audio::Stop(std::string_view cue, float fadeSeconds) {
  // PlayClip sets no category, so a bare clip that shares the cue's name plays on. IsPlaying, in
  // contrast, goes by the name alone.
  for (const auto& sound : Instance().sounds)
    if (!sound->category.empty() && sound->name == cue)
      sound->Stop(fadeSeconds);
}

void Audio::StopCategory(std::string_view category, float fadeSeconds) {
  for (const auto& sound : Instance().sounds)
    if (sound->category == category)
      sound->Stop(fadeSeconds);
}

bool Audio::IsPlaying(std::string_view cue) {
  return std::ranges::any_of(Instance().sounds,
                             [cue](const auto& sound) { return sound->IsPlaying() && sound->name == cue; });
}

std::vector<std::string> Audio::Playing() {
  std::vector<std::string> names;
  for (const auto& sound : Instance().sounds)
    if (sound->IsPlaying())
      names.push_back(sound->name);
  return names;
}

void Audio::Preload(std::string_view cue) {
  // An unknown cue is passed over silently here, while Play warns of it.
  const AudioItem* item = FindItem(cue);
  if (!item)
    return;
  // Read and kept whether or not there is a device, since its first play reads it either way.
  const auto clip = Assets::Load<AudioClip>(item->clip);
  if (Instance().device)
    Instance().device->Prepare(clip);
}

AudioItem* Audio::FindItem(std::string_view cue) {
  Cue* known = Instance().FindCue(cue);
  return known ? &known->item : nullptr;
}

AudioCategory* Audio::FindCategory(std::string_view category) {
  std::vector<AudioCategory>& all = Instance().categories;
  const auto found = std::ranges::find(all, category, &AudioCategory::name);
  return found == all.end() ? nullptr : &*found;
}

const std::vector<AudioCategory>& Audio::Categories() {
  return Instance().categories;
}

void Audio::SetCategoryVolume(std::string_view category, float volume) {
  if (AudioCategory* known = FindCategory(category))
    known->volume = volume;
  else
    Log::Warning("There is no sound category \"{}\".", category);
}

float Audio::CategoryVolume(std::string_view category) {
  const AudioCategory* known = FindCategory(category);
  return known ? known->volume : 0;
}

void Audio::AfterLateUpdate() {
  for (const auto& sound : sounds) {
    if (sound->IsAlive())
      sound->Advance(Time::RealDelta());
    // The gain is worked out anew each frame, so a changed category volume or a running fade
    // reaches sounds that have already started.
    if (device)
      device->Adjust(sound->channel, sound->loop, GainOf(*sound), sound->pitch);
  }
  // Moving a sound to the spare list leaves a null in this one, which is why the erase below tests
  // for null before asking whether it is alive. Beyond SpareSounds, ended sounds are simply
  // released.
  for (auto& sound : sounds)
    if (!sound->IsAlive() && spare.size() < SpareSounds)
      spare.push_back(std::move(sound));
  std::erase_if(sounds, [](const auto& sound) { return !sound || !sound->IsAlive(); });
}

void Audio::ShutDown() {
  // The list is emptied before the first Stop, and the loop runs over the sounds taken out of it.
  for (const auto& sound : std::exchange(sounds, {}))
    sound->Stop();
  spare.clear();
}

} // namespace Engine
