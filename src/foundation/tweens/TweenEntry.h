#pragma once

#include "foundation/tweens/TweenPreset.h"

namespace Nimbrel::Tweening {

/// A slot for an animation: a preset or a description of its own, perhaps with another target, duration or delay.
/// In content it may be just a preset's key, or just a description (an object with an "animationType").
class TweenEntry {
public:
  /// As `overrideTarget`, stands for the root itself.
  static constexpr std::string_view OverrideTargetThis = "__THIS";

  /// This entry's own copy of its description, with the overrides applied. It is the one to play.
  TweenData& Tween() const;
  const std::string& TweenName() const;
  bool HasPreset() const { return preset != nullptr; }
  const std::shared_ptr<TweenPreset>& Preset() const { return preset; }
  void SetPreset(std::shared_ptr<TweenPreset> value) { preset = std::move(value); }
  const std::string& Group() const { return group; }
  float OverrideDelay() const { return preset ? overrideDelay : -1; }
  float OverrideDuration() const { return preset ? overrideDuration : -1; }

  /// The next `Tween` makes a fresh copy.
  void ResetCurrentTween() { currentTween.reset(); }
  TweenEntry Clone() const;
  /// Makes its own description a copy of the preset's.
  void CopyPresetSettings();

  void ReadJson(const Engine::JsonReader& reader);
  void RemapReferences(Engine::Remapper& remapper);
  ENGINE_RECORD(tween, preset, entryName, overrideTarget, overrideDuration, overrideDelay, group);

private:
  std::optional<std::string> TargetOverride() const;

  TweenData tween;
  std::shared_ptr<TweenPreset> preset;
  std::string entryName;
  std::string overrideTarget;
  float overrideDuration = -1;
  float overrideDelay = -1;
  std::string group;
  mutable std::shared_ptr<TweenData> currentTween;
};

} // namespace Nimbrel::Tweening
